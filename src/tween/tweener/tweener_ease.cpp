// The easing equations, single precision as the game computes them.
#include <cmath>

#include "tween/tweener/tweener_base.h"

namespace {

// Pi rounded to float, so the cosine of half of it is about -4e-8 and not 0.
constexpr float kEasePi = 3.1415927f;
constexpr float kBackS = 1.70158f;
// Must stay kBackS + 1: easeInBack at 1 is their difference, and only a difference of 1 ends the
// curve on its target.
constexpr float kBackS1 = 2.70158f;

// Joins two curves at half size, In below 0.5 and Out above. With the quad pair, 0.25 gives
// In(0.5) / 2 = 0.125 and 0.75 gives Out(0.5) / 2 + 0.5 = 0.875. Both halves meet at 0.5, provided
// that In ends at 1 and Out starts at 0.
template <float (*In)(float), float (*Out)(float)>
float InOut(float t) {
  return t <= 0.5f ? In(2 * t) / 2 : Out(2 * t - 1) / 2 + 0.5f;
}

// The same join with the halves swapped, so motion slows towards the middle: the quad pair gives
// 0.375 at 0.25 and 0.625 at 0.75. The parameters keep the order In, Out.
template <float (*In)(float), float (*Out)(float)>
float OutIn(float t) {
  return t <= 0.5f ? Out(2 * t) / 2 : In(2 * t - 1) / 2 + 0.5f;
}

}  // namespace

float TweenerBase::easeLinear(float t) { return t; }

float TweenerBase::easeInQuad(float t) { return t * t; }
// Equals 1 - (1 - t)^2, the In curve turned about its centre.
float TweenerBase::easeOutQuad(float t) { return t * (2 - t); }
float TweenerBase::easeInOutQuad(float t) { return InOut<easeInQuad, easeOutQuad>(t); }
float TweenerBase::easeOutInQuad(float t) { return OutIn<easeInQuad, easeOutQuad>(t); }

float TweenerBase::easeInCubic(float t) { return t * t * t; }
float TweenerBase::easeOutCubic(float t) {
  float u = t - 1;
  // u is negative or 0, and an odd power keeps its sign, hence + 1: at 0.25, -0.421875 + 1 =
  // 0.578125.
  return u * u * u + 1;
}
float TweenerBase::easeInOutCubic(float t) { return InOut<easeInCubic, easeOutCubic>(t); }
float TweenerBase::easeOutInCubic(float t) { return OutIn<easeInCubic, easeOutCubic>(t); }

float TweenerBase::easeInQuart(float t) { return t * t * t * t; }
float TweenerBase::easeOutQuart(float t) {
  float u = t - 1;
  // An even power loses the sign of u, so it is subtracted here: at 0.25, 1 - 0.31640625 =
  // 0.68359375.
  return 1 - u * u * u * u;
}
float TweenerBase::easeInOutQuart(float t) { return InOut<easeInQuart, easeOutQuart>(t); }
float TweenerBase::easeOutInQuart(float t) { return OutIn<easeInQuart, easeOutQuart>(t); }

float TweenerBase::easeInQuint(float t) { return t * t * t * t * t; }
float TweenerBase::easeOutQuint(float t) {
  float u = t - 1;
  return u * u * u * u * u + 1;
}
float TweenerBase::easeInOutQuint(float t) { return InOut<easeInQuint, easeOutQuint>(t); }
float TweenerBase::easeOutInQuint(float t) { return OutIn<easeInQuint, easeOutQuint>(t); }

float TweenerBase::easeInExpo(float t) {
  // The formula gives 2^-10, about 0.00098, at 0, which would make a tween jump at its start.
  if (t == 0) return 0;
  if (t == 1) return 1;
  return std::pow(2.0f, 10 * (t - 1));
}
float TweenerBase::easeOutExpo(float t) {
  if (t == 0) return 0;
  // Without this the curve would stop at 1 - 2^-10, just short of the target.
  if (t == 1) return 1;
  return 1 - std::pow(2.0f, -10 * t);
}
float TweenerBase::easeInOutExpo(float t) { return InOut<easeInExpo, easeOutExpo>(t); }
float TweenerBase::easeOutInExpo(float t) { return OutIn<easeInExpo, easeOutExpo>(t); }

// Needs t from -1 to 1; beyond that the root of a negative number gives NaN. The Out form likewise
// needs t from 0 to 2.
float TweenerBase::easeInCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float TweenerBase::easeOutCirc(float t) {
  float u = t - 1;
  return std::sqrt(1 - u * u);
}
float TweenerBase::easeInOutCirc(float t) { return InOut<easeInCirc, easeOutCirc>(t); }
float TweenerBase::easeOutInCirc(float t) { return OutIn<easeInCirc, easeOutCirc>(t); }

float TweenerBase::easeInSine(float t) { return 1 - std::cos(t * kEasePi / 2); }
float TweenerBase::easeOutSine(float t) { return std::sin(t * kEasePi / 2); }
// Equal to the InOut join of the two sine curves, since sin(x - pi / 2) is -cos(x), so one formula
// covers both halves.
float TweenerBase::easeInOutSine(float t) { return 0.5f - std::cos(t * kEasePi) / 2; }
float TweenerBase::easeOutInSine(float t) { return OutIn<easeInSine, easeOutSine>(t); }

// Period 0.3, phase a quarter of it, amplitude 1.
float TweenerBase::easeInElastic(float t) {
  // At 0 the formula would leave about -0.0005, so both ends are returned as they are.
  if (t == 0 || t == 1) return t;
  float a = t - 1;
  // Swings below 0 on the way: at 0.5 the power is 1/32 and the sine -0.5, which gives about
  // -0.0156.
  return std::pow(2.0f, 10 * a) * std::sin((0.075f - a) * 2 * kEasePi / 0.3f);
}
float TweenerBase::easeOutElastic(float t) {
  if (t == 0 || t == 1) return t;
  // Overshoots the target before it settles: at 0.5 the result is 1/32 * 0.5 + 1 = 1.015625.
  // Callers must accept values outside 0 to 1.
  return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * 2 * kEasePi / 0.3f) + 1;
}
float TweenerBase::easeInOutElastic(float t) { return InOut<easeInElastic, easeOutElastic>(t); }
float TweenerBase::easeOutInElastic(float t) { return OutIn<easeInElastic, easeOutElastic>(t); }

// Bounds and offsets are the single-precision quotients n / 2.75; every
// comparison is strict.
float TweenerBase::easeOutBounce(float t) {
  // The square of 2.75, so the first piece reaches 1 at 1 / 2.75. Neighbouring pieces meet at 1
  // there, as in 0.25 + 0.75.
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    // Lowest point of this arc, where the value dips to 0.75. At t = 0.5, u is about -0.045 and
    // the result about 0.7656.
    float u = t - 1.5f / 2.75f;
    return k * u * u + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    float u = t - 2.25f / 2.75f;
    return k * u * u + 0.9375f;
  }
  float u = t - 2.625f / 2.75f;
  return k * u * u + 0.984375f;
}
float TweenerBase::easeInBounce(float t) { return 1 - easeOutBounce(1 - t); }
float TweenerBase::easeInOutBounce(float t) { return InOut<easeInBounce, easeOutBounce>(t); }
float TweenerBase::easeOutInBounce(float t) { return OutIn<easeInBounce, easeOutBounce>(t); }

float TweenerBase::easeInBack(float t) { return t * t * (kBackS1 * t - kBackS); }
float TweenerBase::easeOutBack(float t) {
  float u = t - 1;
  return u * u * (kBackS1 * u + kBackS) + 1;
}
float TweenerBase::easeInOutBack(float t) { return InOut<easeInBack, easeOutBack>(t); }
float TweenerBase::easeOutInBack(float t) { return OutIn<easeInBack, easeOutBack>(t); }

// The code of the easing is the index, so the table must keep the order of the enumerators: four
// per family, as In, Out, InOut, OutIn. Code 3 gives easeInOutQuad.
TweenerBase::EaseDelegate TweenerBase::getEase(Ease e) {
  static constexpr EaseDelegate kTable[] = {
      &easeLinear,
      &easeInQuad, &easeOutQuad, &easeInOutQuad, &easeOutInQuad,
      &easeInCubic, &easeOutCubic, &easeInOutCubic, &easeOutInCubic,
      &easeInQuart, &easeOutQuart, &easeInOutQuart, &easeOutInQuart,
      &easeInQuint, &easeOutQuint, &easeInOutQuint, &easeOutInQuint,
      &easeInExpo, &easeOutExpo, &easeInOutExpo, &easeOutInExpo,
      &easeInCirc, &easeOutCirc, &easeInOutCirc, &easeOutInCirc,
      &easeInSine, &easeOutSine, &easeInOutSine, &easeOutInSine,
      &easeInElastic, &easeOutElastic, &easeInOutElastic, &easeOutInElastic,
      &easeInBounce, &easeOutBounce, &easeInOutBounce, &easeOutInBounce,
      &easeInBack, &easeOutBack, &easeInOutBack, &easeOutInBack,
  };
  int code = static_cast<int>(e);
  // Must follow the table's size. Code 0 also leaves here with the same function as entry 0, which
  // is there to keep the other indexes aligned.
  if (code < 1 || code > 40) return &easeLinear;
  return kTable[code];
}
