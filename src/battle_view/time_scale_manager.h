#pragma once
// The fight speed the player chose and the engine time scale derived from it.
// Scripts may slow a section down (a percentage of the fight speed); a skip
// freezes time at 0.
class TimeScaleManager {
 public:
  static void ChangeTimeScale(float scale);
  static void ChangeFightSpeed(float speed);  // also applies it
  static void ResetToFightSpeed();
  static float fightSpeed() { return fight_speed_; }

 private:
  static inline float fight_speed_ = 1.0f;
};
