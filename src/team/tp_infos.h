#pragma once
// The hero information tab of the team screen: the values of the hero at one
// team position and the ways on from there: the formation editor, the
// level-up screen, the upgrade tab, the evolution screen and the hero change
// popup (the leading hero cannot be changed), and the partner list. Below the
// values: the two skills, the series' talents and the bonds, which scroll;
// the leading position also shows the pet slot. Its dots: a level to gain on the
// level-up button, an evolution on the evolution button.
#include <string>

#include "core/msg_manager.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "hero/hero_detail_popup.h"
#include "team/hero_team_base.h"
#include "team/tp_info_pet.h"
#include "team/tp_bond.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class TpInfos : public HeroTeamBase, public IMsgHandler {
 public:
  TpInfos() { mType = tpType::tPheroInfos; }
  TpInfos(const TpInfos& o);

  engine::Ref<uikit::UILabel> mLabelAtcCaption, mLabelAtc, mLabelwDef, mLabelfDef, mLabelHp, mLabelLevel;
  engine::Ref<engine::GameObject> mBtnBuZhen, mBtnUpgrade, mBtnChange;
  // Shows the upgrade tab of the same position.
  engine::Ref<engine::GameObject> mBtnBooks;
  engine::Ref<engine::GameObject> mBtnEvo, mRedDotEvo;
  engine::Ref<engine::GameObject> mRedDotUpgrade;
  engine::Ref<TpTeamJoins> mTeamJoins;
  engine::Ref<uikit::UILabel> mLabelBattle, mLabelZz, mLabelCommonTitle, mLabelCommonDes, mLabelSpeTitle, mLabelSpeDes;
  engine::Ref<uikit::UITexture> mTexCommon, mTexSpecil;
  // The talents start at mTransTalent; the bonds follow them.
  engine::Ref<engine::Transform> mTransTalent, mTransDragRoot;
  engine::Ref<TpTeamTalent> mTeamTalent;
  engine::Ref<engine::GameObject> mBtnHeros;
  engine::Ref<TpInfoPet> mPetInfo;
  // Where the scrolled content starts.
  engine::Vector3 mStartPos{-220, 410, 0};

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void onRefreshInfos() override;
  void onRefreshStatus(const TeamPosStatus& status) override;

  void onClickBuZhen(engine::GameObject* go = nullptr);
  void onClickUpgrade(engine::GameObject* go = nullptr);
  void onClickChange(engine::GameObject* go = nullptr);
  void onClickBooks(engine::GameObject* go = nullptr);
  void onHeroEvolution(engine::GameObject* go = nullptr);
  void onClickHeros(engine::GameObject* go = nullptr);
  // The equipment's one-click strengthening and resonance for the shown
  // position (the equipment tab's buttons do the same; no button here).
  int onCheckCanUp() const;
  void onClickUp(engine::GameObject* go = nullptr);
  void onClickResonate(engine::GameObject* go = nullptr);
  void SetSkillContent(int skillId, int index);
  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  int teamPos() const { return mTeamPos; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int mTeamPos = -1;
  std::string mIconPath1, mIconPath2;
};
