#pragma once
// The client's sound: background music on one looping source (the previous
// track fades out first), spoken lines on a second source, and one-shot
// effects at a fixed point. Sounds are named by resource path or by an audio
// id of the audio table. The volumes live here; the player settings set them,
// and the chat's voice messages mute around recording and playback.
//
// Fades run in real time: a fade step lowers the volume by a fixed amount and
// waits musicFadeTimeDelta seconds, so a fade from full volume takes one
// second whatever the battle speed, and still ends while the game is paused.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/math.h"

class AudioManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "AudioManager";
  static constexpr const char* kTalkObjectName = "TalkSoundManager";
  static constexpr const char* kMusicRoutine = "play_music";
  static constexpr const char* kTalkRoutine = "PlayTalkSoundIEnumerator";
  static constexpr const char* kNotInited = "DBProtoManager has not inited.";
  static constexpr const char* kClipNotFound = "AudioManager: clip not found: ";

  // Audio table kinds.
  static constexpr int kMusic = 1;
  static constexpr int kTalk = 2;
  static constexpr int kSound = 3;

  // Creates the surviving "AudioManager" object at `pos` unless it exists.
  static void Init(engine::Vector3 pos);
  // Null until the first one has woken.
  static AudioManager* Instance() { return instance.get(); }

  static engine::Vector3 audioPos() { return mAudioPos; }
  static void set_audioPos(engine::Vector3 p) { mAudioPos = p; }

  void Awake() override;

  float MusicVolumn() const { return mMusicVolumn; }
  float SoundVolumn() const { return mSoundVolumn; }
  int CurrentAudioId() const { return mCurrentAudioId; }
  void SetMusicVolumn(float volumn);
  void SetSoundVolumn(float volumn);
  void SetMute(bool boo);

  void PlayMusic(const std::string& musicName);
  void PlayMusic(int audioId);
  void TryPlayMusic(const std::string& musicName, bool atOnce);
  void PlayMusicContinue();
  const std::string& CurrentMusic() const { return mCurMusicName; }

  void PlayTalkSound(const std::string& name);
  void PlayTalkSound(int audioId);

  void PlayOneShortSound(float volume, const std::string& name);
  void PlayOneShortSound(const std::string& name);
  // After `delay` seconds of game time (the time scale applies), at the sound
  // volume of that moment; at once when the delay is not above 0. The wait is
  // one of the game's delayed calls (FTimer): FTimer::Finish() plays it at once.
  void PlayOneShortSound(const std::string& name, float delay);
  void PlayOneShortSound(int audioId);
  // Loads the one-shot sounds named (as PlayOneShortSound is given them) and readies `sources`
  // sources to play them on, so that a screen playing them later (a fight) loads and makes
  // nothing. One-shots play on the manager's own sources, each kept for the next once its
  // clip has played; past kMaxOneShots at once the one that started first is cut short.
  void ReadyOneShots(std::span<const std::string_view> names, int sources);
  static constexpr int kMaxOneShots = 16;
  size_t oneShotSources() const { return mOneShotSources.size(); }

  void PlayAudio(int audioId);
  // Has the clip PlayAudio(audioId) would load read on the worker, for a screen that plays it
  // a frame or more later; nothing for the music already on.
  void ReadAhead(int audioId);

  // The resource path a row of `audioType` (or a name played as that kind) loads: music as
  // it stands, spoken lines and one-shot sounds under soundSrc unless they name it.
  std::string ClipPath(int audioType, const std::string& path) const;

  // Load the clip at `path` from the built-in resources and hand it (or null)
  // to the callback before returning; nothing without a callback. A path with
  // no clip behind it is logged as an error.
  void GetMusicClip(const std::string& path, const std::function<void(engine::AudioClip*)>& callback);
  void GetAudioClip(const std::string& path, const std::function<void(engine::AudioClip*)>& callback);
  static void DestoryAudioClip(engine::AudioClip* clip);

  engine::AudioSource* musicSource() const { return mAudioMgr.get(); }
  engine::AudioSource* talkSource() const { return mTalkAudioMgr.get(); }
  const std::string& tryMusicName() const { return mTryMusicName; }

  std::string soundSrc = "audio/sound/";
  float musicFadeTime = 1.0f;
  float musicFadeTimeDelta = 0.2f;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mAudioMgr);
    v.Visit(mTalkAudioMgr);
  }

 private:
  static engine::Coroutine MusicRoutine(AudioManager* self, std::string path);
  static engine::Coroutine TalkRoutine(AudioManager* self, std::string name);
  // The amount a fade starting at `volume` lowers per step.
  float FadeStep(float volume) const;
  // Lowers the source's volume a step at a time while it is above 0 or the music volume.
  static engine::Coroutine Fade(AudioManager* self, engine::Ref<engine::AudioSource> source, bool toMusicVolume);
  // Puts a loaded clip on the source at the music volume and plays it; unloads the clip it replaced.
  void PutClip(engine::AudioSource* source, engine::AudioClip* oldClip, engine::AudioClip* clip, bool loop);
  void RestartMusic(const std::string& path);
  void RestartTalk(const std::string& name);
  engine::AudioSource* EnsureTalkSource();
  // The audio row of an id: false when there is none.
  static bool FindRow(int audioId, int* type, std::string* path);
  static std::string FindPath(int audioId);
  std::string SoundPath(const std::string& name) const;
  // The clip a one-shot of this name plays, loaded once (null, with the fault logged, for none).
  engine::AudioClip* OneShotClip(std::string_view name);
  engine::AudioSource* OneShotSource();
  engine::AudioSource* AddOneShotSource();

  engine::Ref<engine::AudioSource> mAudioMgr;
  engine::Ref<engine::AudioSource> mTalkAudioMgr;
  std::map<std::string, engine::Ref<engine::AudioClip>, std::less<>> mOneShotClips;
  std::vector<engine::Ref<engine::AudioSource>> mOneShotSources;
  std::string mCurMusicName = "empty";
  std::string mTryMusicName = "empty";
  float _lastMusicVolumn = -1.0f;
  float _lastSoundVolumn = -1.0f;
  float mMusicVolumn = 0;
  float mSoundVolumn = 0;
  int mCurrentAudioId = 0;

  static inline engine::Ref<AudioManager> instance;
  static inline engine::Vector3 mAudioPos{0, 0, 0};
};
