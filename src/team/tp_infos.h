#pragma once
// The hero information tab of the team screen: the values of the hero at one
// team position and the ways on from there: the formation editor, the
// level-up screen, the upgrade tab, the evolution screen and the hero change
// popup (the leading hero cannot be changed). Its dots: a level to gain on the
// level-up button, an evolution on the evolution button.
#include "team/hero_team_base.h"
#include "team/tp_bond.h"
#include "uikit/ui_label.h"

class TpInfos : public HeroTeamBase {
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

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void onRefreshInfos() override;
  void onRefreshStatus(const TeamPosStatus& status) override;

  void onClickBuZhen(engine::GameObject* go = nullptr);
  void onClickUpgrade(engine::GameObject* go = nullptr);
  void onClickChange(engine::GameObject* go = nullptr);
  void onClickBooks(engine::GameObject* go = nullptr);
  void onHeroEvolution(engine::GameObject* go = nullptr);
  int teamPos() const { return mTeamPos; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mTeamPos = 0;
};
