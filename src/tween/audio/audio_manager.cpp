/*
 * Plays music, spoken lines and one-shot effects, by resource path or by an id looked up in the
 * audio table. Music and talk each run as a named coroutine that a new request stops and replaces;
 * it lowers the source's volume where needed, loads the clip and hands it to PutClip, which starts
 * it at the music volume. One-shots skip the coroutines: they take a cached clip and a free source
 * from a bounded set of child sources. Ids work only once the tables are ready, and Init must have
 * created the manager object before Instance gives anything.
 */
#include "tween/audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "core/main_state.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "tween/tweener/f_timer.h"

namespace {

// One fade step down towards `floor`. A value that lands within rounding of
// the floor is taken as the floor, so a fade of n steps takes n waits.
float LowerBy(float volume, float step, float floor) {
  // From 1 with a step of 0.2, five subtractions may leave a tiny remainder above 0, which would
  // cost Fade a sixth wait; anything within 0.00002 of the floor counts as the floor here. A step
  // that goes further below is returned as it is and ends the fade as well.
  float next = volume - step;
  if (std::fabs(next - floor) <= step * 1e-4f) next = floor;
  return next;
}

bool IsStop(const std::string& path) { return path == "stop" || path == "empty"; }

}  // namespace

void AudioManager::Init(engine::Vector3 pos) {
  mAudioPos = pos;
  // The position above is taken over even when the object already exists; only the creation is
  // skipped.
  if (engine::GameObject::Find(kObjectName)) return;
  auto* go = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(go);
  go->AddComponent<AudioManager>();
  go->transform()->set_localPosition(pos);
}

void AudioManager::Awake() {
  // The first manager to wake stays the instance; a later one gets no music source.
  if (instance) return;
  instance = this;
  mAudioMgr = gameObject()->AddComponent<engine::AudioSource>();
}

void AudioManager::SetMusicVolumn(float volumn) {
  mMusicVolumn = volumn;
  if (mAudioMgr) mAudioMgr->set_volume(volumn);
  if (mTalkAudioMgr) mTalkAudioMgr->set_volume(volumn);
}

// Sources already playing keep their volume; one-shots read this value when they start.
void AudioManager::SetSoundVolumn(float volumn) { mSoundVolumn = volumn; }

void AudioManager::SetMute(bool boo) {
  if (boo) {
    _lastMusicVolumn = mMusicVolumn;
    _lastSoundVolumn = mSoundVolumn;
    SetMusicVolumn(0);
    mSoundVolumn = 0;
    return;
  }
  // A remembered volume of -1 means there has been no mute yet, so unmuting then leaves the
  // volumes as they are. After muting at 0.8 and 0.5, those two values come back.
  SetMusicVolumn(_lastMusicVolumn != -1.0f ? _lastMusicVolumn : mMusicVolumn);
  if (_lastSoundVolumn != -1.0f) mSoundVolumn = _lastSoundVolumn;
}

// The step is a share of the starting volume, so the length of a fade to silence doesn't depend on
// loudness: with the default times, 0.5 falls by 0.1 per step and 1.0 by 0.2, five steps each.
float AudioManager::FadeStep(float volume) const {
  if (musicFadeTime <= 0) return volume;  // no fade: one step to silence
  return volume * musicFadeTimeDelta / musicFadeTime;
}

// ---- lookups ----

bool AudioManager::FindRow(int audioId, int* type, std::string* path) {
  AudioConfig* table = ProtoManager::Instance().getProto<AudioConfig>();
  if (!table) {
    engine::Debug::LogError("the audio table is not loaded");
    return false;
  }
  const config::DBAudio* row = table->GetAudioData(audioId);
  if (!row) return false;
  *type = row->audiotype();
  *path = row->soundpath();
  return true;
}

// An empty result stands for a missing table, a missing row or a row without a path; callers treat
// them alike.
std::string AudioManager::FindPath(int audioId) {
  int type = 0;
  std::string path;
  return FindRow(audioId, &type, &path) ? path : std::string();
}

// "hit" becomes "audio/sound/hit", while a name that already contains the folder is left alone, so
// applying this twice does no harm.
std::string AudioManager::SoundPath(const std::string& name) const {
  return name.find(soundSrc) != std::string::npos ? name : soundSrc + name;
}

std::string AudioManager::ClipPath(int audioType, const std::string& path) const {
  return audioType == kMusic ? path : SoundPath(path);
}

// ---- music ----

void AudioManager::RestartMusic(const std::string& path) {
  // Stopping first keeps a single music routine at work: a fade still waiting for an earlier
  // request can't go on to start its clip over the newer one.
  StopCoroutine(kMusicRoutine);
  StartCoroutine(kMusicRoutine, MusicRoutine(this, path));
}

void AudioManager::PlayMusic(const std::string& musicName) { RestartMusic(musicName); }

void AudioManager::PlayMusic(int audioId) {
  // Noted before the checks, so the id changes even if nothing gets played.
  mCurrentAudioId = audioId;
  if (!MainState::g_isProtoInited) {
    engine::Debug::LogError(kNotInited);
    return;
  }
  std::string path = FindPath(audioId);
  if (path.empty()) return;
  PlayMusic(path);
}

void AudioManager::TryPlayMusic(const std::string& musicName, bool atOnce) {
  mTryMusicName = musicName;
  if (atOnce) PlayMusic(musicName);
}

// Until TryPlayMusic has been called the name is "empty", which fades the music out.
void AudioManager::PlayMusicContinue() { PlayMusic(mTryMusicName); }

engine::Coroutine AudioManager::Fade(AudioManager* self, engine::Ref<engine::AudioSource> source, bool toMusicVolume) {
  float step = self->FadeStep(source->volume());
  // Held as a std::function: a lambda's own type in the coroutine frame has no linkage.
  std::function<float()> floor = [self, toMusicVolume] { return toMusicVolume ? self->mMusicVolumn : 0.0f; };
  // The source is tested again after each wait because it may be destroyed meanwhile. The floor is
  // also read anew, so a changed music volume counts at once. A source already at the floor passes
  // without waiting.
  while (source && source->volume() > floor()) {
    source->set_volume(LowerBy(source->volume(), step, floor()));
    co_await engine::WaitForSecondsRealtime(self->musicFadeTimeDelta);
  }
}

void AudioManager::PutClip(engine::AudioSource* source, engine::AudioClip* oldClip, engine::AudioClip* clip, bool loop) {
  // A failed load ends here, leaving the old clip in place.
  if (!clip || !source) return;
  source->set_volume(mMusicVolumn);
  source->set_clip(clip);
  source->set_loop(loop);
  source->Play();
  // Loading the same path again can give the same clip, and unloading it would take away the one
  // just started. The old clip goes only after the source has let go of it.
  if (oldClip && oldClip != clip) DestoryAudioClip(oldClip);
}

// The path is taken by value because the coroutine outlives the caller's string while it waits.
engine::Coroutine AudioManager::MusicRoutine(AudioManager* self, std::string path) {
  engine::Ref<engine::AudioSource> source = self->mAudioMgr;
  if (!source) co_return;
  if (IsStop(path)) {
    // The clip goes on playing, silent, until the volume is set again.
    if (source->clip()) co_await Fade(self, source, false);
    co_return;
  }
  // Asking for the track already on the source doesn't restart it. Spoken lines have no such test
  // and start over.
  if (path == self->mCurMusicName && source->clip()) co_return;
  self->mCurMusicName = path;
  engine::Ref<engine::AudioClip> oldClip = source->clip();
  if (source->clip()) co_await Fade(self, source, true);
  std::function<void(engine::AudioClip*)> play = [self, source, oldClip](engine::AudioClip* clip) { self->PutClip(source, oldClip, clip, true); };
  self->GetMusicClip(path, play);
}

// ---- talk ----

engine::AudioSource* AudioManager::EnsureTalkSource() {
  // Made at the first spoken line, and again if the source has been destroyed since.
  if (mTalkAudioMgr) return mTalkAudioMgr.get();
  auto* go = engine::GameObject::Create(kTalkObjectName, transform());
  go->transform()->set_localPosition({0, 0, 0});
  mTalkAudioMgr = go->AddComponent<engine::AudioSource>();
  return mTalkAudioMgr.get();
}

void AudioManager::RestartTalk(const std::string& name) {
  StopCoroutine(kTalkRoutine);
  StartCoroutine(kTalkRoutine, TalkRoutine(this, name));
}

void AudioManager::PlayTalkSound(const std::string& name) { RestartTalk(name); }

void AudioManager::PlayTalkSound(int audioId) {
  if (!MainState::g_isProtoInited) {
    engine::Debug::LogError(kNotInited);
    return;
  }
  RestartTalk(FindPath(audioId));
  mCurrentAudioId = audioId;
}

engine::Coroutine AudioManager::TalkRoutine(AudioManager* self, std::string name) {
  // An empty name leaves the line being spoken alone.
  if (name.empty()) co_return;
  std::string loadPath = self->ClipPath(kTalk, name);
  engine::Ref<engine::AudioSource> source = self->EnsureTalkSource();
  if (name == "stop") {
    if (source->clip()) co_await Fade(self, source, false);
    co_return;
  }
  // Spoken lines share the music volume, here as the floor and in PutClip as the volume of the new
  // clip.
  if (source->clip()) co_await Fade(self, source, true);
  // the source may be gone after the fade
  if (!source) co_return;
  engine::Ref<engine::AudioClip> oldClip = source->clip();
  std::function<void(engine::AudioClip*)> play = [self, source, oldClip](engine::AudioClip* clip) { self->PutClip(source, oldClip, clip, false); };
  self->GetAudioClip(loadPath, play);
}

// ---- one-shot sounds ----

void AudioManager::PlayOneShortSound(float volume, const std::string& name) {
  if (name.empty()) return;
  engine::AudioClip* clip = OneShotClip(name);
  if (clip == nullptr) return;
  engine::AudioSource* source = OneShotSource();
  source->transform()->set_position(mAudioPos);
  source->set_clip(clip);
  source->set_volume(volume);
  source->Play();
  engine::AudioSource::RecordPointPlay(clip, mAudioPos, volume);
}

engine::AudioClip* AudioManager::OneShotClip(std::string_view name) {
  // The map compares string views directly, so a hit builds no string. An entry whose clip has
  // since been destroyed fails the second test and is loaded again.
  if (auto it = mOneShotClips.find(name); it != mOneShotClips.end() && it->second) return it->second.get();
  const std::string path = ClipPath(kSound, std::string(name));
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
  // A name without a clip plays nothing, which is a fault of the data: said at each play.
  if (clip == nullptr) {
    engine::Debug::LogError(kClipNotFound + path);
    return nullptr;
  }
  // Assigning matters here: a plain insert would keep the dead entry found above.
  mOneShotClips.insert_or_assign(std::string(name), engine::Ref<engine::AudioClip>(clip));
  return clip;
}

engine::AudioSource* AudioManager::AddOneShotSource() {
  auto* go = engine::GameObject::Create(engine::AudioSource::kOneShotObjectName, transform());
  // Placed at each play: the inverses it takes are made now, with the object.
  static_cast<void>(transform()->worldToLocalMatrix());
  static_cast<void>(go->transform()->worldToLocalMatrix());
  engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
  mOneShotSources.emplace_back(source);
  return source;
}

engine::AudioSource* AudioManager::OneShotSource() {
  // Destroyed sources go first, since the loop below dereferences every entry.
  std::erase_if(mOneShotSources, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  engine::AudioSource* earliest = nullptr;
  for (const engine::Ref<engine::AudioSource>& s : mOneShotSources) {
    if (!s->isPlaying()) return s.get();
    if (earliest == nullptr || s->time() > earliest->time()) earliest = s.get();
  }
  // With 3 sources all playing a fourth is added; with 16 playing, the one furthest into its clip
  // is taken over.
  if (earliest != nullptr && static_cast<int>(mOneShotSources.size()) >= kMaxOneShots) return earliest;
  return AddOneShotSource();
}

void AudioManager::ReadyOneShots(std::span<const std::string_view> names, int sources) {
  for (std::string_view name : names)
    if (!name.empty()) OneShotClip(name);
  engine::AudioSource::ReservePointPlays();
  std::erase_if(mOneShotSources, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  // A request for 20 gives 16 sources, and a negative one gives none.
  const size_t wanted = static_cast<size_t>(std::clamp(sources, 0, kMaxOneShots));
  mOneShotSources.reserve(kMaxOneShots);
  // Room for the full set, not just for the sources wanted now: with 5 children, 4 of them
  // one-shot sources, space is reserved for 5 + 16 - 4 = 17.
  transform()->ReserveChildren(transform()->childCount() + kMaxOneShots - static_cast<int>(mOneShotSources.size()));
  while (mOneShotSources.size() < wanted) AddOneShotSource();
}

void AudioManager::PlayOneShortSound(const std::string& name) { PlayOneShortSound(mSoundVolumn, name); }

void AudioManager::PlayOneShortSound(const std::string& name, float delay) {
  if (delay <= 0) {
    PlayOneShortSound(mSoundVolumn, name);
    return;
  }
  // The name is copied into the call, as the caller's string may be gone when the timer fires.
  FTimer::addTimer(delay,
                   engine::Bind(this, [name](AudioManager* self) { self->PlayOneShortSound(self->mSoundVolumn, name); }));
}

void AudioManager::PlayOneShortSound(int audioId) {
  if (!MainState::g_isProtoInited) {
    engine::Debug::LogError(kNotInited);
    return;
  }
  std::string path = FindPath(audioId);
  if (!path.empty()) PlayOneShortSound(mSoundVolumn, path);
  mCurrentAudioId = audioId;
}

// ---- by id and kind ----

void AudioManager::PlayAudio(int audioId) {
  if (!MainState::g_isProtoInited) return;
  int type = 0;
  std::string path;
  if (!FindRow(audioId, &type, &path)) return;
  // Noted once the row is found, so an unknown id leaves the previous one standing, while a row of
  // an unknown kind still counts.
  mCurrentAudioId = audioId;
  switch (type) {
    case kMusic:
      RestartMusic(path);
      break;
    case kTalk:
      RestartTalk(path);
      break;
    case kSound:
      PlayOneShortSound(mSoundVolumn, path);
      break;
    default:
      break;
  }
}

void AudioManager::ReadAhead(int audioId) {
  if (!MainState::g_isProtoInited) return;
  int type = 0;
  std::string path;
  if (!FindRow(audioId, &type, &path) || path.empty() || IsStop(path)) return;
  if (type != kMusic && type != kTalk && type != kSound) return;
  if (type == kMusic && path == mCurMusicName && mAudioMgr && mAudioMgr->clip()) return;
  // ClipPath gives the same path that playing the row will load; a different one would make the
  // early read useless.
  engine::Resources::ReadAhead(ClipPath(type, path), engine::Resources::Kind::Audio);
}

// ---- loaders ----

void AudioManager::GetMusicClip(const std::string& path, const std::function<void(engine::AudioClip*)>& callback) {
  GetAudioClip(path, callback);
}

void AudioManager::GetAudioClip(const std::string& path, const std::function<void(engine::AudioClip*)>& callback) {
  if (!callback) return;
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
  // No name asks for no clip; a name without one plays nothing, which is a fault of the data.
  if (!clip && !path.empty()) engine::Debug::LogError(kClipNotFound + path);
  // The callback runs even when the load failed, with null, so it has to cope with that.
  callback(clip);
}

void AudioManager::DestoryAudioClip(engine::AudioClip* clip) {
  if (clip) engine::Resources::UnloadAsset(clip);
}
