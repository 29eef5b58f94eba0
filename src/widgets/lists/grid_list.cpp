/*
 * Turns queued cell bundles into cells laid out line by line on a canvas that drag components move
 * behind the panel's clip region. setList and appendList fill mToDrawItems, and draw empties it
 * while advancing a cursor (mPosX, mPosY, mCurMax, mCurCount) that outlives the call, so a later
 * draw continues where the last one stopped. Drawing also builds the drag area, which is why
 * setList registers with an outer list only afterwards.
 */
#include "widgets/lists/grid_list.h"

#include <algorithm>

#include "engine/bound_call.h"
#include "tween/tweener/tweener_path.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_math.h"

GridList* GridList::create(uikit::UIPanel* parent, eDirection direction, int max, float margin) {
  auto* go = engine::GameObject::Create("GridList", parent->transform());
  ResetLocalTransform(go->transform());
  auto* list = go->AddComponent<GridList>();
  list->panel = parent;
  list->direction = direction;
  list->max = max;
  list->margin = margin;
  auto* canvas = engine::GameObject::Create("list_canvas", go->transform());
  ResetLocalTransform(canvas->transform());
  canvas->transform()->set_localPosition({0, 0, -2});
  list->canvas = canvas->transform();
  return list;
}

void GridList::VisitRefs(engine::RefVisitor& v) {
  GridListBase::VisitRefs(v);
  v.Visit(panel);
  v.Visit(canvas);
  v.Visit(mDragArea);
  v.Visit(mDragObject);
  v.VisitAll(mItems);
  v.Visit(mCheckDragTween);
}

// setList runs this before it clears anything, so a list without its parts throws with its old
// cells intact. The drawing code then uses both pointers unchecked.
void GridList::CheckPartsOrThrow() const {
  if (!panel || !canvas) throw std::runtime_error("grid list was failed inited");
}

// Builds the drag area on the first call and refits it on every one, so a changed clip region is
// picked up at the next draw. The area is a child of the list, so a clip centre of y 50 with the
// list at y 20 gives a collider centre of y 30.
void GridList::setDragArea() {
  if (!mDragObject) {
    auto* go = engine::GameObject::Create("drag area", transform());
    ResetLocalTransform(go->transform());
    mDragArea = go->AddComponent<engine::BoxCollider>();
    mDragObject = go->AddComponent<UIDragableObject>();
    if (horizontal())
      GridListItemDragDirectionSpecifier::SetHorizontal(go, mDragObject.get());
    else
      GridListItemDragDirectionSpecifier::SetVertical(go, mDragObject.get());
  }
  const engine::Vector4 clip = panel->baseClipRegion();
  const engine::Vector3 p = transform()->localPosition();
  if (mDragArea) {
    mDragArea->center = {clip.x - p.x, clip.y - p.y, 0};
    mDragArea->size = {clip.z, clip.w, 1};
  }
  ConfigureListDrag(mDragObject.get(), canvas.get(), horizontal());
}

void GridList::draw(float delay) {
  setDragArea();
  const engine::Vector4 clip = panel->baseClipRegion();
  const engine::Vector3 listPos = transform()->localPosition();
  const engine::Vector3 canvasPos = canvas->localPosition();
  // The clip edges are converted to canvas coordinates, the space of the cursor. With a clip 400
  // high centred on 0, the list at 0 and the canvas at y 300, top is -100 and bottom is -500.
  const float top = clip.y + clip.w * 0.5f - listPos.y - canvasPos.y;
  const float bottom = top - clip.w;
  const float left = clip.x - clip.z * 0.5f - listPos.x - canvasPos.x;
  const float right = left + clip.z;
  // The search starts at the parent because this list's own object would match first.
  GridListBase* outer = GridListBase::FindIn(transform()->parent() ? transform()->parent()->gameObject() : nullptr);

  uikit::TweenPosition* lastTween = nullptr;
  const size_t n = mToDrawItems.size();
  for (size_t i = 0; i < n; ++i) {
    ItemBundlePtr bundle = std::move(mToDrawItems.front());
    mToDrawItems.pop_front();
    GridListItemBase* cell = bundle ? bundle->create() : nullptr;
    if (!cell) continue;
    engine::Transform* ct = cell->transform();
    ct->SetParent(canvas.get(), false);
    ct->set_localScale(engine::Vector3::one());
    ct->set_localRotation(engine::Quaternion::identity());
    const engine::Vector3 target(mPosX, mPosY, 0);
    engine::Vector3 start = target;
    const engine::Vector2 size = cell->size();
    bool visible = false;
    if (!horizontal()) {
      // The cursor is taken as the cell's upper edge. With top at -100, a cell 80 high at y 0 ends
      // at -80 and is off screen. Touching an edge still counts as visible, and cells out of view
      // are placed without a tween.
      const bool offScreen = top < mPosY - size.y;
      visible = !offScreen && mPosY >= bottom;
      mCurMax = std::max(mCurMax, size.y);
      if (visible && animate) start.x += clip.z;
    } else {
      const bool offScreen = mPosX + size.x < left;
      visible = !offScreen && mPosX <= right;
      mCurMax = std::max(mCurMax, size.x);
      if (visible && animate) start.y -= clip.w;
    }
    ct->set_localPosition(start);
    if (visible && animate) {
      uikit::TweenPosition* t = uikit::TweenPosition::Begin(cell->gameObject(), duration, target);
      t->method = uikit::UITweener::Method::EaseOut;
      // The index counts queue entries, so one that does not fly still takes up its interval: with
      // interval 0.05, index 3 starts 0.15 after the delay.
      t->delay = delay + static_cast<float>(i) * interval;
      lastTween = t;
    }
    mCurCount += 1;
    // With max 3, two cells move the cursor along the line and the third starts a new one. Lines
    // are spaced by their largest cell: heights 80, 100 and 90 with margin 10 lower mPosY by 110.
    if (mCurCount < max) {
      if (!horizontal())
        mPosX += size.x + margin;
      else
        mPosY -= size.y + margin;
    } else {
      mCurCount = 0;
      if (!horizontal()) {
        mPosX = 0;
        mPosY -= mCurMax + margin;
      } else {
        mPosY = 0;
        mPosX += mCurMax + margin;
      }
      mCurMax = 0;
    }
    // The list's own binding comes first, so an outer list adopting the cell finds this drag
    // component and can pair its own with it.
    cell->set_drag_target(canvas.get(), horizontal());
    if (outer) outer->addDragTarget(cell);
    mItems.emplace_back(cell);
  }

  mCanDrag = !horizontal() ? (mCurMax - mPosY) >= clip.w : (mCurMax + mPosX) >= clip.z;

  if (lastTween) {
    lastTween->onFinished.clear();
    setDragable(false);
    // A draw during an earlier flight drops that flight's callback, so dragging does not come back
    // while the newer cells are still moving.
    if (uikit::TweenPosition* old = mCheckDragTween.get()) old->onFinished.clear();
    mCheckDragTween = lastTween;
    uikit::EventDelegate::Add(lastTween->onFinished, engine::Bind(this, [](GridList* self) {
                                self->mCheckDragTween = nullptr;
                                if (self->checkDragType == eCheckDragType::UseNGUIMath)
                                  self->mCanDrag = self->checkBounds();
                                self->setDragable(true);
                              }));
  } else {
    if (checkDragType == eCheckDragType::UseNGUIMath) mCanDrag = checkBounds();
    setDragable(true);
  }
}

void GridList::clear() {
  for (auto& item : mItems)
    if (item) engine::Object::Destroy(item->gameObject());
  mItems.clear();
  mPosX = 0;
  mPosY = 0;
  mCurMax = 0;
  mCurCount = 0;
}

void GridList::setDragEnabel(bool enable) {
  if (mDragObject) mDragObject->set_enabled(enable);
}

engine::GameObject* GridList::getDrag() const { return mDragObject ? mDragObject->gameObject() : nullptr; }

void GridList::setDragable(bool dragable) {
  mDragable = dragable;
  ApplyDragEnable(mItems, getDrag(), mDragable, horizontal());
}

// True when the content sticks out at either end of the list's axis: in a view from -200 to 200,
// content from -260 to 190 does, while content that exactly fills the view does not.
bool GridList::checkBounds() const {
  if (!panel || !canvas) return false;
  const engine::Bounds b = uikit::UIMath::CalculateRelativeWidgetBounds(panel->transform(), canvas.get());
  const engine::Vector4 clip = panel->baseClipRegion();
  const engine::Vector3 lo = b.min(), hi = b.max();
  if (!horizontal()) return lo.y < clip.y - clip.w * 0.5f || hi.y > clip.y + clip.w * 0.5f;
  return lo.x < clip.x - clip.z * 0.5f || hi.x > clip.x + clip.z * 0.5f;
}

void GridList::addDragTarget(GridListItemBase* item) { AdoptCell(item, canvas.get(), horizontal(), mDragable); }

void GridList::addDragTarget(engine::GameObject* go) { BindDragObject(go, canvas.get(), horizontal(), mDragable); }

void GridList::RegisterWithOuterList() {
  engine::Transform* parent = transform()->parent();
  if (GridListBase* outer = GridListBase::FindIn(parent ? parent->gameObject() : nullptr)) {
    if (engine::GameObject* drag = getDrag()) outer->addDragTarget(drag);
  }
}

void GridList::FocusAndDraw(engine::Vector2 itemSize, float newDelty) {
  const engine::Vector3 p = canvas->localPosition();
  const engine::Vector4 clip = panel->baseClipRegion();
  bool move = false;
  engine::Vector3 to = p;
  if (!horizontal()) {
    // With mPosY -330, mCurMax 0, margin 10, a cell 100 high and a view 400 high, v is 330 + 10 +
    // 100 - 400 = 40. That is the canvas's new y itself, not a step added to the old one.
    const float v = mCurMax - (mPosY - margin - itemSize.y) - clip.w;
    if (v > 0) {
      move = true;
      to = {p.x, v, p.z};
    }
  } else {
    const float v = clip.z - (itemSize.x + mCurMax + mPosX + margin);
    if (v < 0) {
      move = true;
      to = {v, p.y, p.z};
    }
  }
  if (!move) {
    draw(0);
    return;
  }
  uikit::TweenPosition* t = uikit::TweenPosition::Begin(canvas->gameObject(), newDelty, to);
  t->method = uikit::UITweener::Method::EaseOut;
  t->delay = 0;
  t->onFinished.clear();
  // The draw waits for the move because it reads the canvas position to decide which new cells are
  // visible and fly in.
  TweenerDelay* wait = TweenerDelay::Delay(gameObject(), newDelty);
  if (!wait) {
    draw(0);
    return;
  }
  wait->onFinish().push_back(engine::Bind(this, [](GridList* self) { self->draw(0); }));
}
