#pragma once
// A colour of four bytes, as meshes and pixel arrays hold them.
#include <cmath>
#include <cstdint>

#include "engine/math.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Channels clamped to 0..1, then rounded to the nearest byte.
  static Color32 FromColor(Color c) {
    // Halves away from zero, as lround, without its call: blits convert every pixel.
    auto byte = [](float v) {
      const float scaled = Mathf::Clamp01(v) * 255.0f;
      if (!(scaled > 0)) return uint8_t{0};  // and NaN
      const int whole = static_cast<int>(scaled);
      return static_cast<uint8_t>(scaled - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  }
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
  friend constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

}  // namespace engine
