#pragma once
// A one-shot flying effect: moves its object's local position along a cubic
// Bezier curve from a start to an end point through two control points, and
// destroys the object when the tween finishes.
#include "engine/math.h"
#include "tween/tweener/bezier.h"
#include "uikit/ui_tweener.h"

class TweenBezierEffect : public uikit::UITweener {
 public:
  static TweenBezierEffect* Begin(engine::GameObject* go, float duration, engine::Vector3 from, engine::Vector3 to);
  // With the duration of the component already on the object (null when there is none).
  static TweenBezierEffect* Begin(engine::GameObject* go, engine::Vector3 from, engine::Vector3 to);

  void set_CurvePos1(engine::Vector3 p) {
    mCurvePos1 = p;
    mCurveDity = true;
  }
  void set_CurvePos2(engine::Vector3 p) {
    mCurvePos2 = p;
    mCurveDity = true;
  }
  engine::Transform* cachedTransform() const { return gameObject()->transform(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::Vector3 mFrom{}, mTo{}, mCurvePos1{}, mCurvePos2{};
  bool mCurveDity = false;
  bool mHasCurve = false;
  Bezier mBezier;
};
