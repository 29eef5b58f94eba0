/*
 * Builds keyframed curves and samples them with cubic Hermite segments. The constructor and AddKey
 * both keep the keys sorted by time, and Evaluate depends on that order for its clamping and its
 * binary search.
 */
#include "uikit/animation_curve.h"

#include <algorithm>

namespace uikit {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

int AnimationCurve::AddKey(Keyframe key) {
  // A key whose time is already present goes after the existing ones.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two clamps above leave a time strictly between the first and last key, so hi is never
  // begin or end and hi - 1 exists.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float t = (time - a.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  // Tangents are slopes per unit of time, hence the factor dt. EaseInOut(0, 0, 1, 10) at 0.25 has
  // h01 = 0.15625 and gives 1.5625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace uikit
