#pragma once
// RewardCtrl: a row of item slots for a list of server drops (battle results),
// aligned left, centred or right, with buttons that shift the row one slot
// when it holds five or more. TalkPop: a speech bubble whose text, size and
// place a screen sets.
#include <string>

#include "google/protobuf/repeated_ptr_field.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "ui/items/item_ctrl_base.h"

namespace module_props {
class PBPropsInfo;
}

enum class ItemListSortType { Left = 0, Center = 1, Right = 2, Top = 3, Bottom = 4 };

class RewardCtrl : public engine::Behaviour {
 public:
  using PropsList = google::protobuf::RepeatedPtrField<module_props::PBPropsInfo>;

  // The slot pitch in design units.
  static constexpr int _itemPerfabWith = 130;
  // From this many entries on, the row can be shifted.
  static constexpr int kMovableCount = 5;

  RewardCtrl();
  RewardCtrl(const RewardCtrl& other);

  // Set in the prefab.
  engine::Ref<ItemCtrlBase> _itemPerfab;
  engine::Ref<ItemCtrlBaseTips> _itemTipPerfab;
  engine::Ref<engine::GameObject> _buttonPre;
  engine::Ref<engine::GameObject> _buttonNext;
  engine::Ref<engine::GameObject> _dragRoot;
  engine::Ref<uikit::UIPanel> _panel;

  ItemListSortType SortType() const { return _sortType; }
  void set_SortType(ItemListSortType t) { _sortType = t; }

  float getStartX(int num) const;
  // An absent or empty list changes nothing.
  void createItemList(const PropsList* propsList);
  void setMoveState(int num);
  void onMoveItem(engine::GameObject* go);
  // Forwarded by the slots; the strip itself does nothing with them.
  void OnPress(bool) {}
  void OnDrag(engine::Vector2) {}

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_itemPerfab);
    v.Visit(_itemTipPerfab);
    v.Visit(_buttonPre);
    v.Visit(_buttonNext);
    v.Visit(_dragRoot);
    v.Visit(_panel);
  }

 protected:
  void Start() override;

 private:
  void RegisterMethods();

  ItemListSortType _sortType = ItemListSortType::Left;
};

class TalkPop : public engine::Behaviour {
 public:
  TalkPop() = default;
  TalkPop(const TalkPop&) = default;

  // Set in the prefab.
  engine::Ref<uikit::UILabel> _talkText;
  engine::Ref<uikit::UISprite> _spriteSpeak;
  engine::Ref<uikit::UISprite> _spriteBKGround;

  void set_width(int w);
  void set_height(int h);
  void set_talkText(const std::string& text);
  void changePosition(float x, float y);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_talkText);
    v.Visit(_spriteSpeak);
    v.Visit(_spriteBKGround);
  }
};
