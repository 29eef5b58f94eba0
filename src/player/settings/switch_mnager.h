#pragma once
// The player's device-local choices, kept in the key-value store and applied
// to the audio, the screenshot backgrounds, the GM banners, the chat mini
// window and the local notifications, and one server-side choice held in
// memory: whether others see the player's VIP level. On/off settings are
// stored as integers, and only 1 reads as on.
#include <cstdint>

#include "core/singleton.h"

enum class SwitchType : int32_t {
  MusicVolumn = 0,
  SoundEffectVolumn = 1,
  IsPlaysound = 2,
  IsShowVIP = 3,
  IsShowEffect = 4,
  IsShowGM = 5,
  IsShowChatWindow = 6,
  Refresh22 = 7,
  PalaceServer = 8,
  Lunch = 9,
};

class SwitchMnager : public Singleton<SwitchMnager> {
 public:
  // Each getter reads the store (its default when the key is absent) and remembers the value.
  float MusicVolumn();
  float SoundEffectVolumn();
  bool IsPlaysound();
  bool IsShowEffect();
  bool IsShowChatWindow();
  bool IsOpenRefresh22Push();
  bool IsOpenServerPush();
  bool IsOpenLunchPush();
  int32_t ShowGMNum();
  bool IsShowVIP() const { return m_IsShowVIP == 1; }

  // The volume sliders; other types are ignored. A drag sets a volume every
  // frame, so the store is written at most once a second here; the rest when
  // the drag ends (SaveSliders), and at pause and quit as the player saves.
  void setSliderData(SwitchType type, float value);
  void SaveSliders();
  // The switches; IsShowVIP sets the in-memory flag only; other types are ignored.
  void setSwichData(SwitchType type, bool value);
  // Asks the server to show or hide the VIP level; the flag follows its reply.
  void IsShowVIPReq(bool isShow);
  // Applies the stored settings at game start.
  void IniData();

 private:
  int32_t ReadInt(const char* key, int32_t fallback, int32_t& cache);
  void StoreInt(const char* key, int32_t value, int32_t& cache);
  void ApplyVolumes(bool soundOn);

  float m_Music = 1.0f;
  float m_SoundEffect = 1.0f;
  int32_t m_IsPlaysound = 1;
  int32_t m_IsShowVIP = 0;
  int32_t m_IsShowEffect = 1;
  int32_t m_showGmNum = 2;
  int32_t m_IsShowChatWindow = 1;
  int32_t m_IsOpenRefresh22Push = 1;
  int32_t m_IsOpenServerPush = 0;
  int32_t m_IsOpenLunchPush = 0;
  double m_lastSliderSave = -1e9;  // real time of the sliders' last write
};
