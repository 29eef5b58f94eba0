/*
 * Slides a panel's content under a window that stays put. Input reaches UIScrollView through the
 * handlers of UIDragScrollView as Press, Drag and Scroll, and the view's own moves go through
 * MoveRelative, which pairs each step with an opposite clip offset. After a release LateUpdate
 * plays out the momentum, and RestrictWithinBounds brings stray content back at once or hands it
 * to SpringPanel, which makes the same paired shift itself. The content bounds are cached, so code
 * that changes the content outside a press, a wheel turn or ResetPosition must invalidate them.
 */
#include "uikit/ui_scroll_view.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "uikit/spring_position.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_math.h"
#include "uikit/ui_progress_bar.h"

namespace uikit {
namespace {
// Offsets below this (squared) count as "already inside".
constexpr float kSettled = 1e-4f;
}  // namespace

void UIScrollView::Awake() { InvalidateBounds(); }

Bounds UIScrollView::bounds() {
  if (!bounds_valid_) {
    // Measured relative to the view's own transform, so the cache stays good while the view moves;
    // only changes in the content make it stale.
    bounds_ = UIMath::CalculateRelativeWidgetBounds(transform(), transform());
    bounds_valid_ = true;
  }
  return bounds_;
}

// The window's edges in the panel's space. The clip region holds its centre in x, y and its full
// size in z, w; soft edges are taken off each side, so content at rest lies clear of the fade.
UIScrollView::Area UIScrollView::clipArea() const {
  UIPanel* p = panel();
  Vector4 r = p ? p->finalClipRegion() : Vector4();
  Area a{{r.x - r.z * 0.5f, r.y - r.w * 0.5f}, {r.x + r.z * 0.5f, r.y + r.w * 0.5f}};
  if (p && p->clipping() == UIPanel::Clipping::SoftClip) {
    a.min = a.min + p->clipSoftness();
    a.max = a.max - p->clipSoftness();
  }
  return a;
}

UIScrollView::Travel UIScrollView::travel() {
  Bounds b = bounds();
  Area a = clipArea();
  float hx = (a.max.x - a.min.x) * 0.5f, hy = (a.max.y - a.min.y) * 0.5f;
  // Content from y = 150 down to -850 in a window 300 high gives top = 150 - 150 = 0 and bottom =
  // -850 + 150 = -700. For content smaller than the window the two ends change order, which the
  // users of these values accept.
  return {b.min().x + hx, b.max().x - hx, b.max().y - hy, b.min().y + hy};
}

bool UIScrollView::shouldMoveHorizontally() {
  Area a = clipArea();
  // The small slack keeps content that fits exactly from counting as larger through rounding.
  return bounds().size.x > a.max.x - a.min.x + 0.001f;
}

bool UIScrollView::shouldMoveVertically() {
  Area a = clipArea();
  return bounds().size.y > a.max.y - a.min.y + 0.001f;
}

bool UIScrollView::shouldMove() {
  if (!disableDragIfFits) return true;
  return (canMoveHorizontally() && shouldMoveHorizontally()) || (canMoveVertically() && shouldMoveVertically());
}

void UIScrollView::DisableSpring() {
  if (auto* sp = GetComponent<SpringPanel>()) sp->set_enabled(false);
}

// Pressing stops both momentum and spring, so the content rests under the finger. A release
// without a press before it is ignored, and onDragFinished is raised only if a drag really started
// in between.
void UIScrollView::Press(bool pressed) {
  if (!isActiveAndEnabled()) return;
  if (pressed) {
    InvalidateBounds();
    pressed_ = true;
    drag_started_ = false;
    momentum_ = Vector3::zero();
    DisableSpring();
    return;
  }
  if (!pressed_) return;
  pressed_ = false;
  UIPanel* p = panel();
  if (restrictWithinPanel && p && p->clipping() != UIPanel::Clipping::None) {
    RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
  }
  if (dragEffect == DragEffect::None) momentum_ = Vector3::zero();
  bool was_dragging = drag_started_;
  // Cleared before the callback, so a callback that starts a new press does not have its state
  // overwritten.
  drag_started_ = false;
  if (was_dragging && onDragFinished) onDragFinished.get()();
}

void UIScrollView::Drag(Vector2 delta) {
  if (!pressed_ || !isActiveAndEnabled() || !shouldMove()) return;
  Vector3 world = Vector3(delta.x, delta.y) * UICamera::WorldUnitsPerPixel();
  engine::Transform* parent = transform()->parent();
  // localPosition is measured in the parent's space, so the step has to be brought there before it
  // is limited to the movement axes.
  Vector3 local = parent ? parent->InverseTransformVector(world) : world;
  local.z = 0;
  switch (movement) {
    case Movement::Horizontal: local.y = 0; break;
    case Movement::Vertical: local.x = 0; break;
    case Movement::Custom:
      local.x *= customMovement.x;
      local.y *= customMovement.y;
      break;
    case Movement::Unrestricted: break;
  }
  if (!drag_started_) {
    drag_started_ = true;
    if (onDragStarted) onDragStarted.get()();
  }
  UIPanel* p = panel();
  bool restrict = restrictWithinPanel && p && p->clipping() != UIPanel::Clipping::None;
  // The overshoot is read before this step is applied, so the step that first crosses an edge
  // still runs at full speed. Without a spring there is nothing to slow: the content is clamped
  // right after the move.
  if (restrict && iOSDragEmulation && dragEffect == DragEffect::MomentumAndSpring) {
    Bounds b = bounds();
    Vector3 c = p->CalculateConstrainOffset(b.min(), b.max());
    if (c.x != 0) local.x *= 0.5f;
    if (c.y != 0) local.y *= 0.5f;
  }
  // Each step adds 0.67 * 0.01 * momentumAmount of itself: at the default 35, a step of 50 units
  // adds about 11.7.
  momentum_ = Vector3::Lerp(momentum_, momentum_ + local * (0.01f * momentumAmount), 0.67f);
  MoveRelative(local);
  if (restrict && dragEffect != DragEffect::MomentumAndSpring) {
    RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
  }
}

// Ignored while a finger holds the content. If both axes can move, the wheel drives the vertical
// one.
void UIScrollView::Scroll(float delta) {
  if (!isActiveAndEnabled() || scrollWheelFactor == 0 || delta == 0 || pressed_) return;
  InvalidateBounds();
  if (!shouldMove()) return;
  Area a = clipArea();
  Vector3 local;
  if (canMoveVertically()) {
    // With a window 300 high and the default factor, a turn of -1 moves the content up by 0.25 *
    // 300 = 75.
    local.y = -delta * scrollWheelFactor * (a.max.y - a.min.y);
  } else if (canMoveHorizontally()) {
    local.x = delta * scrollWheelFactor * (a.max.x - a.min.x);
  }
  if (movement == Movement::Custom) {
    local.x *= customMovement.x;
    local.y *= customMovement.y;
  }
  DisableSpring();
  momentum_ = Vector3::zero();
  MoveRelative(local);
  UIPanel* p = panel();
  if (restrictWithinPanel && p && p->clipping() != UIPanel::Clipping::None) {
    RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
  }
}

void UIScrollView::MoveRelative(Vector3 relative) {
  engine::Transform* t = transform();
  t->set_localPosition(t->localPosition() + relative);
  if (UIPanel* p = panel()) {
    Vector2 co = p->clipOffset();
    p->set_clipOffset({co.x - relative.x, co.y - relative.y});
  }
  // Moving leaves the bounds in the panel's space unchanged, so they need no new measuring here.
  UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 absolute) {
  engine::Transform* t = transform();
  Vector3 a = t->InverseTransformPoint(absolute);
  // Subtracting the transformed origin cancels the translation: the argument is a displacement in
  // world space, not a point to move to.
  Vector3 b = t->InverseTransformPoint(Vector3::zero());
  MoveRelative(a - b);
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
  UIPanel* p = panel();
  if (!p) return false;
  Bounds b = bounds();
  Vector3 c = p->CalculateConstrainOffset(b.min(), b.max());
  if (!horizontal) c.x = 0;
  if (!vertical) c.y = 0;
  if (c.sqrMagnitude() <= kSettled) return false;
  // Momentum left over would go on pushing against the correction in LateUpdate.
  momentum_ = Vector3::zero();
  if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
    SpringPanel::Begin(gameObject(), transform()->localPosition() + c, 13);
  } else {
    MoveRelative(c);
  }
  return true;
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
  UIPanel* p = panel();
  if (!p) return;
  DisableSpring();
  Travel tr = travel();
  Vector4 cr = p->finalClipRegion();
  Vector3 rel;
  // The content moves against the clip centre: with the centre at 0 and a bottom travel of -700, y
  // = 1 moves it up by 700. Amounts outside 0..1 are not clamped and place it past its ends.
  if (canMoveHorizontally()) rel.x = cr.x - engine::Mathf::LerpUnclamped(tr.left, tr.right, x);
  if (canMoveVertically()) rel.y = cr.y - engine::Mathf::LerpUnclamped(tr.top, tr.bottom, y);
  if (rel.sqrMagnitude() > 0) MoveRelative(rel);
  if (updateScrollbars) UpdateScrollbars(false);
}

void UIScrollView::ResetPosition() {
  InvalidateBounds();
  Vector2 po = GetPivotOffset(contentPivot);
  // Pivot offsets count y from the bottom and drag amounts from the top, hence the flip.
  SetDragAmount(po.x, 1.0f - po.y, true);
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
  UIPanel* p = panel();
  if (!p) return;
  if (recalculateBounds) InvalidateBounds();
  Travel tr = travel();
  Vector4 cr = p->finalClipRegion();
  // Content exactly as large as the window has no travel; the test avoids dividing by zero. The
  // stored amount may leave 0..1 while the content is past an edge, but the bars get it clamped.
  drag_amount_.x = tr.right != tr.left ? (cr.x - tr.left) / (tr.right - tr.left) : 0;
  drag_amount_.y = tr.top != tr.bottom ? (tr.top - cr.y) / (tr.top - tr.bottom) : 0;
  if (auto* h = horizontalScrollBar.get()) h->set_value(engine::Mathf::Clamp01(drag_amount_.x));
  if (auto* v = verticalScrollBar.get()) v->set_value(engine::Mathf::Clamp01(drag_amount_.y));
}

void UIScrollView::LateUpdate() {
  float dt = engine::Time::unscaledDeltaTime();
  if (pressed_) {
    // Holding still bleeds the momentum off.
    UIMath::SpringDampen(momentum_, 9, dt);
    return;
  }
  if (momentum_.magnitude() > 0.0001f && dragEffect != DragEffect::None) {
    // SpringDampen returns this frame's displacement and shrinks the momentum in place.
    Vector3 off = UIMath::SpringDampen(momentum_, dampenStrength, dt);
    MoveRelative(off);
    moving_ = true;
    UIPanel* p = panel();
    if (restrictWithinPanel && p && p->clipping() != UIPanel::Clipping::None) {
      RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
    }
    if (onMomentumMove) onMomentumMove.get()();
    return;
  }
  // Drops the tiny remainder, so the momentum at rest is exactly zero.
  momentum_ = Vector3::zero();
  auto* spring = GetComponent<SpringPanel>();
  // moving_ is set only by the momentum branch and outlasts a spring that follows, so
  // onStoppedMoving comes once, after the spring is done.
  if (moving_ && !(spring && spring->enabled())) {
    moving_ = false;
    if (onStoppedMoving) onStoppedMoving.get()();
  }
}

SpringPanel* SpringPanel::Begin(engine::GameObject* go, Vector3 pos, float strength) {
  auto* sp = go->GetOrAddComponent<SpringPanel>();
  sp->target = pos;
  sp->strength = strength;
  // The component is reused, so a callback left by an earlier run must not fire for the new
  // target. Callers set theirs after Begin returns.
  sp->onFinished = nullptr;
  if (!sp->enabled()) sp->set_enabled(true);
  return sp;
}

void SpringPanel::Update() {
  engine::Transform* t = transform();
  float dt = engine::Time::unscaledDeltaTime();
  Vector3 before = t->localPosition();
  Vector3 after = UIMath::SpringLerp(before, target, strength, dt);
  bool done = (target - after).sqrMagnitude() < 0.0001f;
  // Within 0.01 units the step lands on the target itself. The offset is taken afterwards, so the
  // clip offset includes this last jump.
  if (done) after = target;
  Vector3 offset = after - before;
  t->set_localPosition(after);
  if (auto* p = GetComponent<UIPanel>()) {
    Vector2 co = p->clipOffset();
    p->set_clipOffset({co.x - offset.x, co.y - offset.y});
  }
  if (auto* sv = GetComponent<UIScrollView>()) sv->UpdateScrollbars(false);
  if (!done) return;
  // Disabled before the callback, so a callback that begins a new spring leaves it running.
  set_enabled(false);
  if (onFinished) onFinished.get()();
}

UIDragScrollView::UIDragScrollView() { RegisterHandlers(); }

void UIDragScrollView::RegisterHandlers() {
  RegisterMethod("OnPress", &UIDragScrollView::OnPress);
  RegisterMethod("OnDrag", &UIDragScrollView::OnDrag);
  RegisterMethod("OnScroll", &UIDragScrollView::OnScroll);
}

UIScrollView* UIDragScrollView::Find() {
  // Looked up again on each input while unset, so a cell put under its view after Start still
  // finds it. Once found, the view is kept even if the cell moves elsewhere.
  if (!scrollView && gameObject()) scrollView = gameObject()->GetComponentInParent<UIScrollView>();
  return scrollView.get();
}

void UIDragScrollView::Start() { Find(); }

void UIDragScrollView::OnPress(bool pressed) {
  if (!isActiveAndEnabled()) return;
  if (UIScrollView* sv = Find()) sv->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
  if (!isActiveAndEnabled()) return;
  if (UIScrollView* sv = Find()) sv->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta) {
  if (!isActiveAndEnabled()) return;
  if (UIScrollView* sv = Find()) sv->Scroll(delta);
}

}  // namespace uikit
