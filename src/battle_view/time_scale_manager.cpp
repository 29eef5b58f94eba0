/*
 * Clamps what reaches the engine: a negative scale becomes 0, and a fight speed of 0 or less
 * becomes 1.
 */
#include "battle_view/time_scale_manager.h"

#include "engine/time.h"

void TimeScaleManager::ChangeTimeScale(float scale) { engine::Time::setTimeScale(scale < 0 ? 0 : scale); }

void TimeScaleManager::ChangeFightSpeed(float speed) {
  fight_speed_ = speed > 0 ? speed : 1.0f;
  ChangeTimeScale(fight_speed_);
}

void TimeScaleManager::ResetToFightSpeed() { ChangeTimeScale(fight_speed_); }
