/*
 * Lays out the bond page and fills it with bars cloned from one template. BuildPage creates the
 * scroll area and the template; SetContent then looks up the hero's bonds and has onSetDetails
 * clone a bar for each. The template has to exist first, since without it nothing is drawn.
 */
#include "team/hero_bond_list.h"

#include "engine/instantiate.h"
#include "engine/transform.h"
#include "hero/hero_prefab_parts.h"
#include "prefab_kit/prefab_kit.h"

// The bond data and the bars made from it are not copied: a copy starts without them until its own
// SetContent.
HeroBondList::HeroBondList(const HeroBondList& o)
    : TpDetailJoins(o), mWidget(o.mWidget), mTpTalentBar(o.mTpTalentBar), mTpJoinBar(o.mTpJoinBar) {}

void HeroBondList::VisitRefs(engine::RefVisitor& v) {
  TpDetailJoins::VisitRefs(v);
  v.Visit(mWidget);
  v.Visit(mTpTalentBar);
  v.Visit(mTpJoinBar);
  for (auto& b : mBars) v.Visit(b);
}

void HeroBondList::SetContent(int hId, int heroPos) {
  const BondCalc::ActiveBonds active = BondCalc::ActiveJoinIds(heroPos);
  mJoinDatas.clear();
  const auto details = BondCalc::HeroBondDetails(hId, active);
  // A hero without bond details leaves the data empty and adds no bars.
  if (!details) return;
  mJoinDatas = *details;
  onSetDetails();
}

void HeroBondList::onSetDetails() {
  if (!mTpJoinBar) return;
  engine::GameObject* tpl = mTpJoinBar->gameObject();
  // Active while it is cloned, so that the clones are active too; hidden again after the loop.
  tpl->SetActive(true);
  for (size_t i = 0; i < mJoinDatas.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(tpl, tpl->transform()->parent());
    go->set_name(tpl->name() + std::to_string(i + 1));
    go->transform()->set_localScale(engine::Vector3::one());
    // Bars stack downwards, 144 apart: the third (i = 2) lies at y -288.
    go->transform()->set_localPosition({0, -mDistance * static_cast<float>(i), 0});
    auto* bar = go->GetComponent<TpDetailJoinBar>();
    if (!bar) continue;
    bar->onSetJoinInfo(mJoinDatas[i]);
    mBars.emplace_back(bar);
  }
  tpl->SetActive(false);
}

TpDetailJoins* HeroBondList::BuildPage(engine::GameObject* page) {
  using engine::GameObject;
  using namespace prefab_kit;
  if (!page) return nullptr;
  auto* list = page->AddComponent<HeroBondList>();
  // The bars scroll in a clipped area under the tabs.
  // The bars are as wide as the bond lists' elsewhere; drawn at nine tenths they lie within the frame's 500.
  GameObject* area = HeroPrefabs::ScrollArea("Area", page, {0, 0, 0}, 540, 280, 4);
  // 540 wide at 0.9 is 486.
  area->transform()->set_localScale({0.9f, 0.9f, 1});
  GameObject* bars = area->transform()->Find("Content")->gameObject();
  list->mTpJoinBar = BondPrefabs::DetailBar(bars, {});
  list->mWidget = list->mTpJoinBar->mFrameWidget;
  return list;
}
