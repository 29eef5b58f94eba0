/*
 * Sets up the two ends of position, scale and rotation tweens. Begin supplies the component, the
 * current value is read from it, and Launch starts the run last, once both ends are set. Rotation
 * keeps its own angles, so later runs continue from these and not from the transform.
 */
#include "tween/tweener/tweener_transform.h"

// Refers into v, so writes change the caller's vector; an axis other than 0 or 1 means z.
float& tween_detail::Axis(engine::Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

TweenerPosition* TweenerPosition::By(engine::GameObject* go, float duration, engine::Vector3 by) {
  TweenerPosition* t = Begin<TweenerPosition>(go, duration);
  t->from = t->trans()->localPosition();
  t->to = t->from + by;
  return Launch(t, duration);
}

TweenerPosition* TweenerPosition::From(engine::GameObject* go, float duration, engine::Vector3 from) {
  TweenerPosition* t = Begin<TweenerPosition>(go, duration);
  t->from = from;
  t->to = t->trans()->localPosition();
  return Launch(t, duration);
}

TweenerScale* TweenerScale::By(engine::GameObject* go, float duration, engine::Vector3 by) {
  TweenerScale* t = Begin<TweenerScale>(go, duration);
  t->from = t->trans()->localScale();
  t->to = engine::Vector3::Scale(t->from, by);
  return Launch(t, duration);
}

TweenerRotation* TweenerRotation::To(engine::GameObject* go, float duration, engine::Vector3 to) {
  TweenerRotation* t = Begin<TweenerRotation>(go, duration);
  t->from = t->rotation();
  t->to = to;
  return Launch(t, duration);
}

TweenerRotation* TweenerRotation::By(engine::GameObject* go, float duration, engine::Vector3 by) {
  TweenerRotation* t = Begin<TweenerRotation>(go, duration);
  t->from = t->rotation();
  t->to = t->from + by;
  return Launch(t, duration);
}

engine::Vector3 TweenerRotation::rotation() {
  // Reads the transform once; later changes made to it directly are not seen.
  if (!mInited) {
    mRotation = trans()->localEulerAngles();
    mInited = true;
  }
  return mRotation;
}

void TweenerRotation::set_rotation(engine::Vector3 euler) {
  // Stored unwrapped, since a quaternion cannot tell 710 degrees from 350.
  mRotation = euler;
  mInited = true;
  trans()->set_localRotation(engine::Quaternion::Euler(euler));
}

void TweenerRotation::onProgress(float p) { set_rotation(from + (to - from) * p); }
