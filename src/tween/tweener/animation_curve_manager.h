#pragma once
// Engine curves shaped like the classic easing equations, for the UI kit's
// tweens: 31 keys sampled from an easing function, one cached curve per code
// for the life of the program. Its codes are its own, in another order than
// the tweener's eases.
#include <cstdint>
#include <map>
#include <memory>

#include "core/singleton.h"
#include "engine/animation_curve.h"

class AnimationCurveManager : public Singleton<AnimationCurveManager> {
 public:
  // 1 + 4 * family + variant; families Quad, Expo, Cubic, Quart, Quint,
  // Circ, Sine, Elastic, Bounce, Back; variants EaseOut, EaseIn, EaseInOut, EaseOutIn.
  enum class Method : int32_t {
    Linear = 0,
    QuadEaseOut, QuadEaseIn, QuadEaseInOut, QuadEaseOutIn,
    ExpoEaseOut, ExpoEaseIn, ExpoEaseInOut, ExpoEaseOutIn,
    CubicEaseOut, CubicEaseIn, CubicEaseInOut, CubicEaseOutIn,
    QuartEaseOut, QuartEaseIn, QuartEaseInOut, QuartEaseOutIn,
    QuintEaseOut, QuintEaseIn, QuintEaseInOut, QuintEaseOutIn,
    CircEaseOut, CircEaseIn, CircEaseInOut, CircEaseOutIn,
    SineEaseOut, SineEaseIn, SineEaseInOut, SineEaseOutIn,
    ElasticEaseOut, ElasticEaseIn, ElasticEaseInOut, ElasticEaseOutIn,
    BounceEaseOut, BounceEaseIn, BounceEaseInOut, BounceEaseOutIn,
    BackEaseOut, BackEaseIn, BackEaseInOut, BackEaseOutIn,
  };
  // (currentTime, startValue, finalvalue as the change, duration) -> value.
  using animationCurve = float (*)(float t, float b, float c, float d);

  // The shared curve of a code, built on first request; callers must not change it.
  const engine::AnimationCurve& GetAnimationCurve(Method method);
  // Codes outside 1..40 give Linear.
  static animationCurve GetEaseProgress(Method ease_type);
  static engine::AnimationCurve GetAnimationCurve(animationCurve methodFunc);

  static float Linear(float t, float b, float c, float d);
  static float QuadEaseOut(float t, float b, float c, float d);
  static float QuadEaseIn(float t, float b, float c, float d);
  static float QuadEaseInOut(float t, float b, float c, float d);
  static float QuadEaseOutIn(float t, float b, float c, float d);
  static float ExpoEaseOut(float t, float b, float c, float d);
  static float ExpoEaseIn(float t, float b, float c, float d);
  static float ExpoEaseInOut(float t, float b, float c, float d);
  static float ExpoEaseOutIn(float t, float b, float c, float d);
  static float CubicEaseOut(float t, float b, float c, float d);
  static float CubicEaseIn(float t, float b, float c, float d);
  static float CubicEaseInOut(float t, float b, float c, float d);
  static float CubicEaseOutIn(float t, float b, float c, float d);
  static float QuartEaseOut(float t, float b, float c, float d);
  static float QuartEaseIn(float t, float b, float c, float d);
  static float QuartEaseInOut(float t, float b, float c, float d);
  static float QuartEaseOutIn(float t, float b, float c, float d);
  static float QuintEaseOut(float t, float b, float c, float d);
  static float QuintEaseIn(float t, float b, float c, float d);
  static float QuintEaseInOut(float t, float b, float c, float d);
  static float QuintEaseOutIn(float t, float b, float c, float d);
  static float CircEaseOut(float t, float b, float c, float d);
  static float CircEaseIn(float t, float b, float c, float d);
  static float CircEaseInOut(float t, float b, float c, float d);
  static float CircEaseOutIn(float t, float b, float c, float d);
  static float SineEaseOut(float t, float b, float c, float d);
  static float SineEaseIn(float t, float b, float c, float d);
  static float SineEaseInOut(float t, float b, float c, float d);
  static float SineEaseOutIn(float t, float b, float c, float d);
  static float ElasticEaseOut(float t, float b, float c, float d);
  static float ElasticEaseIn(float t, float b, float c, float d);
  static float ElasticEaseInOut(float t, float b, float c, float d);
  static float ElasticEaseOutIn(float t, float b, float c, float d);
  static float BounceEaseOut(float t, float b, float c, float d);
  static float BounceEaseIn(float t, float b, float c, float d);
  static float BounceEaseInOut(float t, float b, float c, float d);
  static float BounceEaseOutIn(float t, float b, float c, float d);
  static float BackEaseOut(float t, float b, float c, float d);
  static float BackEaseIn(float t, float b, float c, float d);
  static float BackEaseInOut(float t, float b, float c, float d);
  static float BackEaseOutIn(float t, float b, float c, float d);

 private:
  std::map<Method, std::unique_ptr<engine::AnimationCurve>> dic;
};
