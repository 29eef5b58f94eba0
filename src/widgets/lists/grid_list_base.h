#pragma once
// What the grid list and the pipe list share: the list base that adopts the
// cells of lists nested inside it, the cell base that binds every collider in
// it to a content transform, cell data, cells waiting to be drawn, and the
// per-collider choice of drag direction that lets a horizontal list sit inside
// a vertical one. Each collider in such a cell carries one drag component per
// list; the first movement of a touch decides which of them moves.
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_types.h"
#include "widgets/controls/ui_dragable_object.h"

enum class GridListDirection { Horizontal = 0, Vertical = 1 };
enum class GridListPipeDirection { Horizontal = 0, Vertical = 1 };

class GridListItemBase;

class GridListBase : public engine::Behaviour {
 public:
  GridListBase() = default;
  GridListBase(const GridListBase&) = default;

  std::vector<engine::Ref<GridListItemBase>> mAddedItems;
  std::vector<engine::Ref<engine::GameObject>> mAddedGameObjects;

  virtual void addDragTarget(GridListItemBase* item);
  virtual void addDragTarget(engine::GameObject* go);

  // The list base among `go` and its parents (inactive ones included).
  static GridListBase* FindIn(engine::GameObject* go);

  void VisitRefs(engine::RefVisitor& v) override {
    v.VisitAll(mAddedItems);
    v.VisitAll(mAddedGameObjects);
  }

 protected:
  // A nested list's cell: bound to `content` with the current enable, then adopted.
  void AdoptCell(GridListItemBase* item, engine::Transform* content, bool horizontal, bool dragable);
  // A nested list's drag area: given its own drag component on `content`
  // (once), registered with the object's direction specifier. Not adopted.
  static void BindDragObject(engine::GameObject* go, engine::Transform* content, bool horizontal, bool dragable);
  // The drag enable for the own cells, the adopted cells and objects and the drag area.
  void ApplyDragEnable(const std::vector<engine::Ref<GridListItemBase>>& own, engine::GameObject* dragArea,
                       bool dragable, bool horizontal);
};

class GridListItemBase : public engine::Behaviour {
 public:
  GridListItemBase() = default;
  GridListItemBase(const GridListItemBase&) = default;

  // Width and height; a cell class must provide it.
  virtual engine::Vector2 size() const;

  // Every collider in the cell (inactive ones too) drags `target` along one axis.
  void set_drag_target(engine::Transform* target, bool horizontal);
  void setDragTarget(engine::Transform* target, GridListDirection direction) {
    set_drag_target(target, direction == GridListDirection::Horizontal);
  }
  void setDragTarget(engine::Transform* target, GridListPipeDirection direction) {
    set_drag_target(target, direction == GridListPipeDirection::Horizontal);
  }
  // Every collider drags the kit scroll view instead.
  void setDragTarget(uikit::UIScrollView* target);
  void setDragEnable(bool val, bool horizontal);
};

class GridListItemDataBase {
 public:
  virtual ~GridListItemDataBase() = default;
  engine::Vector2 ItemSize;
};

// A cell waiting to be drawn.
class ItemBundleBase {
 public:
  virtual ~ItemBundleBase() = default;
  virtual GridListItemBase* create() { return nullptr; }
};
using ItemBundlePtr = std::shared_ptr<ItemBundleBase>;

class GridListItemDragDirectionSpecifier : public engine::Behaviour {
 public:
  GridListItemDragDirectionSpecifier();
  GridListItemDragDirectionSpecifier(const GridListItemDragDirectionSpecifier&) = default;

  engine::Ref<UIDragableObject> mDragHorizontal;
  engine::Ref<UIDragableObject> mDragVertical;
  bool mHorizontal = false;
  bool mVertical = false;
  bool mFlag = true;

  static GridListItemDragDirectionSpecifier* Get(engine::GameObject* go, bool createIfMissing);
  static void Set(engine::GameObject* go, UIDragableObject* dragHorizontal, UIDragableObject* dragVertical);
  static void SetHorizontal(engine::GameObject* go, UIDragableObject* dragHorizontal);
  static void SetVertical(engine::GameObject* go, UIDragableObject* dragVertical);
  static void SetEnabled(engine::GameObject* go, bool horizontal, bool vertical);
  static void SetEnabledHorizontal(engine::GameObject* go, bool horizontal);
  static void SetEnabledVertical(engine::GameObject* go, bool vertical);

  void OnPress(bool isPress);
  void OnDrag(engine::Vector2 delta);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mDragHorizontal);
    v.Visit(mDragVertical);
  }
};

// Local position zero, no rotation, scale one.
void ResetLocalTransform(engine::Transform* t);

// Binds a drag component on `go` to `target` along one axis of a list.
void ConfigureListDrag(UIDragableObject* drag, engine::Transform* target, bool horizontal);
