/*
 * Reads and writes the player's settings in the key-value store and passes each change on to the
 * part of the game it controls. A switch is stored first, then applied, then flushed in the
 * background; the sliders take their own path with a limit on how often they flush. Getters go
 * back to the store on each call, and the members only keep the last value seen. The VIP flag is
 * the exception: it lives in memory and never reaches the store.
 */
#include "player/settings/switch_mnager.h"

#include "tween/audio/audio_manager.h"
#include "core/media/screen_shot.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/player_services.h"

namespace {

// These strings are the keys of choices already saved on devices; renaming one makes its setting
// fall back to the default.
constexpr const char* kMusic = "MusicVolumn";
constexpr const char* kSoundEffect = "SoundEffectVolumn";
constexpr const char* kPlaysound = "IsPlaysound";
constexpr const char* kShowEffect = "IsShowEffect";
constexpr const char* kGmNum = "GMNum";
constexpr const char* kChatWindow = "IsShowChatWindow";
constexpr const char* kRefresh22 = "IsOpenRefresh22Push";
constexpr const char* kServerPush = "IsOpenServerPush";
constexpr const char* kLunch = "IsOpenLunchPush";

// Unlike the other switches, the banner setting stores 2 for on and 1 for off, and the same number
// is handed on as the maximum count.
constexpr int32_t kGmBannersOn = 2;
constexpr int32_t kGmBannersOff = 1;
constexpr double kSliderSaveInterval = 1.0;  // seconds

}  // namespace

// The cache is written but never consulted, so a value changed directly in the store is seen at
// the next read.
int32_t SwitchMnager::ReadInt(const char* key, int32_t fallback, int32_t& cache) {
  cache = engine::PlayerPrefs::GetInt(key, fallback);
  return cache;
}

// Sets the value without flushing it; the caller does that once its switch is applied.
void SwitchMnager::StoreInt(const char* key, int32_t value, int32_t& cache) {
  engine::PlayerPrefs::SetInt(key, value);
  cache = value;
}

float SwitchMnager::MusicVolumn() {
  m_Music = engine::PlayerPrefs::GetFloat(kMusic, 1.0f);
  return m_Music;
}

float SwitchMnager::SoundEffectVolumn() {
  m_SoundEffect = engine::PlayerPrefs::GetFloat(kSoundEffect, 1.0f);
  return m_SoundEffect;
}

bool SwitchMnager::IsPlaysound() { return ReadInt(kPlaysound, 1, m_IsPlaysound) == 1; }
bool SwitchMnager::IsShowEffect() { return ReadInt(kShowEffect, 1, m_IsShowEffect) == 1; }
bool SwitchMnager::IsShowChatWindow() { return ReadInt(kChatWindow, 1, m_IsShowChatWindow) == 1; }
bool SwitchMnager::IsOpenRefresh22Push() { return ReadInt(kRefresh22, 1, m_IsOpenRefresh22Push) == 1; }
bool SwitchMnager::IsOpenServerPush() { return ReadInt(kServerPush, 0, m_IsOpenServerPush) == 1; }
bool SwitchMnager::IsOpenLunchPush() { return ReadInt(kLunch, 0, m_IsOpenLunchPush) == 1; }
int32_t SwitchMnager::ShowGMNum() { return ReadInt(kGmNum, kGmBannersOn, m_showGmNum); }

void SwitchMnager::ApplyVolumes(bool soundOn) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->SetMusicVolumn(soundOn ? MusicVolumn() : 0.0f);
  audio->SetSoundVolumn(soundOn ? SoundEffectVolumn() : 0.0f);
}

void SwitchMnager::setSliderData(SwitchType type, float value) {
  if (type != SwitchType::MusicVolumn && type != SwitchType::SoundEffectVolumn) return;
  const bool music = type == SwitchType::MusicVolumn;
  engine::PlayerPrefs::SetFloat(music ? kMusic : kSoundEffect, value);
  (music ? m_Music : m_SoundEffect) = value;
  // While sound is off the new volume is only stored; ApplyVolumes picks it up when sound comes
  // back.
  if (IsPlaysound()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      if (music) {
        audio->SetMusicVolumn(value);
      } else {
        audio->SetSoundVolumn(value);
      }
    }
  }
  // A choice of the player survives the process even when it does not end cleanly.
  const double now = engine::Time::realtimeAsDouble();
  // After a flush at 5.0 a change at 5.4 waits and one at 6.0 is flushed. A clock that reads
  // earlier than the last save flushes at once, since waiting for it to catch up could take very
  // long.
  if (now < m_lastSliderSave || now - m_lastSliderSave >= kSliderSaveInterval) SaveSliders();
}

void SwitchMnager::SaveSliders() {
  engine::PlayerPrefs::FlushInBackground();
  m_lastSliderSave = engine::Time::realtimeAsDouble();
}

void SwitchMnager::setSwichData(SwitchType type, bool value) {
  const int32_t on = value ? 1 : 0;
  switch (type) {
    case SwitchType::IsPlaysound:
      StoreInt(kPlaysound, on, m_IsPlaysound);
      ApplyVolumes(value);
      break;
    // Returns past the flush because nothing was stored.
    case SwitchType::IsShowVIP: m_IsShowVIP = on; return;
    case SwitchType::IsShowEffect:
      StoreInt(kShowEffect, on, m_IsShowEffect);
      ScreenShot::SetShotable(value);
      break;
    case SwitchType::IsShowGM:
      StoreInt(kGmNum, value ? kGmBannersOn : kGmBannersOff, m_showGmNum);
      // Uses the member that StoreInt has just updated, so the store has to come first.
      PlayerServices::gmBroadcast().setMaxCount(m_showGmNum);
      break;
    case SwitchType::IsShowChatWindow:
      StoreInt(kChatWindow, on, m_IsShowChatWindow);
      PlayerServices::chatMini().isShowMiniWindow(value);
      break;
    case SwitchType::Refresh22:
      StoreInt(kRefresh22, on, m_IsOpenRefresh22Push);
      // Only switching off calls the planner here; switching on just stores the choice. The next
      // two cases work the same way.
      if (!value) PlayerServices::notifications().setRefreshNotification();
      break;
    case SwitchType::PalaceServer:
      StoreInt(kServerPush, on, m_IsOpenServerPush);
      if (!value) PlayerServices::notifications().setPalaceNotification();
      break;
    case SwitchType::Lunch:
      StoreInt(kLunch, on, m_IsOpenLunchPush);
      if (!value) PlayerServices::notifications().setKitchenNotification();
      break;
    default: return;
  }
  engine::PlayerPrefs::FlushInBackground();
}

// Leaves m_IsShowVIP untouched, so the getter keeps its old answer until setSwichData is called
// with the reply.
void SwitchMnager::IsShowVIPReq(bool isShow) { NetManager::Instance().GameRequest().isShowVIPReq(isShow); }

void SwitchMnager::IniData() {
  if (IsPlaysound()) ApplyVolumes(true);
  ScreenShot::SetShotable(IsShowEffect());
  PlayerServices::gmBroadcast().setMaxCount(ShowGMNum());
}
