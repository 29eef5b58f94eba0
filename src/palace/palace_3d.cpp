/*
 * Turns a scene by vertical finger movement in one of two modes, whose gesture handlers are bound
 * in set_ActiveVersion. Loop adds each drag to an unbounded angle and lets a slide swing out in
 * Update. Half keeps the raw angle in mCurrentRotation and the limited one in mCurTargetRotation,
 * shows a softened angle beyond the limits and eases back on release.
 */
#include "palace/palace_3d.h"

#include <cmath>

#include "engine/bound_call.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "uikit/tweens.h"
#include "widgets/controls/ui_gesture.h"

void Palace3D::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_camera);
  v.Visit(_scene);
}

void Palace3D::Start() {
  mScreenFactor = 1.0f / static_cast<float>(engine::Screen::height());
  // A drag over the full screen height turns the scene by _dragAngle: at height 1000 and 90
  // degrees the factor is 0.09, so 100 pixels turn it 9 degrees.
  mDragFactor = mScreenFactor * _dragAngle;
  set_ActiveVersion(_version);
}

void Palace3D::set_ActiveVersion(Version v) {
  mActiveVersion = v;
  if (!_camera) return;
  UIGesture* gesture = UIGesture::Get(_camera.get());
  const bool half = v == Version::Half;
  gesture->onPress = engine::Bind(this, [half](Palace3D* self, engine::GameObject*, bool pressed) {
    half ? self->onColliderPress(pressed) : self->onPress(pressed);
  });
  gesture->onDrag = engine::Bind(this, [half](Palace3D* self, engine::GameObject*, engine::Vector2 delta) {
    half ? self->onColliderDrag(delta) : self->onDrag(delta);
  });
  gesture->onSlide =
      engine::Bind(this, [half](Palace3D* self, engine::GameObject*, UIGesture::Directions, engine::Vector2 speed) {
        half ? self->onColliderSlide(speed) : self->onSlide(speed);
      });
}

void Palace3D::Apply(float angle) {
  mShown = angle;
  if (_scene) _scene->transform()->set_localRotation(engine::Quaternion::Euler(0, angle, 180));
}

void Palace3D::dampClear() {
  mDampStart = false;
  mSlideTime = 0;
}

void Palace3D::onDrag(engine::Vector2 delta) { SetRotate(-(delta.y * mDragFactor)); }

void Palace3D::SetRotate(float num) {
  // The angle is a running sum, so a single NaN added to it would stay for good.
  if (std::isnan(num)) return;
  mCurTargetRotation += num;
  Apply(mCurTargetRotation);
}

// Does not reset mSlideTime: it is already 0 unless a swing is running, because every place that
// clears mDampStart clears it too.
void Palace3D::onSlide(engine::Vector2 speed) {
  mDampStart = true;
  mSlideDistance = speed.y * mScreenFactor;
}

void Palace3D::onPress(bool isPress) {
  if (!isPress || !mDampStart) return;
  mDampStart = false;
  mSlideTime = 0;
  mSlideDistance = 0;
}

bool Palace3D::setRotation(float rot) {
  mCurrentRotation = rot;
  const float o = _overflowAngle;
  if (rot > _maxRotation) {
    mCurTargetRotation = _maxRotation;
    // With a limit of 90 and an overflow of 30, a raw angle of 120 shows 90 + 30 - 900 / 60 = 105.
    // However far the finger goes, the shown angle stays below 120.
    Apply(_maxRotation + o - o * o / (rot - _maxRotation + o));
    return false;
  }
  if (rot < _minRotation) {
    mCurTargetRotation = _minRotation;
    Apply(_minRotation - o + o * o / (_minRotation - rot + o));
    return false;
  }
  mCurTargetRotation = rot;
  Apply(rot);
  return true;
}

void Palace3D::onColliderPress(bool isPress) {
  if (isPress) {
    mSpeed = 0;
    if (_scene)
      if (auto* tween = _scene->GetComponent<uikit::TweenRotation>(); tween && tween->enabled()) tween->set_enabled(false);
    return;
  }
  checkRotation();
}

void Palace3D::onColliderDrag(engine::Vector2 delta) { mOverflow = !setRotation(mCurrentRotation - delta.y * mDragFactor); }

void Palace3D::onColliderSlide(engine::Vector2 speed) {
  if (!mOverflow) mSpeed = -(speed.y * mDragFactor);
}

// Sets mShown to the limit at once while the scene takes half a second to get there. mOverflow
// stays true until a drag lands within the limits, so a slide reported after the release starts no
// inertia.
void Palace3D::checkRotation() {
  if (!mOverflow) return;
  if (_scene) {
    if (uikit::TweenRotation* tween = uikit::TweenRotation::Begin(_scene.get(), 0.5f,
                                                                 engine::Quaternion::Euler(0, mCurTargetRotation, 180)))
      tween->method = uikit::UITweener::Method::EaseOut;
  }
  mShown = mCurTargetRotation;
  mCurrentRotation = mCurTargetRotation;
}

void Palace3D::Update() {
  const float dt = engine::Time::deltaTime();
  if (mActiveVersion == Version::Loop) {
    if (!mDampStart) return;
    const float t = mSlideTime;
    // At time 0 the cosine is cos(10), about -0.84, so the swing starts in the direction of the
    // drag. With a damp factor of 5 the root's argument turns negative after 4 seconds and the
    // step becomes NaN.
    const float step = std::exp(-_dampFactor * t) * std::cos(std::sqrt(100 - _dampFactor * _dampFactor * t)) * mSlideDistance;
    SetRotate(step);
    mSlideTime += dt;
    // A step that is not a number is skipped and does not end the swing.
    if (!std::isnan(step) && std::fabs(step) <= 0.01f) {
      mDampStart = false;
      mSlideTime = 0;
      mSlideDistance = 0;
    }
    return;
  }
  if (mSpeed == 0) return;
  if (setRotation(mCurrentRotation + mSpeed * dt)) {
    const float slow = _acceleration * dt;
    // Snapping to 0 within one step keeps the speed from changing sign and never settling.
    mSpeed = std::fabs(mSpeed) <= slow ? 0.0f : mSpeed - (mSpeed > 0 ? slow : -slow);
  } else {
    mSpeed = 0;
    // Has to be set before checkRotation, which does nothing without it.
    mOverflow = true;
    checkRotation();
  }
}
