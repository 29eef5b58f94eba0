#pragma once
// Points on a rotated ellipse, for elliptic tweens and orbiting icons.
#include <cstdint>
#include <string>

#include "engine/math.h"

class Eclipse {
 public:
  static constexpr float angle_to_radian = 0.017453292f;

  Eclipse(float a, float b, float rotate) { init(a, b, rotate, engine::Vector2(0, 0)); }
  Eclipse(float a, float b, float rotate, engine::Vector2 pos) { init(a, b, rotate, pos); }
  void init(float a, float b, float rotate, engine::Vector2 pos);

  // The point at `angle` degrees on the rotated ellipse.
  engine::Vector2 getPoint(float angle) const;
  // The upper y of the unrotated ellipse at x (NaN outside it).
  float getPointY(float x) const;
  // atan(x / y) in radians.
  static float getAngle(float x, float y);

 private:
  float a_ = 0, b_ = 0;
  engine::Vector2 pos_;
  float sin_ = 0, cos_ = 1;
};

// A memory logger; logging does nothing in this build, only the byte-count
// text is of use.
class MemLog {
 public:
  static void d() {}
  static void d(const char*) {}
  static void w() {}
  static void w(const char*) {}
  static void e() {}
  static void e(const char*) {}
  static void l(int, const char*) {}
  // 999 -> "999", 1000 -> "0.98K", 10240 -> "10.0K", 1048576 -> "1.00M".
  static std::string compress(uint32_t num);
};
