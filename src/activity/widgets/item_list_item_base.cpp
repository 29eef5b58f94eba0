/*
 * Fills a row's texts and reward icons and turns a numeric gift state into what the row shows.
 * AddItem grows the icon list from a template and reuses the icons already made, so an owner can
 * call it again on every refresh. Start wires the obtain button and hides the template; both click
 * handlers pass the row's own object to the owner's callbacks.
 */
#include "activity/widgets/item_list_item_base.h"

#include "activity/widgets/show_if.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"

using activity_ui::SetActive;

void ItemListItemBase::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_dragRoot);
  v.Visit(_buttonObtain);
  v.Visit(_spriteObtainFlag);
  v.Visit(_prefabItem);
  v.Visit(_spriteTitleBK);
  v.Visit(_labelTitle);
  v.Visit(_labelNumber);
  for (auto& item : _itemList) v.Visit(item);
}

void ItemListItemBase::Start() {
  if (_buttonObtain) {
    uikit::UIEventListener::Get(_buttonObtain.get())->onClick = engine::Bind(this, &ItemListItemBase::OnGetClick);
  }
  SetActive(_prefabItem.get(), false);
}

void ItemListItemBase::set_TitleText(const std::string& text) {
  if (_labelTitle) _labelTitle->set_text(text);
}

void ItemListItemBase::set_NumberText(const std::string& text) {
  if (_labelNumber) _labelNumber->set_text(text);
}

// Values 1 and 2 both show the button and the number, but only 2 lets the button be pressed; 3
// swaps them for the mark. Another value is stored and leaves the widgets as they were.
void ItemListItemBase::set_status(int value) {
  _status = static_cast<GiftStatus>(value);
  auto* button = _buttonObtain ? _buttonObtain->GetComponent<ButtonCommon>() : nullptr;
  engine::GameObject* number = _labelNumber ? _labelNumber->gameObject() : nullptr;
  switch (value) {
    case 1:
    case 2:
      SetActive(_buttonObtain.get(), true);
      SetActive(_spriteObtainFlag.get(), false);
      if (button) button->set_isEnabled(value == 2);
      SetActive(number, true);
      break;
    case 3:
      SetActive(_buttonObtain.get(), false);
      SetActive(_spriteObtainFlag.get(), true);
      SetActive(number, false);
      break;
    default: break;
  }
}

// An index within the list reuses that icon; another index makes a new one at the end of the list.
// Callers should therefore add icons in order from 0, so that index and list position agree.
// Returns null when there is no template or no icon component.
ItemCtrlBase* ItemListItemBase::AddItem(int index, int itemId, int itemNum, int type, int /*dayIndex*/,
                                        ItemCtrlBaseTips* tips) {
  ItemCtrlBase* icon = nullptr;
  if (index >= 0 && index < static_cast<int>(_itemList.size())) {
    icon = _itemList[static_cast<size_t>(index)].get();
  } else {
    if (!_prefabItem) return nullptr;
    engine::GameObject* go = engine::Instantiate(_prefabItem.get(), _prefabItem->transform()->parent());
    const engine::Vector3 base = _prefabItem->transform()->localPosition();
    // The offset is counted from the template: at x -100, index 2 lands at -100 + 110 * 2 = 120.
    go->transform()->set_localPosition({base.x + kPitch * static_cast<float>(index), base.y, base.z});
    go->transform()->set_localScale(engine::Vector3::one());
    // Start hides the template, and a copy of a hidden object is hidden too.
    go->SetActive(true);
    uikit::UIEventListener::Get(go)->onClick = engine::Bind(this, &ItemListItemBase::OnItemClick);
    icon = go->GetComponent<ItemCtrlBase>();
    if (!icon) return nullptr;
    _itemList.emplace_back(icon);
  }
  if (!icon) return nullptr;
  // An icon that already shows this type, id and count is returned without running the setters
  // below.
  if (icon->type() == type && icon->itemId() == itemId && icon->itemNum() == itemNum) return icon;
  icon->set_type(type);
  icon->set_itemId(itemId);
  icon->set_itemNum(itemNum);
  icon->set_dragRoot(_dragRoot.get());
  icon->set_itemScale(_scale);
  icon->setBundlePanel(tips);
  icon->set_isShowBundle(true);
  return icon;
}

void ItemListItemBase::OnGetClick() {
  if (_clickObtain) _clickObtain(gameObject());
}

void ItemListItemBase::OnItemClick(engine::GameObject* go) {
  if (!go || !go->GetComponent<ItemCtrlBase>()) return;
  if (_clickItem) _clickItem(gameObject());
}
