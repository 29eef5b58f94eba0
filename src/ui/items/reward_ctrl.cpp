/*
 * Lays out reward slots by cloning a template item and moves the row that holds them; the small
 * setters at the end drive a speech bubble. createItemList takes its first x from getStartX, fills
 * one clone per entry, hides the template and hands the count to setMoveState, which decides
 * whether the row can be shifted. Start wires both buttons to onMoveItem, which moves the drag
 * root by one pitch per click. The sort type has to be set before createItemList, since it is read
 * only while the slots are being placed.
 */
#include "ui/items/reward_ctrl.h"

#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "props/module_props.pb.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_dragable_object.h"

RewardCtrl::RewardCtrl() { RegisterMethods(); }

RewardCtrl::RewardCtrl(const RewardCtrl& other)
    : engine::Behaviour(other),
      _itemPerfab(other._itemPerfab),
      _itemTipPerfab(other._itemTipPerfab),
      _buttonPre(other._buttonPre),
      _buttonNext(other._buttonNext),
      _dragRoot(other._dragRoot),
      _panel(other._panel),
      _sortType(other._sortType) {
  RegisterMethods();
}

void RewardCtrl::RegisterMethods() {
  // Finding OnPress is taken to mean that both names are registered, so the pair has to be
  // registered together.
  if (HasMethod("OnPress")) return;
  RegisterMethod("OnPress", &RewardCtrl::OnPress);
  RegisterMethod("OnDrag", &RewardCtrl::OnDrag);
}

void RewardCtrl::Start() {
  for (engine::GameObject* button : {_buttonPre.get(), _buttonNext.get()}) {
    // Bound to this behaviour: the buttons may lie outside its object and outlive it.
    if (button) {
      uikit::UIEventListener::Get(button)->onClick = engine::Bind(this, &RewardCtrl::onMoveItem);
    }
  }
}

float RewardCtrl::getStartX(int num) const {
  switch (_sortType) {
    case ItemListSortType::Left: return -200;
    case ItemListSortType::Right: return 200;
    // Centres the row on x = 0. With the pitch of 130, one item starts at 0, and three start at 65
    // - 195 = -130, giving slots at -130, 0 and 130.
    case ItemListSortType::Center: return static_cast<float>(_itemPerfabWith / 2 - _itemPerfabWith / 2 * num);
    // Top and Bottom end up here and start at 0; the slots are still laid out along x.
    default: return 0;
  }
}

void RewardCtrl::createItemList(const PropsList* propsList) {
  if (!propsList || propsList->empty() || !_itemPerfab) return;
  const int n = propsList->size();
  const float startX = getStartX(n);
  // Clones become siblings of the template, so they share its local coordinate space.
  engine::Transform* parent = _itemPerfab->transform()->parent();
  for (int k = 0; k < n; ++k) {
    const module_props::PBPropsInfo& entry = propsList->Get(k);
    ItemCtrlBase* slot = engine::Instantiate(_itemPerfab.get());
    // The position comes from k, so a failed clone leaves a gap and the later slots keep their
    // places.
    if (!slot) continue;
    engine::Transform* t = slot->transform();
    t->SetParent(parent, false);
    t->set_localScale({1, 1, 1});
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localPosition({startX + static_cast<float>(_itemPerfabWith * k), 0, 0});
    slot->setBundlePanel(_itemTipPerfab.get());
    slot->set_isShowBundle(true);
    slot->set_dragRoot(gameObject());
    slot->set_type(entry.props_type());
    slot->set_itemId(entry.props_info_id());
    slot->set_itemNum(entry.props_num());
    slot->set_isUseItemColor(true);
    // On a repeated call the template is already inactive, so each clone is switched on
    // explicitly.
    slot->gameObject()->SetActive(true);
  }
  _itemPerfab->gameObject()->SetActive(false);
  setMoveState(n);
}

void RewardCtrl::setMoveState(int num) {
  // Four entries give false and hide both buttons; five give true and show them.
  const bool movable = num >= kMovableCount;
  if (!movable && _panel) {
    if (auto* drag = _panel->gameObject()->GetComponent<UIDragableObject>()) drag->set_enabled(false);
  }
  if (_buttonPre) _buttonPre->SetActive(movable);
  if (_buttonNext) _buttonNext->SetActive(movable);
}

void RewardCtrl::onMoveItem(engine::GameObject* go) {
  if (!_dragRoot || !go) return;
  float dx = 0;
  if (go == _buttonPre.get()) dx = -static_cast<float>(_itemPerfabWith);
  else if (go == _buttonNext.get()) dx = static_cast<float>(_itemPerfabWith);
  // A click from an object that is neither button leaves dx at 0 and moves nothing.
  if (dx == 0) return;
  engine::Transform* t = _dragRoot->transform();
  engine::Vector3 p = t->localPosition();
  p.x += dx;
  t->set_localPosition(p);
}

void TalkPop::set_width(int w) {
  if (_spriteBKGround) _spriteBKGround->set_width(w);
}

void TalkPop::set_height(int h) {
  if (_spriteBKGround) _spriteBKGround->set_height(h);
}

void TalkPop::set_talkText(const std::string& text) {
  if (_talkText) _talkText->set_text(text);
}

void TalkPop::changePosition(float x, float y) { transform()->set_localPosition({x, y, 0}); }
