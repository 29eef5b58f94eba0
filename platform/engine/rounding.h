#pragma once
// Rounding to the nearest whole number by a named rule, one place per rule, in
// single and double precision. Mathf::Round and Mathf::RoundToInt (engine/math.h)
// are RoundHalfToEven; the text helpers (core/textutil/cs_number.h) forward here.
#include <cmath>
#include <concepts>

namespace engine {

// Halves away from zero: 2.5 -> 3, -2.5 -> -3.
template <std::floating_point T>
inline T RoundHalfAwayFromZero(T f) {
  return std::round(f);
}
template <std::floating_point T>
inline int RoundHalfAwayFromZeroToInt(T f) {
  return static_cast<int>(std::lround(f));
}
template <std::floating_point T>
inline long long RoundHalfAwayFromZeroToLong(T f) {
  return std::llround(f);
}

// Halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2; whatever the
// floating-point rounding mode.
template <std::floating_point T>
inline T RoundHalfToEven(T f) {
  T away = std::round(f);
  // Only an exact half rounds differently, and its even neighbour is the other one.
  if (std::fabs(f - std::trunc(f)) == T(0.5) && std::fmod(away, T(2)) != 0) away -= std::copysign(T(1), f);
  return away;
}
template <std::floating_point T>
inline int RoundHalfToEvenToInt(T f) {
  return static_cast<int>(RoundHalfToEven(f));
}
template <std::floating_point T>
inline long long RoundHalfToEvenToLong(T f) {
  return static_cast<long long>(RoundHalfToEven(f));
}

}  // namespace engine
