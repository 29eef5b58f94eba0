/*
 * Turns easing equations into engine curves. A code goes through GetEaseProgress to a function of
 * time, start, change and duration; that function is sampled over a unit span, and the finished
 * curve is kept in dic for later requests. Apart from Linear, the elastic pair and BounceEaseIn,
 * the single equations rescale TweenerBase's unit functions through Scaled. The EaseInOut and
 * EaseOutIn variants are put together by Halves from their family's two single equations.
 */
#include "tween/tweener/animation_curve_manager.h"

#include <cmath>

#include "tween/tweener/tweener_base.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

using Fn = AnimationCurveManager::animationCurve;

// Half the change in each half; the midpoint belongs to the second half.
template <Fn First, Fn Second>
float Halves(float t, float b, float c, float d) {
  // Each half runs at double speed over the full d. With b = 0, c = 1, d = 1, t = 0.25 calls First
  // at 0.5 with change 0.5, and t = 0.75 calls Second at 0.5, starting from 0.5. At t = d the
  // second time is exactly d, which the elastic end test relies on.
  if (t < d / 2) return First(t * 2, b, c / 2, d);
  return Second(t * 2 - d, b + c / 2, c / 2, d);
}

// The unit equations of the game's tweener, scaled onto b .. b + c over d.
template <float (*Unit)(float)>
float Scaled(float t, float b, float c, float d) {
  // Unit receives the elapsed fraction unclamped, so t beyond d passes a value above 1. d must not
  // be 0.
  return b + c * Unit(t / d);
}

}  // namespace

// c is the change, not the end value: t = 5, b = 10, c = 20, d = 10 gives 100 / 10 + 10 = 20,
// halfway to 30.
float AnimationCurveManager::Linear(float t, float b, float c, float d) { return c * t / d + b; }

float AnimationCurveManager::QuadEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutQuad>(t, b, c, d);
}
float AnimationCurveManager::QuadEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInQuad>(t, b, c, d);
}
// The order of the template arguments is the order in time: EaseIn shapes the first half here, and
// EaseOutIn swaps the two. The other families follow the same pattern.
float AnimationCurveManager::QuadEaseInOut(float t, float b, float c, float d) {
  return Halves<QuadEaseIn, QuadEaseOut>(t, b, c, d);
}
float AnimationCurveManager::QuadEaseOutIn(float t, float b, float c, float d) {
  return Halves<QuadEaseOut, QuadEaseIn>(t, b, c, d);
}

float AnimationCurveManager::ExpoEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutExpo>(t, b, c, d);
}
float AnimationCurveManager::ExpoEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInExpo>(t, b, c, d);
}
float AnimationCurveManager::ExpoEaseInOut(float t, float b, float c, float d) {
  return Halves<ExpoEaseIn, ExpoEaseOut>(t, b, c, d);
}
float AnimationCurveManager::ExpoEaseOutIn(float t, float b, float c, float d) {
  return Halves<ExpoEaseOut, ExpoEaseIn>(t, b, c, d);
}

float AnimationCurveManager::CubicEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutCubic>(t, b, c, d);
}
float AnimationCurveManager::CubicEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInCubic>(t, b, c, d);
}
float AnimationCurveManager::CubicEaseInOut(float t, float b, float c, float d) {
  return Halves<CubicEaseIn, CubicEaseOut>(t, b, c, d);
}
float AnimationCurveManager::CubicEaseOutIn(float t, float b, float c, float d) {
  return Halves<CubicEaseOut, CubicEaseIn>(t, b, c, d);
}

float AnimationCurveManager::QuartEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutQuart>(t, b, c, d);
}
float AnimationCurveManager::QuartEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInQuart>(t, b, c, d);
}
float AnimationCurveManager::QuartEaseInOut(float t, float b, float c, float d) {
  return Halves<QuartEaseIn, QuartEaseOut>(t, b, c, d);
}
float AnimationCurveManager::QuartEaseOutIn(float t, float b, float c, float d) {
  return Halves<QuartEaseOut, QuartEaseIn>(t, b, c, d);
}

float AnimationCurveManager::QuintEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutQuint>(t, b, c, d);
}
float AnimationCurveManager::QuintEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInQuint>(t, b, c, d);
}
float AnimationCurveManager::QuintEaseInOut(float t, float b, float c, float d) {
  return Halves<QuintEaseIn, QuintEaseOut>(t, b, c, d);
}
float AnimationCurveManager::QuintEaseOutIn(float t, float b, float c, float d) {
  return Halves<QuintEaseOut, QuintEaseIn>(t, b, c, d);
}

float AnimationCurveManager::CircEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutCirc>(t, b, c, d);
}
float AnimationCurveManager::CircEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInCirc>(t, b, c, d);
}
float AnimationCurveManager::CircEaseInOut(float t, float b, float c, float d) {
  return Halves<CircEaseIn, CircEaseOut>(t, b, c, d);
}
float AnimationCurveManager::CircEaseOutIn(float t, float b, float c, float d) {
  return Halves<CircEaseOut, CircEaseIn>(t, b, c, d);
}

float AnimationCurveManager::SineEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutSine>(t, b, c, d);
}
float AnimationCurveManager::SineEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInSine>(t, b, c, d);
}
float AnimationCurveManager::SineEaseInOut(float t, float b, float c, float d) {
  return Halves<SineEaseIn, SineEaseOut>(t, b, c, d);
}
float AnimationCurveManager::SineEaseOutIn(float t, float b, float c, float d) {
  return Halves<SineEaseOut, SineEaseIn>(t, b, c, d);
}

// Period 0.3 d, shifted by a quarter of it.
float AnimationCurveManager::ElasticEaseOut(float t, float b, float c, float d) {
  // Without this the curve would miss its end: at t = d the sine is 0.5 and the power 1/1024,
  // leaving the value about 0.0005 c too high.
  if (t == d) return b + c;
  float p = d * 0.3f;
  float s = p / 4;
  // At t = 0 the quarter-period shift makes the sine -1, which cancels + c, so the curve starts at
  // b.
  return c * std::pow(2.0f, -10 * t / d) * std::sin((t - s) * kTwoPi / p) + c + b;
}
float AnimationCurveManager::ElasticEaseIn(float t, float b, float c, float d) {
  // The formula comes to b + c here as well; returning early keeps rounding in the sine out of the
  // end value.
  if (t == d) return b + c;
  float p = d * 0.3f;
  float s = p / 4;
  // u runs from -1 to 0, so the power grows from 1/1024 to 1 and the swings widen towards the end.
  // At t = 0 the result lies about 0.0005 c below b, not exactly on it.
  float u = t / d - 1;
  return -(c * std::pow(2.0f, 10 * u) * std::sin((u * d - s) * kTwoPi / p)) + b;
}
float AnimationCurveManager::ElasticEaseInOut(float t, float b, float c, float d) {
  return Halves<ElasticEaseIn, ElasticEaseOut>(t, b, c, d);
}
float AnimationCurveManager::ElasticEaseOutIn(float t, float b, float c, float d) {
  return Halves<ElasticEaseOut, ElasticEaseIn>(t, b, c, d);
}

float AnimationCurveManager::BounceEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutBounce>(t, b, c, d);
}
float AnimationCurveManager::BounceEaseIn(float t, float b, float c, float d) {
  // EaseOut played backwards and flipped: for d = 1, t = 0.25 gives c minus EaseOut at 0.75. The
  // inner call starts from 0 because a start passed there would be subtracted and cancel the b
  // added at the end.
  return c - BounceEaseOut(d - t, 0, c, d) + b;
}
float AnimationCurveManager::BounceEaseInOut(float t, float b, float c, float d) {
  return Halves<BounceEaseIn, BounceEaseOut>(t, b, c, d);
}
float AnimationCurveManager::BounceEaseOutIn(float t, float b, float c, float d) {
  return Halves<BounceEaseOut, BounceEaseIn>(t, b, c, d);
}

float AnimationCurveManager::BackEaseOut(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeOutBack>(t, b, c, d);
}
float AnimationCurveManager::BackEaseIn(float t, float b, float c, float d) {
  return Scaled<&TweenerBase::easeInBack>(t, b, c, d);
}
float AnimationCurveManager::BackEaseInOut(float t, float b, float c, float d) {
  return Halves<BackEaseIn, BackEaseOut>(t, b, c, d);
}
float AnimationCurveManager::BackEaseOutIn(float t, float b, float c, float d) {
  return Halves<BackEaseOut, BackEaseIn>(t, b, c, d);
}

// The code indexes the table directly, so the rows must keep the order of the Method enumerators.
// ExpoEaseInOut, for example, is 1 + 4 * 1 + 2 = 7, the eighth entry.
AnimationCurveManager::animationCurve AnimationCurveManager::GetEaseProgress(Method ease_type) {
  static constexpr animationCurve kTable[] = {
      &Linear,
      &QuadEaseOut, &QuadEaseIn, &QuadEaseInOut, &QuadEaseOutIn,
      &ExpoEaseOut, &ExpoEaseIn, &ExpoEaseInOut, &ExpoEaseOutIn,
      &CubicEaseOut, &CubicEaseIn, &CubicEaseInOut, &CubicEaseOutIn,
      &QuartEaseOut, &QuartEaseIn, &QuartEaseInOut, &QuartEaseOutIn,
      &QuintEaseOut, &QuintEaseIn, &QuintEaseInOut, &QuintEaseOutIn,
      &CircEaseOut, &CircEaseIn, &CircEaseInOut, &CircEaseOutIn,
      &SineEaseOut, &SineEaseIn, &SineEaseInOut, &SineEaseOutIn,
      &ElasticEaseOut, &ElasticEaseIn, &ElasticEaseInOut, &ElasticEaseOutIn,
      &BounceEaseOut, &BounceEaseIn, &BounceEaseInOut, &BounceEaseOutIn,
      &BackEaseOut, &BackEaseIn, &BackEaseInOut, &BackEaseOutIn,
  };
  int code = static_cast<int>(ease_type);
  // The upper bound is the table's last index and has to move with it when entries are added or
  // removed.
  if (code < 1 || code > 40) return &Linear;
  return kTable[code];
}

engine::AnimationCurve AnimationCurveManager::GetAnimationCurve(animationCurve methodFunc) {
  engine::AnimationCurve curve;
  // Counting in whole steps makes the last time exactly 30 / 30 = 1, so the elastic functions hit
  // their t == d case and the final key is exact.
  for (int i = 0; i <= 30; ++i) {
    float t = static_cast<float>(i) / 30.0f;
    // Start 0, change 1 and duration 1 give a curve independent of any real range or length, which
    // the user of the curve applies.
    curve.AddKey(t, methodFunc(t, 0, 1, 1));
  }
  return curve;
}

// Each code is sampled once. A code outside the table gets an entry of its own holding the Linear
// shape. Lookup and insertion take no lock, so calls from several threads need outside ordering.
const engine::AnimationCurve& AnimationCurveManager::GetAnimationCurve(Method method) {
  auto it = dic.find(method);
  if (it == dic.end())
    it = dic.emplace(method, std::make_unique<engine::AnimationCurve>(GetAnimationCurve(GetEaseProgress(method))))
             .first;
  // The curve sits behind a unique_ptr and entries are never replaced or erased here, so the
  // reference stays valid as dic grows.
  return *it->second;
}
