#pragma once
// Animation clip records: length, frame rate, wrap mode and the events that
// call a named method on the animated object when playback passes their time.
// Poses are not kept: what the game reads back is timing.
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/game_object.h"

namespace engine {

// The engine's values: Once and Clamp are the same mode.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  Ref<Object> objectReferenceParameter;
  SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;
};

class AnimationClip final : public Asset {
 public:
  static AnimationClip* Create(std::string name, float length, float frameRate = 60.0f,
                               WrapMode wrapMode = WrapMode::Default);

  AnimationClip(std::string name, float length, float frameRate = 60.0f, WrapMode wrapMode = WrapMode::Default);
  AnimationClip(const AnimationClip&) = default;

  float length() const { return length_; }
  void set_length(float seconds) { length_ = seconds < 0 ? 0 : seconds; }
  float frameRate() const { return frame_rate_; }
  void set_frameRate(float fps) { frame_rate_ = fps > 0 ? fps : frame_rate_; }
  WrapMode wrapMode() const { return wrap_mode_; }
  void set_wrapMode(WrapMode mode) { wrap_mode_ = mode; }
  bool legacy() const { return true; }

  // Kept in time order; events at the same time keep the order they were added in.
  void AddEvent(const AnimationEvent& event);
  const std::vector<AnimationEvent>& events() const { return events_; }
  void set_events(std::vector<AnimationEvent> events);

 private:
  float length_;
  float frame_rate_;
  WrapMode wrap_mode_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
