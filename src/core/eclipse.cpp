/*
 * Computes points on an ellipse from its half-axes, rotation and centre, and shortens byte counts
 * to K or M texts. init keeps the sine and cosine of the rotation, which getPoint reuses for each
 * point.
 */
#include "core/eclipse.h"

#include <cmath>

#include "core/textutil/cs_number.h"

void Eclipse::init(float a, float b, float rotate, engine::Vector2 pos) {
  a_ = a;
  b_ = b;
  pos_ = pos;
  sin_ = std::sin(rotate * angle_to_radian);
  cos_ = std::cos(rotate * angle_to_radian);
}

engine::Vector2 Eclipse::getPoint(float angle) const {
  float t = angle * angle_to_radian;
  float x0 = a_ * std::cos(t);
  float y0 = b_ * std::sin(t);
  // The centre is added after the rotation, so it stays put: a = 2, rotated by 90 degrees, has its
  // angle 0 point at about pos + (0, 2).
  return engine::Vector2(x0 * cos_ - y0 * sin_, x0 * sin_ + y0 * cos_) + pos_;
}

float Eclipse::getPointY(float x) const {
  float u = (x - pos_.x) / a_;
  return pos_.y + b_ * std::sqrt(1 - u * u);
}

float Eclipse::getAngle(float x, float y) { return std::atan(x / y); }

std::string MemLog::compress(uint32_t num) {
  if (num < 1000) return std::to_string(num);
  if (num <= 10239) return textutil::FormatSingle(static_cast<float>(num) / 1024.0f, "F2") + "K";
  if (num <= 1048575) return textutil::FormatSingle(static_cast<float>(num) / 1024.0f, "F1") + "K";
  if (num <= 10485759) return textutil::FormatSingle(static_cast<float>(num) / 1048576.0f, "F2") + "M";
  // M is the largest unit: 2147483648 gives "2048.0M".
  return textutil::FormatSingle(static_cast<float>(num) / 1048576.0f, "F1") + "M";
}
