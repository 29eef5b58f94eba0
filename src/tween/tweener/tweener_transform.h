#pragma once
// Tweens of a transform: local position, scale and rotation, all three axes
// at once or one axis. Each starter finds or adds the kind's component on the
// object (so a new tween of a kind replaces the running one of that kind),
// reads the current value as `from` and returns the tweener.
#include "engine/math.h"
#include "tween/tweener/tweener_base.h"

namespace tween_detail {
float& Axis(engine::Vector3& v, int axis);
using Getter = engine::Vector3 (engine::Transform::*)() const;
using Setter = void (engine::Transform::*)(engine::Vector3);
}  // namespace tween_detail

// All three axes of one transform value.
template <class Derived, tween_detail::Getter Get, tween_detail::Setter Set>
class TweenerTransformV3 : public TweenerBase {
 public:
  engine::Vector3 from;
  engine::Vector3 to;

  static Derived* To(engine::GameObject* go, float duration, engine::Vector3 to) {
    Derived* t = Begin<Derived>(go, duration);
    t->from = (t->trans()->*Get)();
    t->to = to;
    return Launch(t, duration);
  }

  void onProgress(float p) override { (trans()->*Set)(from + (to - from) * p); }
};

// One axis of a transform value; the other axes are read back each frame, so
// tweens of different axes on one object combine.
template <class Derived, tween_detail::Getter Get, tween_detail::Setter Set, int A>
class TweenerTransformAxis : public TweenerBase {
 public:
  float from = 0;
  float to = 0;

  static Derived* To(engine::GameObject* go, float duration, float to) { return Start(go, duration, to, false); }
  static Derived* By(engine::GameObject* go, float duration, float by) { return Start(go, duration, by, true); }

  void onProgress(float p) override {
    engine::Vector3 v = (trans()->*Get)();
    tween_detail::Axis(v, A) = from + (to - from) * p;
    (trans()->*Set)(v);
  }

 private:
  static Derived* Start(engine::GameObject* go, float duration, float value, bool relative) {
    Derived* t = Begin<Derived>(go, duration);
    engine::Vector3 v = (t->trans()->*Get)();
    t->from = tween_detail::Axis(v, A);
    t->to = relative ? t->from + value : value;
    return Launch(t, duration);
  }
};

class TweenerPosition final
    : public TweenerTransformV3<TweenerPosition, &engine::Transform::localPosition,
                                &engine::Transform::set_localPosition> {
 public:
  static TweenerPosition* By(engine::GameObject* go, float duration, engine::Vector3 by);
  static TweenerPosition* From(engine::GameObject* go, float duration, engine::Vector3 from);
};

class TweenerPositionX final
    : public TweenerTransformAxis<TweenerPositionX, &engine::Transform::localPosition,
                                  &engine::Transform::set_localPosition, 0> {};
class TweenerPositionY final
    : public TweenerTransformAxis<TweenerPositionY, &engine::Transform::localPosition,
                                  &engine::Transform::set_localPosition, 1> {};
class TweenerPositionZ final
    : public TweenerTransformAxis<TweenerPositionZ, &engine::Transform::localPosition,
                                  &engine::Transform::set_localPosition, 2> {};

class TweenerScale final
    : public TweenerTransformV3<TweenerScale, &engine::Transform::localScale, &engine::Transform::set_localScale> {
 public:
  // Multiplies axis by axis: (2, 2, 1) doubles width and height.
  static TweenerScale* By(engine::GameObject* go, float duration, engine::Vector3 by);
};

// The axis kinds of scale add to the axis (By(2) adds 2).
class TweenerScaleX final
    : public TweenerTransformAxis<TweenerScaleX, &engine::Transform::localScale, &engine::Transform::set_localScale,
                                  0> {};
class TweenerScaleY final
    : public TweenerTransformAxis<TweenerScaleY, &engine::Transform::localScale, &engine::Transform::set_localScale,
                                  1> {};
class TweenerScaleZ final
    : public TweenerTransformAxis<TweenerScaleZ, &engine::Transform::localScale, &engine::Transform::set_localScale,
                                  2> {};

// Rotation from Euler angles the component keeps: angles are not wrapped, so
// a rotation by 720 turns twice, and later tweens continue from the angles it
// last wrote even if something else turned the object since.
class TweenerRotation final : public TweenerBase {
 public:
  engine::Vector3 from;
  engine::Vector3 to;
  engine::Vector3 mRotation;
  bool mInited = false;

  static TweenerRotation* To(engine::GameObject* go, float duration, engine::Vector3 to);
  static TweenerRotation* By(engine::GameObject* go, float duration, engine::Vector3 by);

  // Read from the transform on first use only.
  engine::Vector3 rotation();
  void set_rotation(engine::Vector3 euler);
  void onProgress(float p) override;
};

// One Euler angle of the object's TweenerRotation, which its starters restart
// (stopping a running rotation) and keep disabled as the keeper of the angles.
template <class Derived, int A>
class TweenerRotationAxis : public TweenerBase {
 public:
  float from = 0;
  float to = 0;
  engine::Ref<TweenerRotation> tr;

  static Derived* To(engine::GameObject* go, float duration, float to) { return Start(go, duration, to, false); }
  static Derived* By(engine::GameObject* go, float duration, float by) { return Start(go, duration, by, true); }

  void VisitRefs(engine::RefVisitor& v) override {
    TweenerBase::VisitRefs(v);
    v.Visit(tr);
  }

  void onProgress(float p) override {
    if (!tr) return;
    engine::Vector3 r = tr->rotation();
    tween_detail::Axis(r, A) = from + (to - from) * p;
    tr->set_rotation(r);
  }

 private:
  static Derived* Start(engine::GameObject* go, float duration, float value, bool relative) {
    TweenerRotation* keeper = TweenerRotation::By(go, 0, engine::Vector3::zero());
    Derived* t = Begin<Derived>(go, duration);
    t->tr = keeper;
    engine::Vector3 r = keeper->rotation();
    t->from = tween_detail::Axis(r, A);
    t->to = relative ? t->from + value : value;
    return Launch(t, duration);
  }
};

class TweenerRotationX final : public TweenerRotationAxis<TweenerRotationX, 0> {};
class TweenerRotationY final : public TweenerRotationAxis<TweenerRotationY, 1> {};
class TweenerRotationZ final : public TweenerRotationAxis<TweenerRotationZ, 2> {};
