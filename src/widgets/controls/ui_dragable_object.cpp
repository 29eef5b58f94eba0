/*
 * Moves a target transform by drag and scroll input and can hold it inside a panel. OnPress fixes
 * a plane through the hit point, OnDrag turns pointer rays on that plane into offsets and
 * momentum, and LateUpdate spends the momentum after release. OnScroll feeds mScroll, which
 * LateUpdate folds into the same momentum. ConstrainTargetToBounds pulls the target back at once
 * or by a spring and returns whether it did, on which its callers drop the remaining movement. The
 * derived class adds a return to the starting position for content that fits the view.
 */
#include "widgets/controls/ui_dragable_object.h"

#include <cmath>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/time.h"
#include "uikit/spring_position.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_math.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_widget.h"
#include "engine/rounding.h"

namespace {
constexpr float kSpringStrength = 13;

engine::Quaternion PlaneRotation(uikit::UIPanel* panel) {
  if (panel) return panel->transform()->rotation();
  if (engine::Camera* cam = uikit::UICamera::currentCamera.get()) return cam->transform()->rotation();
  return engine::Quaternion::identity();
}
}  // namespace

DragableObjectBase::DragableObjectBase() {
  RegisterMethod<DragableObjectBase, bool>("OnPress", &DragableObjectBase::OnPress);
  RegisterMethod<DragableObjectBase, engine::Vector2>("OnDrag", &DragableObjectBase::OnDrag);
  RegisterMethod<DragableObjectBase, float>("OnScroll", &DragableObjectBase::OnScroll);
}

void DragableObjectBase::OnEnable() {
  if (scrollWheelFactor != 0) {
    // Folds the factor into scrollMomentum, then zeroes it so a later enable keeps the result:
    // scale (0, 1, 0) and factor 2 give (0, 2, 0).
    scrollMomentum = scale * scrollWheelFactor;
    scrollWheelFactor = 0;
  }
  if (engine::Application::isPlaying() && !contentRect && target) {
    contentRect = target->gameObject()->GetComponent<uikit::UIWidget>();
  }
}

void DragableObjectBase::OnDisable() { mStarted = false; }

void DragableObjectBase::FindPanel() {
  // The search starts at the target's parent when it has one, and a failed search turns the
  // restriction off.
  mPanel = target ? uikit::UIPanel::Find(target->parent() ? target->parent() : target.get()) : nullptr;
  if (!mPanel) restrictWithinPanel = false;
}

void DragableObjectBase::UpdateBounds() {
  uikit::UIPanel* p = mPanel.get();
  if (!p || !target) return;
  if (uikit::UIRect* rect = contentRect.get()) {
    std::array<engine::Vector3, 4> corners = rect->worldCorners();
    engine::Vector3 first = p->transform()->InverseTransformPoint(corners[0]);
    engine::Bounds b(first, engine::Vector3::zero());
    for (int i = 1; i < 4; ++i) b.Encapsulate(p->transform()->InverseTransformPoint(corners[i]));
    mBounds = b;
  } else {
    mBounds = uikit::UIMath::CalculateRelativeWidgetBounds(p->transform(), target.get());
  }
}

void DragableObjectBase::CancelMovement() {
  // Move adds to mTargetPos when there is a panel, so it has to match the real position before the
  // next movement.
  mTargetPos = target ? target->position() : engine::Vector3::zero();
  mMomentum = engine::Vector3::zero();
  mScroll = engine::Vector3::zero();
}

void DragableObjectBase::CancelSpring() {
  if (!target) return;
  if (auto* sp = target->gameObject()->GetComponent<uikit::SpringPosition>()) sp->set_enabled(false);
}

void DragableObjectBase::OnPress(bool pressed) {
  // Runs ahead of the checks below, for presses and releases alike, so the derived class can note
  // the position before a drag changes it.
  OnPressNotified();
  if (!enabled() || !gameObject()->activeInHierarchy() || !target) return;
  if (pressed) {
    // The first touch owns the drag until it is released; a second finger is ignored.
    if (mPressed) return;
    mTouchID = uikit::UICamera::currentTouchID;
    mPressed = true;
    mStarted = false;
    CancelMovement();
    if (restrictWithinPanel) {
      if (!mPanel) FindPanel();
      UpdateBounds();
    }
    CancelSpring();
    engine::Vector3 normal = PlaneRotation(mPanel.get()) * engine::Vector3::back();
    mPlane = engine::Plane(normal, uikit::UICamera::lastHit.point);
    return;
  }
  if (!mPressed || mTouchID != uikit::UICamera::currentTouchID) return;
  mPressed = false;
  // Other effects are constrained during the drag, so only this one has something left to pull
  // back on release.
  if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
    if (ConstrainTargetToBounds(target.get(), mBounds, false)) CancelMovement();
  }
}

void DragableObjectBase::OnDrag(engine::Vector2 /*delta*/) {
  if (!mPressed || mTouchID != uikit::UICamera::currentTouchID) return;
  if (!enabled() || !gameObject()->activeInHierarchy() || !target) return;
  uikit::UICamera::MouseOrTouch* touch = uikit::UICamera::currentTouch;
  engine::Camera* cam = uikit::UICamera::currentCamera.get();
  if (!touch || !cam) return;
  touch->clickNotification = uikit::UICamera::ClickNotification::BasedOnDelta;

  engine::Ray ray = cam->ScreenPointToRay(engine::Vector3(touch->pos));
  float dist = 0;
  if (!mPlane.Raycast(ray, dist)) return;
  engine::Vector3 current = ray.GetPoint(dist);
  engine::Vector3 offset = current - mLastPos;
  mLastPos = current;
  // The first event after a press only records mLastPos; an offset from a stale point would make
  // the target jump.
  if (!mStarted) {
    mStarted = true;
    offset = engine::Vector3::zero();
  }
  if (offset.x != 0 || offset.y != 0) {
    // scale applies along the target's own axes: a local offset of (5, 3, 0) with scale (0, 1, 0)
    // becomes (0, 3, 0).
    offset = target->InverseTransformDirection(offset);
    offset = engine::Vector3::Scale(offset, scale);
    offset = target->TransformDirection(offset);
  }
  if (dragEffect != DragEffect::None) {
    // The lerp adds 0.67 of the scaled offset: with momentumAmount 35, an offset of 10 adds 10 *
    // 0.35 * 0.67 = 2.345.
    mMomentum = engine::Vector3::Lerp(mMomentum, mMomentum + offset * (momentumAmount * 0.01f), 0.67f);
  }
  engine::Vector3 before = target->localPosition();
  Move(offset);
  if (restrictWithinPanel) {
    // Uses the measured movement, not offset, because Move may round the position.
    mBounds.center = mBounds.center + (target->localPosition() - before);
    if (dragEffect != DragEffect::MomentumAndSpring && ConstrainTargetToBounds(target.get(), mBounds, true)) {
      CancelMovement();
    }
  }
}

void DragableObjectBase::Move(engine::Vector3 worldDelta) {
  engine::Transform* t = target.get();
  if (!t) return;
  if (uikit::UIPanel* p = mPanel.get()) {
    // mTargetPos stays unrounded so small steps add up: from 0, two coasting steps of 0.4 local
    // units give 0, then 1 (0.8 rounded).
    mTargetPos = mTargetPos + worldDelta;
    t->set_position(mTargetPos);
    engine::Vector3 local = t->localPosition();
    local.x = engine::RoundHalfAwayFromZero(local.x);
    local.y = engine::RoundHalfAwayFromZero(local.y);
    t->set_localPosition(local);
    if (auto* sv = p->gameObject()->GetComponent<uikit::UIScrollView>()) sv->UpdateScrollbars(true);
  } else {
    t->set_position(t->position() + worldDelta);
  }
}

void DragableObjectBase::LateUpdate() {
  if (!target) return;
  // Unscaled time keeps the coasting alive while the time scale is 0.
  const float dt = engine::Time::unscaledDeltaTime();
  mMomentum = mMomentum - mScroll;
  mScroll = uikit::UIMath::SpringLerp(mScroll, engine::Vector3::zero(), 20, dt);
  if (mPressed) {
    mTargetPos = target->position();
  } else {
    if (mMomentum.magnitude() < 0.0001f) return;
    if (!mPanel) FindPanel();
    Move(uikit::UIMath::SpringDampen(mMomentum, 9, dt));
    if (restrictWithinPanel && mPanel) {
      UpdateBounds();
      if (ConstrainTargetToBounds(target.get(), mBounds, dragEffect == DragEffect::None)) {
        CancelMovement();
      } else {
        CancelSpring();
      }
    }
  }
  // The returned offset is dropped; the call wears the momentum down, also while the target is
  // held still.
  uikit::UIMath::SpringDampen(mMomentum, 9, dt);
}

void DragableObjectBase::OnScroll(float delta) {
  if (!enabled() || !gameObject()->activeInHierarchy()) return;
  // LateUpdate subtracts mScroll, so the minus here makes a positive delta push along
  // scrollMomentum.
  mScroll = mScroll - scrollMomentum * (delta * 0.05f);
}

void DragableObjectBase::Restrict() {
  if (!restrictWithinPanel) return;
  if (!mPanel) FindPanel();
  if (!mPanel) return;
  UpdateBounds();
  if (ConstrainTargetToBounds(target.get(), mBounds, dragEffect == DragEffect::None)) {
    CancelMovement();
  } else {
    CancelSpring();
  }
}

bool DragableObjectBase::ConstrainTargetToBounds(engine::Transform* t, engine::Bounds& bounds, bool immediate) {
  uikit::UIPanel* p = mPanel.get();
  if (!p || !t) return false;
  engine::Vector3 lo = bounds.min(), hi = bounds.max();
  engine::Vector3 offset = p->CalculateConstrainOffset({lo.x, lo.y}, {hi.x, hi.y});
  // An axis that cannot be dragged is not corrected either.
  if (scale.x == 0) offset.x = 0;
  if (scale.y == 0) offset.y = 0;
  if (scale.z == 0) offset.z = 0;
  if (offset.magnitude() <= 0) return false;
  if (immediate) {
    t->set_localPosition(t->localPosition() + offset);
    // Kept in step with the move, since OnDrag goes on shifting the same bounds.
    bounds.center = bounds.center + offset;
    if (auto* sp = t->gameObject()->GetComponent<uikit::SpringPosition>()) sp->set_enabled(false);
  } else {
    uikit::SpringPosition* sp = uikit::SpringPosition::Begin(t->gameObject(), t->localPosition() + offset,
                                                             kSpringStrength);
    sp->ignoreTimeScale = true;
    sp->worldSpace = false;
  }
  return true;
}

// ---- UIDragableObject ----

engine::Vector3 UIDragableObject::SnapPos(engine::Vector3 pos) {
  return {engine::RoundHalfAwayFromZero(pos.x), engine::RoundHalfAwayFromZero(pos.y), engine::RoundHalfAwayFromZero(pos.z)};
}

void UIDragableObject::OnPressNotified() {
  // Only the first press with a target records the position; later ones would store a place
  // already dragged to.
  if (mTargetPosInited || !target) return;
  mInitialTargetPos = SnapPos(target->localPosition());
  mTargetPosInited = true;
}

bool UIDragableObject::ConstrainTargetToBounds(engine::Transform* t, engine::Bounds& bounds, bool immediate) {
  uikit::UIPanel* p = mPanel.get();
  if (p && t && constrainSide != ConstrainSide::None) {
    const bool vertical = constrainSide == ConstrainSide::Top || constrainSide == ConstrainSide::Bottom;
    const float content = vertical ? bounds.size.y : bounds.size.x;
    const float view = vertical ? p->height() : p->width();
    // Content that fits, such as 300 in a view of 400, springs to its initial position whatever
    // immediate says; 500 goes to the base rule.
    if (content <= view) {
      uikit::SpringPosition* sp = uikit::SpringPosition::Begin(t->gameObject(), mInitialTargetPos, kSpringStrength);
      sp->ignoreTimeScale = true;
      return true;
    }
  }
  return DragableObjectBase::ConstrainTargetToBounds(t, bounds, immediate);
}
