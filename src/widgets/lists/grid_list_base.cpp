/*
 * Binds cells to the lists that drag them and decides which list moves when a touch lands on a
 * cell shared by two nested ones. Each list adds a drag component to the cell's colliders, and a
 * specifier on the same object holds one component per axis with an enable flag for each. Changing
 * an enable writes just the flag; OnPress copies the flags to the components, and the first real
 * OnDrag then switches one axis off until the next press.
 */
#include "widgets/lists/grid_list_base.h"

#include <cmath>
#include <stdexcept>

#include "engine/collider.h"

void ResetLocalTransform(engine::Transform* t) {
  t->set_localPosition(engine::Vector3::zero());
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3::one());
}

// The zero in the movement vector also marks the axis: set_drag_target reads it back to tell which
// way an existing component moves.
void ConfigureListDrag(UIDragableObject* drag, engine::Transform* target, bool horizontal) {
  drag->restrictWithinPanel = true;
  drag->dragEffect = UIDragableObject::DragEffect::MomentumAndSpring;
  drag->target = target;
  drag->set_dragMovement(horizontal ? engine::Vector3(1, 0, 1) : engine::Vector3(0, 1, 1));
  // Content is measured along the list's own axis: a row measured by its height would always spring home.
  drag->constrainSide = horizontal ? UIDragableObject::ConstrainSide::Left : UIDragableObject::ConstrainSide::Top;
}

// ---- GridListBase ----

void GridListBase::addDragTarget(GridListItemBase* item) { mAddedItems.emplace_back(item); }

void GridListBase::addDragTarget(engine::GameObject* go) { mAddedGameObjects.emplace_back(go); }

GridListBase* GridListBase::FindIn(engine::GameObject* go) {
  return go ? go->GetComponentInParent<GridListBase>(true) : nullptr;
}

void GridListBase::AdoptCell(GridListItemBase* item, engine::Transform* content, bool horizontal, bool dragable) {
  if (!item) return;
  item->set_drag_target(content, horizontal);
  item->setDragEnable(dragable, horizontal);
  // The qualified call bypasses virtual dispatch. The lists override addDragTarget to call
  // AdoptCell, so a plain call would recurse without end.
  GridListBase::addDragTarget(item);
}

void GridListBase::BindDragObject(engine::GameObject* go, engine::Transform* content, bool horizontal,
                                  bool dragable) {
  if (!go) return;
  // All drag components are checked, since the object may already carry the nested list's own. A
  // second registration with the same content changes nothing, not even the enable flag.
  for (UIDragableObject* d : go->GetComponents<UIDragableObject>())
    if (d->target.get() == content) return;
  auto* drag = go->AddComponent<UIDragableObject>();
  ConfigureListDrag(drag, content, horizontal);
  if (horizontal) {
    GridListItemDragDirectionSpecifier::SetHorizontal(go, drag);
    GridListItemDragDirectionSpecifier::SetEnabledHorizontal(go, dragable);
  } else {
    GridListItemDragDirectionSpecifier::SetVertical(go, drag);
    GridListItemDragDirectionSpecifier::SetEnabledVertical(go, dragable);
  }
}

// Writes the specifiers' flags, not the components, so a touch already under way is unaffected and
// the change shows at the next press. Adopted cells belong to nested lists, which may destroy
// them, hence the check on each reference.
void GridListBase::ApplyDragEnable(const std::vector<engine::Ref<GridListItemBase>>& own,
                                   engine::GameObject* dragArea, bool dragable, bool horizontal) {
  for (auto& item : own)
    if (item) item->setDragEnable(dragable, horizontal);
  for (auto& item : mAddedItems)
    if (item) item->setDragEnable(dragable, horizontal);
  auto apply = [&](engine::GameObject* go) {
    if (!go) return;
    if (horizontal)
      GridListItemDragDirectionSpecifier::SetEnabledHorizontal(go, dragable);
    else
      GridListItemDragDirectionSpecifier::SetEnabledVertical(go, dragable);
  };
  for (auto& go : mAddedGameObjects) apply(go.get());
  apply(dragArea);
}

// ---- GridListItemBase ----

engine::Vector2 GridListItemBase::size() const { throw std::logic_error("you must override this method"); }

// Safe to repeat for the target found on a collider, which is then skipped. A collider with no
// drag component gets one registered for its axis; one already bound elsewhere gets a second,
// paired with the first if that moves along the other axis.
void GridListItemBase::set_drag_target(engine::Transform* target, bool horizontal) {
  for (engine::Collider* col : gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
    engine::GameObject* go = col->gameObject();
    UIDragableObject* existing = go->GetComponent<UIDragableObject>();
    if (existing && existing->target.get() == target) continue;
    auto* drag = go->AddComponent<UIDragableObject>();
    ConfigureListDrag(drag, target, horizontal);
    if (!existing) {
      if (horizontal)
        GridListItemDragDirectionSpecifier::SetHorizontal(go, drag);
      else
        GridListItemDragDirectionSpecifier::SetVertical(go, drag);
      continue;
    }
    // Paired only with a component that moves along the other axis.
    const engine::Vector3 move = existing->dragMovement();
    if (horizontal && move.x == 0) {
      GridListItemDragDirectionSpecifier::Set(go, drag, existing);
    } else if (!horizontal && move.y == 0) {
      // A cell of a horizontal list inside a vertical one arrives here with an existing movement
      // of (1, 0, 1): its y is 0, so the old component becomes the horizontal half and the new one
      // the vertical half. Set turns both flags on, so AdoptCell applies the real enable
      // afterwards.
      GridListItemDragDirectionSpecifier::Set(go, existing, drag);
    }
  }
}

void GridListItemBase::setDragTarget(uikit::UIScrollView* target) {
  for (engine::Collider* col : gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
    col->gameObject()->AddComponent<uikit::UIDragScrollView>()->scrollView = target;
  }
}

void GridListItemBase::setDragEnable(bool val, bool horizontal) {
  for (engine::Collider* col : gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
    if (horizontal)
      GridListItemDragDirectionSpecifier::SetEnabledHorizontal(col->gameObject(), val);
    else
      GridListItemDragDirectionSpecifier::SetEnabledVertical(col->gameObject(), val);
  }
}

// ---- GridListItemDragDirectionSpecifier ----

GridListItemDragDirectionSpecifier::GridListItemDragDirectionSpecifier() {
  // The methods are not virtual; they are reached through these registered names, which have to
  // match the messages sent.
  RegisterMethod<GridListItemDragDirectionSpecifier, bool>("OnPress", &GridListItemDragDirectionSpecifier::OnPress);
  RegisterMethod<GridListItemDragDirectionSpecifier, engine::Vector2>("OnDrag",
                                                                     &GridListItemDragDirectionSpecifier::OnDrag);
}

// Returns null for a null object even when asked to create. The setters below use the result
// unchecked, so they need a real object.
GridListItemDragDirectionSpecifier* GridListItemDragDirectionSpecifier::Get(engine::GameObject* go,
                                                                            bool createIfMissing) {
  if (!go) return nullptr;
  auto* s = go->GetComponent<GridListItemDragDirectionSpecifier>();
  if (!s && createIfMissing) s = go->AddComponent<GridListItemDragDirectionSpecifier>();
  return s;
}

void GridListItemDragDirectionSpecifier::Set(engine::GameObject* go, UIDragableObject* dragHorizontal,
                                             UIDragableObject* dragVertical) {
  auto* s = Get(go, true);
  s->mDragHorizontal = dragHorizontal;
  s->mDragVertical = dragVertical;
  s->mHorizontal = true;
  s->mVertical = true;
}

// Leaves the vertical half alone, so two lists can each register their own component on one object
// in either order.
void GridListItemDragDirectionSpecifier::SetHorizontal(engine::GameObject* go, UIDragableObject* dragHorizontal) {
  auto* s = Get(go, true);
  s->mDragHorizontal = dragHorizontal;
  s->mHorizontal = true;
}

void GridListItemDragDirectionSpecifier::SetVertical(engine::GameObject* go, UIDragableObject* dragVertical) {
  auto* s = Get(go, true);
  s->mDragVertical = dragVertical;
  s->mVertical = true;
}

void GridListItemDragDirectionSpecifier::SetEnabled(engine::GameObject* go, bool horizontal, bool vertical) {
  auto* s = Get(go, true);
  s->mHorizontal = horizontal;
  s->mVertical = vertical;
}

void GridListItemDragDirectionSpecifier::SetEnabledHorizontal(engine::GameObject* go, bool horizontal) {
  Get(go, true)->mHorizontal = horizontal;
}

void GridListItemDragDirectionSpecifier::SetEnabledVertical(engine::GameObject* go, bool vertical) {
  Get(go, true)->mVertical = vertical;
}

// A press stops leftover momentum and springs on both axes and restores each component from its
// flag, undoing the choice OnDrag made in the previous touch. Press and release both make the next
// movement count as the first.
void GridListItemDragDirectionSpecifier::OnPress(bool isPress) {
  if (isPress) {
    if (UIDragableObject* h = mDragHorizontal.get()) {
      h->CancelMovement();
      h->CancelSpring();
      h->set_enabled(mHorizontal);
    }
    if (UIDragableObject* v = mDragVertical.get()) {
      v->CancelMovement();
      v->CancelSpring();
      v->set_enabled(mVertical);
    }
  }
  mFlag = true;
}

// Chooses the axis once per touch. A first movement of (5, 2) switches the vertical component off,
// while a tie such as (3, -3) switches the horizontal one off. Movements of practically no length
// are ignored so that they cannot settle the choice.
void GridListItemDragDirectionSpecifier::OnDrag(engine::Vector2 delta) {
  if (!mFlag || delta.sqrMagnitude() < 1e-10f) return;
  if (std::abs(delta.x) > std::abs(delta.y)) {
    if (UIDragableObject* v = mDragVertical.get()) v->set_enabled(false);
  } else {
    if (UIDragableObject* h = mDragHorizontal.get()) h->set_enabled(false);
  }
  mFlag = false;
}
