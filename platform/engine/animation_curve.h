#pragma once
// Key-framed curves: keys with a time, a value and in/out tangents, evaluated
// with cubic Hermite interpolation between neighbouring keys and held at the
// first and last key outside their range. A key added by time and value gets
// smooth tangents, worked out again whenever a neighbour changes.
#include <cstddef>
#include <vector>

namespace engine {

enum class TangentMode { Free, Smooth };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  TangentMode tangentMode = TangentMode::Free;

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // 0 with no keys; the single key's value with one.
  float Evaluate(float time) const;

  // A key with smooth tangents. Returns its index, or -1 when a key already
  // sits at that time.
  int AddKey(float time, float value);
  // A key with the tangents it carries (smooth ones are worked out).
  int AddKey(const Keyframe& key);
  // Replaces key `index` (re-sorted); returns its new index, -1 when out of range.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  // Recomputes the tangents of key `index` as smooth ones.
  void SmoothTangents(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

 private:
  int Insert(const Keyframe& key);
  void RefreshSmooth(int index);

  std::vector<Keyframe> keys_;
};

}  // namespace engine
