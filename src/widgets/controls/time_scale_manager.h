#pragma once
// The one owner of the engine's time scale and target frame rate. Fights run
// at a chosen speed (a faster fight also draws more frames); other code may
// set the time scale directly for a pause or a slow-motion moment and later
// return to the fight speed.
#include "engine/behaviour.h"

class TimeScaleManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "TimeScaleManager";

  TimeScaleManager() = default;
  TimeScaleManager(const TimeScaleManager&) = default;

  // Makes sure the persistent object exists, then 30 frames per second.
  static void Init();
  static TimeScaleManager* Instance() { return mInstance.get(); }

  // The chosen fight speed (1 when not above 0), applied as the time scale.
  static void ChangeFightSpeed(float value);
  // A scale below 0 freezes time.
  static void ChangeTimeScale(float value);
  static void ResetToFightSpeed() { ChangeFightSpeed(fight_speed_); }
  static float fightSpeed() { return fight_speed_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<TimeScaleManager> mInstance;
  static inline float fight_speed_ = 1.0f;
};
