#pragma once
// Keyframed curves with Hermite interpolation between keys, as the engine's
// curves evaluate them; the kit's tweens shape their factor with one.
#include <vector>

namespace uikit {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Held at the first and last key outside their range; 0 with no keys.
  float Evaluate(float time) const;
  int AddKey(Keyframe key);  // kept in time order; returns its index
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace uikit
