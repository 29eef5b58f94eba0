/*
 * Makes clip records and keeps each clip's events sorted by time, whether added singly or as a
 * list.
 */
#include "engine/animation_clip.h"

#include <algorithm>

namespace engine {

AnimationClip* AnimationClip::Create(std::string name, float length, float frameRate, WrapMode wrapMode) {
  return Assets::Create<AnimationClip>(std::move(name), length, frameRate, wrapMode);
}

// A rate of 0 or less becomes 60 here, whereas set_frameRate keeps the former rate.
AnimationClip::AnimationClip(std::string name, float length, float frameRate, WrapMode wrapMode)
    : Asset(std::move(name)),
      length_(length < 0 ? 0 : length),
      frame_rate_(frameRate > 0 ? frameRate : 60.0f),
      wrap_mode_(wrapMode) {}

void AnimationClip::AddEvent(const AnimationEvent& event) {
  // Finds the place after equal times: into 0, 1, 1, 2 a new 1 goes at index 3. The search needs
  // events_ already sorted.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, event);
}

void AnimationClip::set_events(std::vector<AnimationEvent> events) {
  // Stable, since Animation::FireEvents passes simultaneous events by their index here.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  events_ = std::move(events);
}

}  // namespace engine
