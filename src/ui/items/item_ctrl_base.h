#pragma once
// The item slot of every reward, drop, attachment and goods list: a card of
// the item (or hero) under a placeholder, its name in the quality colour and
// a count badge. Callers set `type` and `itemId` in either order (the second
// builds the card), then the count and optional scale, press forwarding and
// description bubble. ItemCtrlBaseTips is the same control used as a
// floating bubble that shows one item's card and description.
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_widget.h"
#include "widgets/cards/card_base.h"

class ItemCtrlBaseTips;

class ItemCtrlBase : public engine::Behaviour {
 public:
  // The shared bubble's prefab.
  static constexpr const char* kTipsPrefab = "panels/ItemTipsNode";
  static constexpr const char* kHeroDetailPopup = "panels/HeroDetailInfoPopup";
  static constexpr const char* kCheckDetailPopup = "panels/CheckDetailPopup";
  // The card's widgets are rebased onto this depth.
  static constexpr int kCardDepth = 11;
  // The hero detail screen's `BtnType::back`.
  static constexpr int kHeroDetailBack = 1;

  ItemCtrlBase();
  ItemCtrlBase(const ItemCtrlBase& other);

  // Set in the prefab.
  engine::Ref<uikit::UILabel> _labelName;
  engine::Ref<uikit::UILabel> _laberNumber;
  engine::Ref<engine::GameObject> _number;
  engine::Ref<engine::GameObject> _objItem;
  engine::Ref<engine::GameObject> _soul;

  int type() const { return _type; }
  void set_type(int value);
  int itemId() const { return _itemId; }
  void set_itemId(int value);
  int itemNum() const { return _itemNum; }
  void set_itemNum(int value);
  bool isUseItemColor() const { return _isUseItemColor; }
  // The name takes the quality colour whatever the value.
  void set_isUseItemColor(bool value);
  bool isGray() const { return _isGray; }
  void set_isGray(bool value);
  engine::Vector3 itemScale() const { return _scale; }
  void set_itemScale(engine::Vector3 value);
  CardBase* baseCard() const { return _baseCard.get(); }
  engine::GameObject* dragRoot() const { return _dragRoot.get(); }
  void set_dragRoot(engine::GameObject* go) { _dragRoot = go; }
  bool isShowBundle() const { return _isShowBundle; }
  void set_isShowBundle(bool value) { _isShowBundle = value; }
  ItemCtrlBaseTips* bubble() const;
  void setBundlePanel(ItemCtrlBaseTips* bubble);
  void setBundleTipsMinMaxXPos(int minLeft, int maxRight);

  bool isHero() const { return _type == 4; }
  std::string getItemName() const;
  engine::Color getItemColor() const;
  std::string getItemDescription() const;
  // `h` with 0 decimals when `value` is a multiple of 100, 1 when of 10, else 2.
  static std::string getProperity(float h, int value);

  // Opens the hero detail screen or the item detail popup of what is shown.
  void showDetialPopup() { ShowDetialPopup(_itemId, _type, _itemNum); }
  // The same for any id, drop type and count (a soul without a row: logged, nothing opened).
  static void ShowDetialPopup(int itemId, int type, int itemNum);
  // Makes sure there is a bubble (the shared one when none was given).
  void showDetialBundle(bool isPressed);
  void OnPress(bool isPressed);
  void OnDrag(engine::Vector2 delta);

  // A card made elsewhere and moved under a panel: its widgets draw in that panel.
  static void JoinParentPanel(engine::GameObject* go);
  // The shared bubble (none until a control without its own needed one).
  static ItemCtrlBaseTips* tipsSingleton();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_labelName);
    v.Visit(_laberNumber);
    v.Visit(_number);
    v.Visit(_objItem);
    v.Visit(_soul);
    v.Visit(_baseCard);
    v.Visit(_dragRoot);
    v.Visit(_bubble);
  }

 protected:
  void OnDestroy() override;

 private:
  void RegisterMethods();
  // Builds the card when id and type are set and the card does not match them.
  void Refresh();
  void CreateCard();
  void HideSoul();
  void DestroyCard();

  bool _isUseItemColor = false;
  int _itemId = -1;
  int _type = -1;
  int _itemNum = 1;
  engine::Ref<CardBase> _baseCard;
  bool _isGray = false;
  bool _isInit = false;
  bool _isShowBundle = false;
  engine::Ref<engine::GameObject> _dragRoot;
  engine::Ref<ItemCtrlBaseTips> _bubble;
  engine::Vector3 _scale{1, 1, 1};
  static engine::Ref<ItemCtrlBaseTips> _tipsSingleton;
};

class ItemCtrlBaseTips : public ItemCtrlBase {
 public:
  ItemCtrlBaseTips() = default;
  ItemCtrlBaseTips(const ItemCtrlBaseTips&) = default;

  // Set in the prefab.
  engine::Ref<uikit::UIWidget> _background;
  engine::Ref<uikit::UIWidget> _line;
  engine::Ref<engine::GameObject> _tops;
  engine::Ref<engine::GameObject> _bottoms;
  engine::Ref<uikit::UILabel> _textLevel;
  engine::Ref<uikit::UILabel> _textDesc;
  engine::Vector3 _defaultScale{0.52f, 0.52f, 0.52f};

  int minLeft() const { return _minLeft; }
  void set_minLeft(int v) { _minLeft = v; }
  int maxRight() const { return _maxRight; }
  void set_maxRight(int v) { _maxRight = v; }

  // Shows item `id` of drop type `itemType` and fits the background to the
  // description's height.
  void setItemID(int id, int itemType);

  void VisitRefs(engine::RefVisitor& v) override {
    ItemCtrlBase::VisitRefs(v);
    v.Visit(_background);
    v.Visit(_line);
    v.Visit(_tops);
    v.Visit(_bottoms);
    v.Visit(_textLevel);
    v.Visit(_textDesc);
  }

 private:
  int _minLeft = -960;
  int _maxRight = 960;
  float _CachedDescHeight = 0;
  int _CachedBackgroundHeight = 0;
};
