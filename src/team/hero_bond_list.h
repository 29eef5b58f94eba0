#pragma once
// The bond page of the hero details popup as bars: one per bond of the
// hero's series, hero bonds first, each marked active or not by the server's
// bonds of the hero's team position. Built once per popup.
#include <vector>

#include "hero/hero_detail_popup.h"
#include "team/bond_blocks.h"

class HeroBondList : public TpDetailJoins {
 public:
  static constexpr float mDistance = 144.0f;

  HeroBondList() = default;
  HeroBondList(const HeroBondList& o);

  engine::Ref<uikit::UIWidget> mWidget;
  engine::Ref<TpDetailInfosBar> mTpTalentBar;
  engine::Ref<TpDetailJoinBar> mTpJoinBar;

  void SetContent(int hId, int heroPos) override;
  const std::vector<JoinDetailData>& joinDatas() const { return mJoinDatas; }
  const std::vector<engine::Ref<TpDetailJoinBar>>& bars() const { return mBars; }

  void VisitRefs(engine::RefVisitor& v) override;

  // Builds the page on the details popup's page object (see HeroPrefabs::SetJoinsPage).
  static TpDetailJoins* BuildPage(engine::GameObject* page);

 private:
  void onSetDetails();

  std::vector<JoinDetailData> mJoinDatas;
  std::vector<engine::Ref<TpDetailJoinBar>> mBars;
};
