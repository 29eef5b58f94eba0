#pragma once
// A 3D palace scene turned about its vertical axis by a finger: freely with a
// damped swing after a slide (Loop), or within limits with a rubber band
// beyond them, inertia after a slide and an eased return (Half).
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class Palace3D : public engine::Behaviour {
 public:
  enum class Version : int32_t { Loop = 0, Half = 1 };

  engine::Ref<engine::GameObject> _camera, _scene;
  float _dragAngle = 90;
  Version _version = Version::Loop;
  float _dampFactor = 5;
  float _acceleration = 10;
  float _minRotation = -90;
  float _maxRotation = 90;
  float _overflowAngle = 30;

  Version ActiveVersion() const { return mActiveVersion; }
  void set_ActiveVersion(Version v);
  void dampClear();

  // Loop.
  void onDrag(engine::Vector2 delta);
  void SetRotate(float num);
  void onSlide(engine::Vector2 speed);
  void onPress(bool isPress);
  // Half: whether `rot` is within the limits; the shown angle follows the rubber band.
  bool setRotation(float rot);
  void onColliderPress(bool isPress);
  void onColliderDrag(engine::Vector2 delta);
  void onColliderSlide(engine::Vector2 speed);
  void checkRotation();

  float shownAngle() const { return mShown; }
  float dragFactor() const { return mDragFactor; }
  bool swinging() const { return mDampStart; }
  float speed() const { return mSpeed; }
  bool overflow() const { return mOverflow; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply(float angle);
  bool mDampStart = false;
  float mSlideTime = 0;
  float mSlideDistance = 0;
  float mSpeed = 0;
  bool mOverflow = false;
  float mCurrentRotation = 0;
  float mCurTargetRotation = 0;
  float mDragFactor = 0;
  float mScreenFactor = 0;
  float mShown = 0;
  Version mActiveVersion = Version::Half;
};
