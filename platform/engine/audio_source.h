#pragma once
// A sound source on an object. Nothing is heard headless; what the game sets
// and reads back is kept: the clip, volume (0..1), looping, whether it plays,
// and its play position, which follows real time (sound ignores the time
// scale) while the source is active and enabled. A clip that does not loop
// stops at its end.
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioClip* clip() const { return clip_.get(); }
  // Another clip stops the source, as the engine does.
  void set_clip(AudioClip* clip);
  float volume() const { return volume_; }
  void set_volume(float v) { volume_ = Mathf::Clamp01(v); }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void set_mute(bool mute) { mute_ = mute; }

  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void set_time(float t);

  // Starts the clip from its beginning. A source without a clip, or one that
  // is not active and enabled, does not play (the latter logs a warning).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Times Play has started the clip (tests of restarts).
  int playCount() const { return play_count_; }

  // A clip played over the source's own without changing it.
  struct OneShot {
    Ref<AudioClip> clip;
    std::string clipName;
    float volumeScale = 1;
    float atRealtime = 0;
  };
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  const std::vector<OneShot>& oneShots() const { return one_shots_; }

  // Plays a clip once at a world point on a temporary object "One shot audio",
  // removed when the clip has played. Returns that object's source (null, with
  // an error, for a null clip). Every call is recorded for tests.
  static AudioSource* PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);
  struct PointPlay {
    std::string clipName;
    Vector3 position;
    float volume = 1;
    int frame = 0;
  };
  // The latest kPointPlaysKept plays, oldest first: room for them is made at the first, so that
  // a game playing sounds on sources of its own and recording them here allocates nothing later
  // (a clip's name is a file's, short enough to be kept in place).
  static const std::vector<PointPlay>& pointPlays() { return point_plays_; }
  static void RecordPointPlay(const AudioClip* clip, Vector3 position, float volume);
  // The room made now (by a game readying its sounds) instead of at the first play.
  static void ReservePointPlays() { point_plays_.reserve(kPointPlaysKept); }
  static constexpr size_t kPointPlaysKept = 256;
  static void ClearPointPlays() { point_plays_.clear(); }
  static constexpr const char* kOneShotObjectName = "One shot audio";

  void Update() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override { v.Visit(clip_); }

 private:
  Ref<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int play_count_ = 0;
  std::vector<OneShot> one_shots_;
  static inline std::vector<PointPlay> point_plays_;
};

}  // namespace engine
