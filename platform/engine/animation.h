#pragma once
// The engine's legacy animation component: named clips with one playback
// state each, played, queued and stopped by name. Each frame, at the player's
// animation phase (after coroutines, before LateUpdate), every enabled
// Animation on an active object advances its playing states by the scaled
// frame time and calls the events its clips pass, by name, on the object's
// behaviours. Poses are not computed: timing, events and isPlaying are what
// the game reads back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/behaviour.h"

namespace engine {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  // Enabled means playing.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  float time() const { return static_cast<float>(time_); }
  void set_time(float seconds);
  float length() const;
  float normalizedTime() const;
  void set_normalizedTime(float t);
  float speed() const { return speed_; }
  void set_speed(float speed) { speed_ = speed; }
  WrapMode wrapMode() const { return wrap_mode_; }
  void set_wrapMode(WrapMode mode) { wrap_mode_ = mode; }
  float weight() const { return weight_; }
  void set_weight(float w) { weight_ = w; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  AnimationState(std::string name, AnimationClip* clip, WrapMode mode);

 private:
  friend class Animation;
  void Restart();  // playback's own changes that events must not run past

  std::string name_;
  Ref<AnimationClip> clip_;
  double time_ = 0;  // kept in double so that long plays stay exact
  float speed_ = 1;
  float weight_ = 1;
  int layer_ = 0;
  WrapMode wrap_mode_;
  bool enabled_ = false;
  bool from_inclusive_ = true;  // events at the start time fire on the next step
  uint64_t generation_ = 0;     // bumped by stops and time changes
  bool queued_clone_ = false;
  bool waiting_ = false;        // queued, waiting for the others to finish
};

// What Sample() recorded: the poses the game asked to be shown.
struct SampledState {
  std::string state;
  float time;
};

class Animation : public Behaviour {
 public:
  // Events' end and playback's end are met within this much scaled time, so
  // that float frame times summing to a clip's length end it in that frame.
  static constexpr double kTimeTolerance = 1e-5;

  Animation();
  Animation(const Animation& other);
  ~Animation() override;

  AnimationClip* clip() const { return clip_.get(); }
  // The default clip (Play() without a name); added as a state when missing.
  void set_clip(AnimationClip* clip) { clip_ = clip; }
  bool playAutomatically() const { return play_automatically_; }
  void set_playAutomatically(bool v) { play_automatically_ = v; }
  WrapMode wrapMode() const { return wrap_mode_; }
  // Also sets the wrap mode of every state.
  void set_wrapMode(WrapMode mode);

  // A clip under a name; an existing name gets the new clip.
  void AddClip(AnimationClip* clip, std::string name);
  void RemoveClip(std::string_view name);
  void RemoveClip(const AnimationClip* clip);
  AnimationClip* GetClip(std::string_view name) const;
  int GetClipCount() const;
  // The state of a clip by name, or null.
  AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) const { return GetState(name); }
  std::vector<AnimationState*> states() const;

  bool isPlaying() const;
  // Also true while a queued copy of that clip plays.
  bool IsPlaying(std::string_view name) const;

  // Stops the others (rewound) and plays the state from where its time is.
  // False, with a warning, when there is no such clip.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Acts as Play: blending is a pose matter.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Plays a copy of the state ("<name> - Queued Clone") once the others have
  // finished (CompleteOthers) or at once (PlayNow). The copy goes when done.
  AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                             PlayMode mode = PlayMode::StopSameLayer);
  AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                  QueueMode queue = QueueMode::CompleteOthers,
                                  PlayMode mode = PlayMode::StopSameLayer);
  // Stopping rewinds.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  // Records the enabled states' times as the shown pose; fires no events.
  void Sample();
  const std::vector<SampledState>& lastSample() const { return last_sample_; }
  int sampleCount() const { return sample_count_; }

  // One step of this component by `dt` seconds of scaled time.
  void Advance(double dt);
  // The player's animation phase: advances every enabled Animation on an
  // active object by Time::deltaTime(), in creation order.
  static void UpdateAll();
  // How many animations can be enabled at once before the phase's lists grow: made room for
  // as each animation is made, so that one made hidden and shown in a later frame grows none.
  static size_t playingRoom();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<AnimationState> Find(std::string_view name) const;
  void StopOthers(const AnimationState* keep);
  void StartState(AnimationState& s);
  // Returns the scaled time left over when the state finished during the step, else a negative value.
  double AdvanceState(const std::shared_ptr<AnimationState>& s, double dt);
  // False when a handler changed this playback (or the object) and the step must end.
  bool FireEvents(const std::shared_ptr<AnimationState>& s, double from, double to, bool inclusive, WrapMode mode);
  void StartQueued(double leftover);
  void DropFinishedClones();

  Ref<AnimationClip> clip_;
  bool play_automatically_ = true;
  WrapMode wrap_mode_ = WrapMode::Default;
  std::vector<std::shared_ptr<AnimationState>> states_;
  std::vector<SampledState> last_sample_;
  int sample_count_ = 0;
  bool registered_ = false;  // in the player's list of animations to advance
};

}  // namespace engine
