/*
 * Clones a template tab for each description, lays the clones out and routes their clicks. A click
 * goes from TabItem::OnClick to TabTool::onTabClick, which asks the description whether to accept
 * it and only then redraws the on and off roots of the tabs. The strip prefab is held in one
 * static reference that later calls of InstantiateStrip reuse.
 */
#include "widgets/controls/tab_tool.h"

#include "config/tables/game_consts.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/resources.h"

// ---- TabItem ----

TabItem::TabItem() { RegisterMethod("OnClick", &TabItem::OnClick); }

void TabItem::set_Data(TabDataPtr data) {
  mData = std::move(data);
  // A null description blanks the name labels rather than leaving old text.
  const std::string name = mData ? mData->TabName : std::string();
  if (_nameOn) _nameOn->set_text(name);
  if (_nameOff) _nameOff->set_text(name);
}

void TabItem::setData(TabDataPtr data, OnTabClick click) {
  mOnTabClick = std::move(click);
  set_Data(std::move(data));
}

void TabItem::Select(bool select) {
  if (_rootOn) _rootOn->SetActive(select);
  if (_rootOff) _rootOff->SetActive(!select);
}

void TabItem::OnClick() {
  if (mOnTabClick.get()) mOnTabClick.get()(this);
}

// ---- TabTool ----

engine::Ref<engine::GameObject>& TabTool::TabItemProto() {
  static engine::Ref<engine::GameObject> proto;
  return proto;
}

TabTool* TabTool::InstantiateStrip(engine::Transform* parent) {
  // A failed load leaves the reference empty, so the next call tries again.
  if (!TabItemProto()) TabItemProto() = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  if (!TabItemProto()) {
    engine::Debug::LogError(std::string("cannot load the tab strip ") + kPrefabPath);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(TabItemProto().get(), parent);
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  return go->GetComponent<TabTool>();
}

void TabTool::set_Datas(std::vector<TabDataPtr> datas) {
  mDatas = std::move(datas);
  engine::GameObject* item = _item.get();
  if (!item) return;
  if (auto* box = item->GetComponent<engine::BoxCollider>()) mSize = box->size;
  const int n = static_cast<int>(mDatas.size());
  // Passing n twice yields a single row: three tabs 120 wide stand at -120, 0 and 120.
  const std::vector<engine::Vector3> positions = PositionCalc::calcMutiLinePos(n, n, {mSize.x, mSize.y});
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::Instantiate(item, _itemRoot.get());
    // The template is inactive after the first call, so a clone has to be switched on itself.
    go->SetActive(true);
    go->transform()->set_localPosition(positions[static_cast<size_t>(i)]);
    go->transform()->set_localScale(engine::Vector3::one());
    auto* tab = go->GetComponent<TabItem>();
    if (!tab) continue;
    tab->setData(mDatas[static_cast<size_t>(i)], engine::Bind(this, &TabTool::onTabClick));
    mItems.emplace_back(tab);
  }
  item->SetActive(false);
}

void TabTool::onTabClick(TabItem* tab) {
  // The description's onClick may run the caller's callback; false leaves the shown selection as
  // it was.
  if (!tab || !tab->Data() || !tab->Data()->onClick()) return;
  for (auto& item : mItems)
    if (item) item->Select(item.get() == tab);
}
