#pragma once
// How light a colour reads to the eye, and how far two colours stand apart: the relative
// luminance of sRGB channels and the contrast ratio of two luminances, (L1 + 0.05) / (L2 + 0.05),
// from 1 (the same) to 21 (black on white). The kit's choice of a text's ring, the screens'
// colour rules and the harness's contrast look all weigh colours by these, so that what one
// deems readable the others do too.
#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace engine {

// A text stands off what it is printed on at this contrast or more (large and bold game text:
// the kit rings a text below it, and the contrast look reports one).
inline constexpr double kLeastReadableContrast = 3.0;

// An sRGB channel (clamped to 0..1) as linear light.
inline double LinearChannel(float v) {
  const double s = std::clamp(static_cast<double>(v), 0.0, 1.0);
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// The relative luminance of a colour's red, green and blue (alpha left out), each channel made
// linear by `linear` (a caller that reads the same channels again and again may keep them).
template <class Linear>
double RelativeLuminance(const Color& c, Linear&& linear) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
inline double RelativeLuminance(const Color& c) { return RelativeLuminance(c, LinearChannel); }

// The contrast ratio of two relative luminances, in either order.
inline double ContrastOfLuminances(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }
inline double ContrastRatio(const Color& a, const Color& b) {
  return ContrastOfLuminances(RelativeLuminance(a), RelativeLuminance(b));
}

}  // namespace engine
