/*
 * Keeps the state of four scene components, plus two stateless id checks. ItemResolve is filled
 * from an ItemData and hands the drag callbacks it received back to its list base through
 * overrides. ItemCollision is a detection area typed on ItemDragComponent, so the two are meant to
 * be used as a pair.
 */
#pragma once
// Small equipment components that prefabs carry and that work by themselves:
// an attribute bar with a start and an end value, a draggable item cell with
// its data, a dragged item card, a switchable drop area, and the test of the
// role's own hero ids.
#include <string>

#include "engine/box_collider.h"
#include "ui/motion/collision_detection.h"
#include "ui/motion/drag_component.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/item_list.h"

class EquipProBar : public engine::Behaviour {
 public:
  // Chooses what stands between the start and end numbers: the mPlus label or the mArrow sprite.
  enum class JoinType { Plus = 0, Arrow = 1 };

  EquipProBar();
  EquipProBar(const EquipProBar& o);

  JoinType mJoinType = JoinType::Plus;
  engine::Ref<uikit::UILabel> mTitle, mStart, mEnd, mPlus;
  engine::Ref<uikit::UISprite> mArrow;
  // Tints the texts when _color is not negative, and is the base of the dimmed colour whatever
  // _color holds.
  engine::Color mColor = engine::Color::white();
  static constexpr float colorTo255 = 1.0f / 255.0f;

  void set_sColor(int value);
  void set_Title(const std::string& value);
  // Stores the flag without repainting; setProperityBar applies it.
  void set_Active(bool value) { _active = value; }
  void set_sNumber(const std::string& value);
  void setStart(const std::string& title, const std::string& start);
  void set_eNumber(const std::string& value);
  void setProperityBar();

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::string _mTitle, _sNumber, _eNumber;
  bool _active = true;
  // -1 means no colour was chosen, so the texts carry their own inline colour tags.
  int _color = -1;
};

// Declared ahead because ItemData names delegates of ItemResolve, while the base class of
// ItemResolve is itself built from ItemData.
class ItemResolve;
struct ItemData {
  int itemId = 0;
  int itemPos = 0;
  int equipEvo = 0;
  int equipLevel = 0;
  HeroGridItemDelegate<ItemResolve> onDrag, onDragOver;
};

class ItemResolve : public ItemListItemBase<ItemResolve, ItemData> {
 public:
  ItemResolve() = default;
  ItemResolve(const ItemResolve&) = default;

  engine::Ref<engine::GameObject> _background, _frame;
  engine::Ref<ItemCard> mCard;

  void setData(const ItemData& data) override;
  void ShowItem(bool visible);
  void ClearItem();
  int ItemId() const { return mItemId; }
  int ItemPos() const { return mItemPos; }
  // Stricter than the enabled state, which setData derives from the id alone: an item at position
  // 0 does not count.
  bool HasItem() const { return mItemId != 0 && mItemPos != 0; }
  // The condition covers both tests before the question mark, so an empty cell or a missing card
  // gives 0 and CardColor is never called on null.
  int ItemColor() const { return mItemId == 0 || !mCard ? 0 : mCard->CardColor(); }

  HeroGridItemDelegate<ItemResolve> mOnDrag() const override { return OnDrag; }
  HeroGridItemDelegate<ItemResolve> mOnDragOver() const override { return OnDragOver; }
  ItemResolve* mType() override { return this; }
  float action_delay() const override { return 0.1f; }
  float slide_min_px() const override { return 10.0f; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int mItemId = 0;
  int mItemPos = 0;
  HeroGridItemDelegate<ItemResolve> OnDrag, OnDragOver;
};

class ItemDragComponent : public DragComponent {
 public:
  ItemDragComponent() = default;
  ItemDragComponent(const ItemDragComponent&) = default;

  int itemPos = 0;
  // -1 stands for no card yet, which keeps it apart from the id 0 that marks an empty cell in
  // ItemResolve.
  int itemId() const { return mCard ? mCard->ItemId() : -1; }
  void set_itemId(int value);

  // The base class visits its own references first; leaving that call out would drop them from the
  // walk.
  void VisitRefs(engine::RefVisitor& v) override {
    DragComponent::VisitRefs(v);
    v.Visit(mCard);
  }

 private:
  engine::Ref<ItemCard> mCard;
};

class ItemCollision : public CollisionDetection<ItemDragComponent> {
 public:
  ItemCollision() = default;
  ItemCollision(const ItemCollision&) = default;

  void set_Enable(bool value);
  engine::BoxCollider* collider() const { return mCollider.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    CollisionDetection<ItemDragComponent>::VisitRefs(v);
    v.Visit(mCollider);
  }

 protected:
  void Start() override;

 private:
  engine::Ref<engine::BoxCollider> mCollider;
};

class CheckRole : public engine::Behaviour {
 public:
  // Both ends belong to the range: 300001 and 300999 pass, 300000 and 301000 do not.
  static bool checkRoleByHeroId(int heroid) { return heroid >= 300001 && heroid <= 300999; }
  static bool checkRoleBySeriesId(int SeriesId) { return SeriesId == 3001 || SeriesId == 3002; }
};
