/*
 * Fills a list one cell at a time: each draw takes bundles until one yields a cell, scrolls the
 * canvas if the cell would not fit, flies the cell in and lets its landing call draw again. The
 * draw that finds nothing left ends the run with onCheckDrag and onDrawFinish. Whether scroll is
 * set decides how dragging works: create hands it to a scroll view on the panel, while
 * createWithDragCanvas relies on drag components and a checker that watches the canvas position.
 * Both report movement through onCheckDrag.
 */
#include "widgets/lists/grid_list_pipe.h"

#include <algorithm>

#include "engine/bound_call.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"

namespace {
// Off-centre clip regions are handled alike everywhere: every edge is the
// clip centre plus or minus half the clip size.
constexpr float kMinTravel = 160;

}  // namespace

// The position is read before the callback runs, so a move made inside the callback counts as a
// change in the next frame.
void GridlistPipeDragChecker::LateUpdate() {
  const engine::Vector3 pos = transform()->localPosition();
  if (pos != mLastPosition && onCheckDrag.get()) onCheckDrag.get()();
  mLastPosition = pos;
}

GridListPipe* GridListPipe::Make(uikit::UIPanel* parent, eDirection direction, float margin) {
  auto* go = engine::GameObject::Create("GridListPipe", parent->transform());
  ResetLocalTransform(go->transform());
  auto* list = go->AddComponent<GridListPipe>();
  list->panel = parent;
  list->direction = direction;
  list->margin = margin;
  auto* canvas = engine::GameObject::Create("list_canvas", go->transform());
  ResetLocalTransform(canvas->transform());
  // The canvas starts on the edge where the content begins, so cursor 0 lies on that edge. A
  // vertical list with a clip 400 high centred on y -20 gets its canvas at y 180.
  const engine::Vector4 clip = parent->baseClipRegion();
  if (direction == eDirection::Vertical)
    canvas->transform()->set_localPosition({0, clip.y + clip.w * 0.5f, -2});
  else
    canvas->transform()->set_localPosition({clip.x - clip.z * 0.5f, clip.y, -2});
  list->canvas = canvas->transform();
  return list;
}

GridListPipe* GridListPipe::createWithDragCanvas(uikit::UIPanel* parent, eDirection direction, float margin) {
  GridListPipe* list = Make(parent, direction, margin);
  auto* checker = list->canvas->gameObject()->AddComponent<GridlistPipeDragChecker>();
  // Starting from the current position keeps the first LateUpdate from reporting a move that did
  // not happen.
  checker->mLastPosition = list->canvas->localPosition();
  checker->onCheckDrag = engine::Bind(list, &GridListPipe::onCheckDrag);
  return list;
}

GridListPipe* GridListPipe::create(uikit::UIPanel* parent, eDirection direction, float margin) {
  GridListPipe* list = Make(parent, direction, margin);
  // A scroll view already on the panel is reused, but its movement axis and drag callback are
  // replaced.
  auto* sv = parent->gameObject()->GetOrAddComponent<uikit::UIScrollView>();
  sv->movement = direction == eDirection::Vertical ? uikit::UIScrollView::Movement::Vertical
                                                   : uikit::UIScrollView::Movement::Horizontal;
  list->scroll = sv;
  sv->onDragFinished = engine::Bind(list, &GridListPipe::onCheckDrag);
  return list;
}

void GridListPipe::VisitRefs(engine::RefVisitor& v) {
  GridListBase::VisitRefs(v);
  v.Visit(panel);
  v.Visit(scroll);
  v.Visit(canvas);
  v.VisitAll(mItems);
  v.Visit(mDragArea);
  v.Visit(mDragObject);
  v.Visit(mDragAreaObject);
}

void GridListPipe::setDragArea() {
  if (!mDragAreaObject) {
    auto* go = engine::GameObject::Create(panel->name() + "_dragarea");
    mDragArea = go->AddComponent<engine::BoxCollider>();
    if (!scroll) {
      go->transform()->SetParent(transform(), false);
      ResetLocalTransform(go->transform());
      mDragObject = go->AddComponent<UIDragableObject>();
      if (horizontal())
        GridListItemDragDirectionSpecifier::SetHorizontal(go, mDragObject.get());
      else
        GridListItemDragDirectionSpecifier::SetVertical(go, mDragObject.get());
    } else {
      // With a scroll view the area becomes a sibling of the list. Copying the list's local
      // transform keeps it in the same coordinates as a child with a reset transform would have.
      go->transform()->SetParent(transform()->parent(), false);
      go->transform()->set_localPosition(transform()->localPosition());
      go->transform()->set_localRotation(transform()->localRotation());
      go->transform()->set_localScale(transform()->localScale());
      go->AddComponent<uikit::UIDragScrollView>()->scrollView = scroll;
    }
    mDragAreaObject = go;
  }
  const engine::Vector4 clip = panel->baseClipRegion();
  if (!mDragArea) return;
  if (!scroll) {
    mDragArea->center = {clip.x, 0, 0};
    mDragArea->size = {clip.z, 100, 1};
    if (mDragObject) ConfigureListDrag(mDragObject.get(), canvas.get(), horizontal());
  } else {
    mDragArea->center = {clip.x, clip.y, 0};
    mDragArea->size = {clip.z, clip.w, 1};
  }
}

void GridListPipe::draw(float delay) {
  setDragArea();
  // Bundles that make no cell show nothing: go on with the next, in a loop
  // so that a long run of them does not deepen the stack.
  GridListItemBase* cell = nullptr;
  while (!cell && !mToDrawItems.empty()) {
    ItemBundlePtr bundle = std::move(mToDrawItems.front());
    mToDrawItems.pop_front();
    cell = bundle ? bundle->create() : nullptr;
  }
  if (!cell) {
    // The flag has to be cleared first, because onCheckDrag returns at once while a run is still
    // drawing.
    mDrawing = false;
    onCheckDrag();
    if (onDrawFinish.get()) onDrawFinish.get()(this);
    return;
  }
  const engine::Vector4 clip = panel->finalClipRegion();
  const engine::Vector3 c = canvas->localPosition();
  const engine::Vector3 target(mCurrentX, mCurrentY, 0);
  engine::Vector3 start;
  if (!horizontal()) {
    // The cell starts at the view's far edge or kMinTravel from its target, whichever is farther.
    // With the edge at -400 and a target of -350, it starts at -510, so even a cell landing near
    // the edge has a visible flight.
    const float lowerEdge = clip.y - clip.w * 0.5f - c.y;
    start = {mCurrentX, std::min(lowerEdge, mCurrentY - kMinTravel), 0};
  } else {
    const float rightEdge = clip.x + clip.z * 0.5f - c.x;
    start = {std::max(rightEdge, mCurrentX + kMinTravel), mCurrentY, 0};
  }
  engine::Transform* ct = cell->transform();
  ct->SetParent(canvas.get(), false);
  ct->set_localPosition(start);
  ct->set_localRotation(engine::Quaternion::identity());
  ct->set_localScale(engine::Vector3::one());

  // The cursor moves on before the fit is tested below, so that test sees the end of this cell
  // plus one margin.
  const engine::Vector2 size = cell->size();
  if (!horizontal())
    mCurrentY -= margin + size.y;
  else
    mCurrentX += margin + size.x;

  if (!scroll) {
    cell->set_drag_target(canvas.get(), horizontal());
    engine::Transform* parent = transform()->parent();
    if (GridListBase* outer = GridListBase::FindIn(parent ? parent->gameObject() : nullptr))
      outer->addDragTarget(cell);
  } else {
    cell->setDragTarget(scroll.get());
    // The user cannot scroll while cells are arriving; onCheckDrag sets the state again from
    // mDragable.
    scroll->set_enabled(false);
  }
  mItems.emplace_back(cell);

  const engine::Vector2 s = panel->clipSoftness();
  bool moved = false;
  engine::Vector3 canvasTo = c;
  if (!horizontal()) {
    // The trailing margin is added back because it is not content. With margin 10, no softness, a
    // view from -200 to 200, the canvas at y 200 and mCurrentY at -520, o is -110. The canvas goes
    // to y 310, which puts the cell's end at -510 exactly on the lower edge.
    const float o = margin + mCurrentY - s.y * 0.5f + c.y - clip.y + clip.w * 0.5f;
    if (o < 0) {
      moved = true;
      canvasTo.y = c.y - o;
    }
  } else {
    const float o = mCurrentX - margin + s.x * 0.5f - (clip.x + clip.z * 0.5f - c.x);
    if (o > 0) {
      moved = true;
      canvasTo.x = c.x - o;
    }
  }
  if (moved) {
    uikit::TweenPosition* mv = uikit::TweenPosition::Begin(canvas->gameObject(), mMoveDuration(), canvasTo);
    mv->method = uikit::UITweener::Method::EaseOut;
    mv->delay = delay;
    mv->onFinished.clear();
  }
  uikit::TweenPosition* fly = uikit::TweenPosition::Begin(cell->gameObject(), mFlyDuration(), target);
  fly->method = uikit::UITweener::Method::EaseIn;
  // The flight waits until the canvas has made room: a delay of 0.1 and a move of 0.3 start it at
  // 0.4.
  fly->delay = delay + (moved ? mMoveDuration() : 0);
  fly->onFinished.clear();
  // This callback is the loop of the run: the next cell is not created until this one has landed.
  uikit::EventDelegate::Add(fly->onFinished,
                            engine::Bind(this, [](GridListPipe* self) { self->draw(self->mInterval()); }), true);
}

// Does nothing without an onMoveableChange handler, during a run, or before the first draw has
// built the drag area; the drag enable then stays as it was.
void GridListPipe::onCheckDrag() {
  if (!onMoveableChange.get() || mDrawing || !mDragAreaObject) return;
  const engine::Vector4 clip = panel->finalClipRegion();
  const engine::Vector3 c = canvas->localPosition();
  bool movePrevious = false, moveNext = false;
  if (horizontal()) {
    // With a view from -300 to 300, content 800 long and the canvas at x -400, the content runs
    // from -400 to 400: it is longer than the view and hidden at both ends, so all three values
    // are true.
    mDragable = (mCurrentX - margin) > clip.z;
    movePrevious = (clip.x - clip.z * 0.5f) - c.x > 0;
    moveNext = (clip.x + clip.z * 0.5f) - (c.x + mCurrentX - margin) < 0;
  } else {
    mDragable = (margin + mCurrentY) < -clip.w;
    movePrevious = c.y + clip.y + clip.w * 0.5f < 0;
    moveNext = (clip.y - clip.w * 0.5f) + (margin + c.y - mCurrentY) > 0;
  }
  if (!scroll)
    ApplyDragEnable(mItems, mDragAreaObject.get(), mDragable, horizontal());
  else
    scroll->set_enabled(mDragable);
  onMoveableChange.get()(movePrevious, moveNext);
}

// The offset is added to where the canvas is now, even in the middle of another move. In a
// vertical list a positive offset lifts the canvas and brings later cells into view; in a
// horizontal one it brings back earlier cells.
void GridListPipe::scrollBy(float offset, float duration) {
  engine::Vector3 to = canvas->localPosition();
  if (horizontal())
    to.x += offset;
  else
    to.y += offset;
  uikit::TweenPosition* t = uikit::TweenPosition::Begin(canvas->gameObject(), duration, to);
  t->method = uikit::UITweener::Method::EaseOut;
  t->delay = 0;
  t->onFinished.clear();
  // Kept in a variable because it runs either from the tween's end or directly, when the tween is
  // already disabled and would not report an end.
  auto settle = engine::Bind(this, [](GridListPipe* self) {
    self->onCheckDrag();
    self->Settle();
  });
  if (!t->enabled()) {
    settle();  // a scroll of no length has already arrived
    return;
  }
  uikit::EventDelegate::Add(t->onFinished, settle, true);
}

// Pulls the content back within its limits after a scroll that went too far. A scroll view without
// a drag effect is corrected instantly; with neither a scroll view nor a drag object, nothing
// happens.
void GridListPipe::Settle() {
  if (uikit::UIScrollView* sv = scroll.get()) {
    sv->RestrictWithinBounds(sv->dragEffect == uikit::UIScrollView::DragEffect::None, sv->canMoveHorizontally(),
                             sv->canMoveVertically());
  } else if (UIDragableObject* d = mDragObject.get()) {
    d->Restrict();
  }
}

void GridListPipe::addDragTarget(GridListItemBase* item) { AdoptCell(item, canvas.get(), horizontal(), mDragable); }

// With a scroll view set, a nested list's drag area gets no drag component from this list and is
// left as it is.
void GridListPipe::addDragTarget(engine::GameObject* go) {
  if (!scroll) BindDragObject(go, canvas.get(), horizontal(), mDragable);
}
