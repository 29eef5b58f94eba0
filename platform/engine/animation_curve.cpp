/*
 * Keeps keys sorted by time and evaluates between them, so a lookup can be a binary search. The
 * public edits go through set_keys, Insert or RemoveKey, and each one refreshes the smooth
 * tangents it may have changed. Evaluate then only reads the stored tangents and never works one
 * out.
 */
#include "engine/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Stable, so keys that share a time stay in the order given. Tangents are refreshed only after
  // the sort, because each one reads the neighbours on both sides.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
  for (int i = 0; i < length(); ++i) RefreshSmooth(i);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Two equal times would divide by zero, so that case takes a flat slope.
  float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe(timeStart, value, 0, 0), Keyframe(timeEnd, value, 0, 0)});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key strictly later than `time`. A time exactly on a key therefore starts a new
  // span with s = 0 and gives that key's own value.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  float span = k1.time - k0.time;
  if (span <= 0) return k1.value;
  // An infinite tangent makes a step: the value holds until the next key.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  // The step case has to be gone by here: at s = 0 an infinite tangent times a zero weight would
  // give NaN.
  float s = (time - k0.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  // Tangents are slopes per unit of time, while s runs from 0 to 1, so they are scaled by the
  // span. Linear(1, 2, 3, 6) at time 2 has slope 2 and span 2, so both become 4, cancel at s = 0.5
  // and leave 1 + 3 = 4.
  float m0 = k0.outTangent * span;
  float m1 = k1.inTangent * span;
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
         (s3 - s2) * m1;
}

int AnimationCurve::Insert(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  auto placed = keys_.insert(it, key);
  int index = static_cast<int>(placed - keys_.begin());
  // The new key and both neighbours; RefreshSmooth ignores an index past either end.
  for (int i = index - 1; i <= index + 1; ++i) RefreshSmooth(i);
  return index;
}

int AnimationCurve::AddKey(float time, float value) {
  Keyframe key(time, value);
  key.tangentMode = TangentMode::Smooth;
  return Insert(key);
}

int AnimationCurve::AddKey(const Keyframe& key) { return Insert(key); }

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  RemoveKey(index);
  int at = Insert(key);
  return at;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
  // After the erase, the removed key's old neighbours sit at index - 1 and index.
  RefreshSmooth(index - 1);
  RefreshSmooth(index);
}

void AnimationCurve::SmoothTangents(int index) {
  if (index < 0 || index >= length()) return;
  keys_[static_cast<size_t>(index)].tangentMode = TangentMode::Smooth;
  RefreshSmooth(index);
}

// Smooth tangents: the slope through both neighbours, weighted by their
// distance in time; an end key takes the slope towards its one neighbour.
void AnimationCurve::RefreshSmooth(int index) {
  if (index < 0 || index >= length()) return;
  Keyframe& k = keys_[static_cast<size_t>(index)];
  // Free keys keep the tangents they carry, so callers may pass any index without checking the
  // mode.
  if (k.tangentMode != TangentMode::Smooth) return;
  float slope = 0;
  bool has_prev = index > 0;
  bool has_next = index + 1 < length();
  if (has_prev && has_next) {
    const Keyframe& p = keys_[static_cast<size_t>(index - 1)];
    const Keyframe& n = keys_[static_cast<size_t>(index + 1)];
    float dp = k.time - p.time;
    float dn = n.time - k.time;
    float sp = (k.value - p.value) / dp;
    float sn = (n.value - k.value) / dn;
    // Each slope is weighted by the other side's distance, so the nearer neighbour counts more: dp
    // = 1, dn = 3, sp = 2, sn = 6 gives (6 + 6) / 4 = 3.
    slope = (sp * dn + sn * dp) / (dp + dn);
  } else if (has_prev) {
    const Keyframe& p = keys_[static_cast<size_t>(index - 1)];
    slope = (k.value - p.value) / (k.time - p.time);
  } else if (has_next) {
    const Keyframe& n = keys_[static_cast<size_t>(index + 1)];
    slope = (n.value - k.value) / (n.time - k.time);
  }
  k.inTangent = slope;
  k.outTangent = slope;
}

}  // namespace engine
