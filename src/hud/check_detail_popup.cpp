/*
 * Fills the popup by building a real icon in the place of the hidden template, and sends both
 * buttons and the back key through one close path.
 */
#include "hud/check_detail_popup.h"

#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "ui/items/common_item.h"

void CheckDetailPopup::Start() {
  for (engine::GameObject* button : {_buttonOK.get(), _buttonCancel.get()}) {
    uikit::OnClick(button, this, &CheckDetailPopup::onClickBack);
  }
  PanelBase::Start();
}

void CheckDetailPopup::initialize(const BundlePtr& bundle) {
  const Bundle none;
  // A null bundle reads as an empty one, so the lookups below need no check of their own.
  const Bundle& b = bundle ? *bundle : none;
  CommonItem item(b.getValue<int>("itemId"), b.getValue<int>("type"));
  item.itemNum = b.getValue<int>("number");
  if (!_item) return;
  engine::Transform* place = _item->transform();
  ItemCtrlBase* icon = item.CreateComonItem(place->parent(), _item.get(), place->localPosition(), false);
  _item->gameObject()->SetActive(false);
  mShown = icon;
  // Without an icon the detail label keeps its text, since the description comes from the icon.
  if (!icon) return;
  icon->gameObject()->SetActive(true);
  icon->set_isUseItemColor(true);
  if (_labelDetail) _labelDetail->set_text(icon->getItemDescription());
}

void CheckDetailPopup::onClickBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(kPath); }

// Closing is the answer: the key is taken, so nothing below also acts on it.
bool CheckDetailPopup::onBackKey() {
  onClickBack(nullptr);
  // The base's answer is dropped: the key counts as taken whatever it returns.
  PanelBase::onBackKey();
  return true;
}
