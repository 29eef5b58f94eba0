/*
 * Fills a drop-down with one copied row per saved name and passes a row's click on to the
 * selector's own onSelected. SetUserNames drops the old rows, clones the template row under the
 * template's parent, stacks the copies downwards, then fits the clip window, collider and
 * background to their total height. BindDragScroll runs at Start, after each fill and on the
 * scroll panel's onChange, so colliders that appear later also get their drag part.
 */
#include "login/bridge/wp8_user_name_selector.h"

#include <algorithm>
#include <cmath>

#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"

WP8UserNameItem::WP8UserNameItem() { RegisterMethod("OnClick", &WP8UserNameItem::OnClick); }

// onSelected is not copied, so a cloned row reports no click until SetUserNames gives it a
// handler.
WP8UserNameItem::WP8UserNameItem(const WP8UserNameItem& other)
    : engine::Behaviour(other),
      _SeperaterTop(other._SeperaterTop),
      _UserName(other._UserName),
      _IsCurrent(other._IsCurrent),
      _Height(other._Height) {
  RegisterMethod("OnClick", &WP8UserNameItem::OnClick);
}

void WP8UserNameItem::Set(const std::string& userName, bool isCurrent, bool isFirst) {
  if (_UserName) _UserName->set_text(userName);
  if (_IsCurrent) _IsCurrent->SetActive(isCurrent);
  if (_SeperaterTop) _SeperaterTop->SetActive(!isFirst);
}

void WP8UserNameItem::OnClick() {
  if (onSelected && _UserName) onSelected(_UserName->text());
}

void WP8UserNameSelector::Start() {
  if (_ScrollPanel) {
    _ScrollPanel->onChange = engine::Bind(this, &WP8UserNameSelector::BindDragScroll);
  }
  BindDragScroll();
}

void WP8UserNameSelector::SetUserNames(const std::vector<std::string>& names, const std::string& current) {
  Clear();
  if (!_UserNameItem) return;
  engine::Transform* parent = _UserNameItem->transform()->parent();
  const engine::Vector3 scale = _UserNameItem->transform()->localScale();
  // Rows go down from the parent's origin: with heights of 40 they sit at 2, -38 and -78.
  float y = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(_UserNameItem->gameObject(), parent);
    copy->SetActive(true);
    copy->transform()->set_localScale(scale);
    copy->transform()->set_localPosition({0, y + 2, 0});
    auto* item = copy->GetComponent<WP8UserNameItem>();
    item->Set(names[i], names[i] == current, i == 0);
    item->onSelected = engine::Bind(this, [](WP8UserNameSelector* self, const std::string& name) {
      if (self->onSelected) self->onSelected(name);
    });
    mCurItems.emplace_back(item);
    y -= item->get_height();
  }
  // -y is the height of all rows: three of 40 give 120, while five give 200 and are cut to the
  // default maximum of 150.
  const float h = std::min(-y, _MaxHeight);
  if (_ScrollPanel) {
    engine::Vector4 clip = _ScrollPanel->baseClipRegion();
    // The window is 8 shorter than the list and starts 2 below its top: for h = 120 the centre is
    // -58 and the height 112, so it spans -2 to -114.
    clip.y = -(h - 8) / 2 - 2;
    clip.w = h - 8;
    _ScrollPanel->set_baseClipRegion(clip);
  }
  if (_ScrollCollider) {
    // Centred half its height below the origin, so the top edge stays at 0 whatever h is.
    _ScrollCollider->center.y = -h / 2;
    _ScrollCollider->size.y = h;
  }
  if (_Background) _Background->set_height(static_cast<int>(std::ceil(h)));
  BindDragScroll();
}

void WP8UserNameSelector::Clear() {
  for (const auto& item : mCurItems)
    if (item) engine::Object::Destroy(item->gameObject());
  mCurItems.clear();
}

void WP8UserNameSelector::BindDragScroll() {
  if (!_ScrollView) return;
  for (engine::BoxCollider* box : gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
    // Keeps repeated calls from adding a second drag part to the same collider.
    if (box->gameObject()->GetComponent<uikit::UIDragScrollView>()) continue;
    box->gameObject()->AddComponent<uikit::UIDragScrollView>()->scrollView = _ScrollView.get();
  }
}
