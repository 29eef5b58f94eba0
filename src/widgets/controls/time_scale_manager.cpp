/*
 * Keeps one persistent object, whose first instance registers itself in Awake, and applies chosen
 * speeds to the engine's time scale and frame rate.
 */
#include "widgets/controls/time_scale_manager.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/time.h"

void TimeScaleManager::Init() {
  engine::GameObject* go = engine::GameObject::Find(kObjectName);
  if (!go) {
    go = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<TimeScaleManager>();
  }
  engine::Application::set_targetFrameRate(30);
}

void TimeScaleManager::Awake() {
  if (mInstance && mInstance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  mInstance = this;
}

void TimeScaleManager::Start() {
  fight_speed_ = 1.0f;
  engine::Time::setTimeScale(1.0f);
}

void TimeScaleManager::ChangeFightSpeed(float value) {
  // Written as a negated test so that NaN, for which value > 0 is false, also becomes 1.
  if (!(value > 0)) value = 1.0f;
  // 1.5 itself stays at 30 frames; a speed of 2 gives 45.
  engine::Application::set_targetFrameRate(value > 1.5f ? 45 : 30);
  fight_speed_ = value;
  ChangeTimeScale(value);
}

void TimeScaleManager::ChangeTimeScale(float value) { engine::Time::setTimeScale(value < 0 ? 0 : value); }
