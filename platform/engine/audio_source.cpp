/*
 * Keeps the play state of a source as two flags and a position, with no sound made. Play sets
 * them, Update moves the position on by unscaled frame time, and Stop resets them at the end of a
 * clip, on disabling or once the clip is gone. One-shots bypass that state and are only recorded,
 * while PlayClipAtPoint runs a full source on a temporary object.
 */
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

void AudioSource::set_clip(AudioClip* clip) {
  if (clip_.get() != clip) {
    playing_ = false;
    paused_ = false;
    time_ = 0;
  }
  clip_ = clip;
}

void AudioSource::set_time(float t) {
  float length = clip_ ? clip_->length() : 0;
  // Without a clip the upper bound is 0, so any position becomes 0; with a 2 s clip, 5 becomes 2.
  time_ = std::clamp(t, 0.0f, std::max(length, 0.0f));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  ++play_count_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) {
    Debug::LogError("PlayOneShot was called with a null audio clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  // The name is stored beside the Ref so that the record can still be read after the clip is
  // destroyed.
  one_shots_.push_back({Ref<AudioClip>(clip), clip->name(), volumeScale, Time::realtimeSinceStartup()});
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
  if (!clip) {
    Debug::LogError("PlayClipAtPoint was called with a null audio clip");
    return nullptr;
  }
  RecordPointPlay(clip, position, volume);
  GameObject* go = GameObject::Create(kOneShotObjectName);
  go->transform()->set_position(position);
  auto* source = go->AddComponent<AudioSource>();
  source->set_clip(clip);
  source->set_volume(volume);
  source->Play();
  // The clip plays in real time; the removal is timed in scaled time.
  float scale = std::max(Time::timeScale(), 0.01f);
  // At a time scale of 0.25 a 2 s clip gets a delay of 0.5 scaled seconds, which is 2 real ones;
  // the 0.01 floor keeps the delay above zero while time stands still.
  Object::Destroy(go, clip->length() * scale);
  return source;
}

void AudioSource::RecordPointPlay(const AudioClip* clip, Vector3 position, float volume) {
  if (clip == nullptr) return;
  if (point_plays_.capacity() < kPointPlaysKept) point_plays_.reserve(kPointPlaysKept);
  if (point_plays_.size() >= kPointPlaysKept) point_plays_.erase(point_plays_.begin());
  point_plays_.push_back({clip->name(), position, volume, Time::frameCount()});
}

void AudioSource::Update() {
  if (!playing_ || paused_) return;
  if (!clip_) {
    Stop();
    return;
  }
  float length = clip_->length();
  time_ += Time::unscaledDeltaTime();
  if (time_ < length) return;
  // A looping clip of zero length stops too, since fmod by 0 gives NaN.
  if (loop_ && length > 0) {
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
