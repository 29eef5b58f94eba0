#include "battle_view/tween_bezier_effect.h"

#include "engine/game_object.h"

TweenBezierEffect* TweenBezierEffect::Begin(engine::GameObject* go, float duration, engine::Vector3 from,
                                            engine::Vector3 to) {
  if (duration <= 0) {
    // Nothing to fly: the object lands at once and goes, as at the end of a flight.
    go->transform()->set_localPosition(to);
    engine::Object::Destroy(go);
    return nullptr;
  }
  auto* tween = uikit::UITweener::Begin<TweenBezierEffect>(go, duration);
  tween->mFrom = from;
  tween->mTo = to;
  // A new flight builds a new curve: the old one would replay the previous path.
  tween->mCurveDity = true;
  return tween;
}

TweenBezierEffect* TweenBezierEffect::Begin(engine::GameObject* go, engine::Vector3 from, engine::Vector3 to) {
  auto* existing = go->GetComponent<TweenBezierEffect>();
  if (existing == nullptr) return nullptr;
  return Begin(go, existing->duration, from, to);
}

void TweenBezierEffect::OnUpdate(float factor, bool isFinished) {
  if (!mHasCurve || mCurveDity) {
    mBezier = Bezier(mFrom, mCurvePos1, mCurvePos2, mTo);
    mHasCurve = true;
    mCurveDity = false;
  }
  cachedTransform()->set_localPosition(mBezier.getPointAt(factor));
  if (isFinished) engine::Object::Destroy(gameObject());
}
