#pragma once
// A gift-list row: a title, a number text, a row of item icons made from one
// template, and an obtain button with a "taken" mark. It draws the button,
// the mark and the number text from the gift's state and hands clicks on the
// button and on an icon to its owner.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "player/activity/gift_info.h"
#include "ui/items/item_ctrl_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class ItemListItemBase : public engine::Behaviour {
 public:
  using VoidDelegate = std::function<void(engine::GameObject*)>;
  static constexpr float kPitch = 110;

  ItemListItemBase() = default;
  ItemListItemBase(const ItemListItemBase& o)
      : engine::Behaviour(o), _dragRoot(o._dragRoot), _buttonObtain(o._buttonObtain),
        _spriteObtainFlag(o._spriteObtainFlag), _prefabItem(o._prefabItem), _spriteTitleBK(o._spriteTitleBK),
        _labelTitle(o._labelTitle), _labelNumber(o._labelNumber) {}

  engine::Ref<engine::GameObject> _dragRoot;
  engine::Ref<engine::GameObject> _buttonObtain;
  engine::Ref<engine::GameObject> _spriteObtainFlag;
  engine::Ref<engine::GameObject> _prefabItem;
  engine::Ref<uikit::UISprite> _spriteTitleBK;
  engine::Ref<uikit::UILabel> _labelTitle;
  engine::Ref<uikit::UILabel> _labelNumber;

  void set_ClickObtain(VoidDelegate cb) { _clickObtain = std::move(cb); }
  void set_ClickItem(VoidDelegate cb) { _clickItem = std::move(cb); }
  int index() const { return _index; }
  void set_index(int i) { _index = i; }
  void set_TitleText(const std::string& text);
  void set_NumberText(const std::string& text);
  GiftStatus status() const { return _status; }
  void set_status(int value);
  ItemCtrlBase* AddItem(int index, int itemId, int itemNum, int type, int dayIndex, ItemCtrlBaseTips* tips);
  const std::vector<engine::Ref<ItemCtrlBase>>& items() const { return _itemList; }
  void OnGetClick();
  void OnItemClick(engine::GameObject* go);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  GiftStatus _status = GiftStatus::NotTake;
  int _index = 0;
  engine::Vector3 _scale{0.88f, 0.88f, 0.88f};
  std::vector<engine::Ref<ItemCtrlBase>> _itemList;
  VoidDelegate _clickObtain;
  VoidDelegate _clickItem;
};
