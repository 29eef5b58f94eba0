#pragma once
// The greeting's special gifts: a row of the held special gifts with the
// chosen target's own first (the box), one tappable gift of it, and the
// column of the special gifts a target wishes for (the hope box). The screen
// that hosts them hands the box its held gifts.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "props/module_props.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"

class QingAnSpecialGiftItem;
using onQingAn = std::function<void(QingAnSpecialGiftItem*)>;

class QingAnSpecialGiftItem : public engine::Behaviour {
 public:
  QingAnSpecialGiftItem();
  QingAnSpecialGiftItem(const QingAnSpecialGiftItem& o);

  engine::Ref<uikit::UILabel> _giftName, _giftNum;
  engine::Ref<uikit::UISprite> _background;
  engine::Ref<engine::GameObject> _iconRoot, _select;
  onQingAn onQingan;

  int32_t ItemId() const { return itemId; }
  void set_ItemId(int32_t id);
  int32_t ItmeNum() const { return itemNum; }
  void set_ItmeNum(int32_t num);
  bool IsSelect() const { return isSelect; }
  void set_IsSelect(bool select);
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void OnClick();
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<ItemCard> mCard;
  int32_t itemId = 0;
  int32_t itemNum = 0;
  bool isSelect = false;
};

class QingAnSpecialBox : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _specialGiftRoot, _giftSpecialItem;
  onQingAn clickCallback;
  std::function<void()> changeCallback;
  // The held special gifts (set by the hosting screen), in the order shown after a fill.
  std::vector<module_props::PBPropsGrid2> mSpecialGiftData;

  void setSpecialGiftData(int32_t targetId);
  bool showDot() const { return !mSpecialGiftData.empty(); }
  void setButtonEffect(bool active);
  const std::vector<engine::Ref<QingAnSpecialGiftItem>>& items() const { return mSpecialGiftList; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void specialGiftSortByTarget(int32_t targetId);
  std::vector<engine::Ref<QingAnSpecialGiftItem>> mSpecialGiftList;
};

class QingAnSpecialHopeBox : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _hopeRoot;
  void setSpecialHopeData(int32_t targetId);
  const std::vector<engine::Ref<ItemCard>>& cards() const { return mHopeList; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<ItemCard>> mHopeList;
};
