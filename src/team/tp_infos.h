#pragma once
// The hero information tab of the team screen: the values of the hero at one
// team position and the ways on from there: the formation editor, the
// level-up screen and the hero change popup (none for the leading hero).
#include "team/hero_team_base.h"
#include "team/tp_bond.h"
#include "uikit/ui_label.h"

class TpInfos : public HeroTeamBase {
 public:
  TpInfos() { mType = tpType::tPheroInfos; }
  TpInfos(const TpInfos& o);

  engine::Ref<uikit::UILabel> mLabelAtcCaption, mLabelAtc, mLabelwDef, mLabelfDef, mLabelHp, mLabelLevel;
  engine::Ref<engine::GameObject> mBtnBuZhen, mBtnUpgrade, mBtnChange;
  engine::Ref<engine::GameObject> mRedDotUpgrade;
  engine::Ref<TpTeamJoins> mTeamJoins;

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void onRefreshInfos() override;
  void onRefreshStatus(const TeamPosStatus& status) override;

  void onClickBuZhen(engine::GameObject* go = nullptr);
  void onClickUpgrade(engine::GameObject* go = nullptr);
  void onClickChange(engine::GameObject* go = nullptr);
  int teamPos() const { return mTeamPos; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mTeamPos = 0;
};
