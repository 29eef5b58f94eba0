#pragma once
// The bonds of one team hero inside the information tab: a bar per bond of
// its series with a card per member, in colour while the bond is active.
// Filled again for every hero shown; the bars and cards made are reused.
#include <vector>

#include "core/mono_base.h"
#include "hero/hero_detail_popup.h"
#include "team/bond_calc.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class TpTeamJoinBar : public MonoBase {
 public:
  static constexpr float mDistance = 70.0f;

  TpTeamJoinBar() = default;
  TpTeamJoinBar(const TpTeamJoinBar& o);

  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<engine::GameObject> mGoHeroJoinCard;
  engine::Ref<uikit::UILabel> mLabelTitle, mLabelDes;
  engine::Ref<uikit::UISprite> mSpriteLeft;
  engine::Ref<uikit::UIWidget> mWidget, mFrameWidget;

  // Fills the bar, its card row reused; answers the frame's height.
  float onSetJoinInfo(const JoinDetailData& data);
  const std::vector<engine::Ref<HeroJoinCard>>& cards() const { return mGoJoins; }
  engine::Transform* row() const { return mRoot.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<HeroJoinCard>> mGoJoins;
  engine::Ref<engine::Transform> mRoot;
};

class TpTeamJoins : public MonoBase {
 public:
  static constexpr float mDisHeight = -110.0f;

  TpTeamJoins() = default;
  TpTeamJoins(const TpTeamJoins& o);

  engine::Ref<TpTeamJoinBar> mTpJoinBar;
  engine::Ref<uikit::UIWidget> mWidgetBg;

  // The bonds of hero hId at pack position heroPos; a hero or series without
  // a row leaves the bars as they were.
  void SetContent(int hId, int heroPos);
  const std::vector<JoinDetailData>& joinDatas() const { return mJoinDatas; }
  const std::vector<engine::Ref<TpTeamJoinBar>>& bars() const { return mListTalents; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void onSetDetails();

  std::vector<engine::Ref<TpTeamJoinBar>> mListTalents;
  std::vector<JoinDetailData> mJoinDatas;
};

namespace BondPrefabs {
// The bond list template of the information tab, hidden bars included.
TpTeamJoins* TeamJoins(engine::GameObject* parent, engine::Vector3 pos);
}
