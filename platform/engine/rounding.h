#pragma once
// Rounding to the nearest whole number by a named rule, for code whose rule
// matters. Beside Mathf (engine/math.h), whose Round and RoundToInt send
// halves to the even neighbour as RoundHalfToEven does.
#include <cmath>

namespace engine {

// Halves away from zero: 2.5 -> 3, -2.5 -> -3.
inline float RoundHalfAwayFromZero(float f) { return std::round(f); }
inline int RoundHalfAwayFromZeroToInt(float f) { return static_cast<int>(std::lround(f)); }

// Halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2; whatever the
// floating-point rounding mode.
inline float RoundHalfToEven(float f) {
  float away = std::round(f);
  // Only an exact half rounds differently, and its even neighbour is the other one.
  if (std::fabs(f - std::trunc(f)) == 0.5f && std::fmod(away, 2.0f) != 0) away -= std::copysign(1.0f, f);
  return away;
}
inline int RoundHalfToEvenToInt(float f) { return static_cast<int>(RoundHalfToEven(f)); }

}  // namespace engine
