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
    // Halves away from zero, as lround does, without its call: in double the
    // half is added exactly, so truncating rounds the same. Not a number is 0.
    auto byte = [](float v) {
      const float scaled = Mathf::Clamp01(v) * 255.0f;
      if (std::isnan(scaled)) return uint8_t{0};
      return static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  }
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
  friend constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

}  // namespace engine
