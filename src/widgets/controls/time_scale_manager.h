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

  void ChangeFightSpeed(float value);
  static void ChangeTimeScale(float value);
  void ResetToFightSpeed() { ChangeFightSpeed(fightSpeed); }

  float fightSpeed = 1.0f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<TimeScaleManager> mInstance;
};
