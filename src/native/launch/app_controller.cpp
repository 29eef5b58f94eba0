/*
 * Carries the app from launch through the update flow to the game. Launch subscribes to life cycle
 * events and makes the first activation itself, which hands this object to UpdateHelper; the
 * flow's prepareToEnterGame then leads to execUnity, which runs the start function. SetStartGame
 * must therefore be called before the flow finishes.
 */
#include "native/launch/app_controller.h"

#include <stdexcept>

#include "device/app_lifecycle.h"
#include "device/local_notifications.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "native/launch/ad_tracking.h"

namespace native {

UnityAppController& UnityAppController::Shared() {
  static UnityAppController controller;
  return controller;
}

bool UnityAppController::didFinishLaunching() {
  StartAdTracking();
  return true;
}

void UnityAppController::applicationDidBecomeActive() {
  engine::Debug::Log("-> applicationDidBecomeActive()");
  device::NotificationServices::Shared().SetApplicationIconBadgeNumber(0);
  if (engine_ready_) {
    // Back from an interruption: the game runs again (the phone's life cycle gives it focus).
    engine::Player* player = engine::Player::Current();
    if (did_resign_active_ && player && player->paused()) player->RequestPause(false);
  } else if (!start_scheduled_) {
    // Set before the call, so another activation arriving while the flow runs cannot start it
    // twice.
    start_scheduled_ = true;
    UpdateHelper::StartUpdate(this);
  }
  did_resign_active_ = false;
}

void UnityAppController::Launch() {
  // Zero means not subscribed; the test keeps a second Launch from handling each event twice.
  if (!observer_) {
    observer_ = device::AppLifecycle::AddObserver([this](device::AppEvent e) {
      if (e == device::AppEvent::DidBecomeActive) applicationDidBecomeActive();
      if (e == device::AppEvent::WillResignActive) applicationWillResignActive();
    });
  }
  didFinishLaunching();
  applicationDidBecomeActive();
}

void UnityAppController::execUnity() {
  engine::Debug::Log("execUnity");
  UpdateHelper::getInstance().downLoadRecord = 1;
  if (engine_ready_) throw std::logic_error("[UnityAppController startUnity:] called after Unity has been initialized");
  // Set before the game starts, so an activation during the start takes the engine branch and a
  // nested execUnity throws.
  engine_ready_ = true;
  if (start_game_) start_game_();
}

void UnityAppController::Reset() {
  if (observer_) device::AppLifecycle::RemoveObserver(observer_);
  observer_ = 0;
  start_game_ = nullptr;
  engine_ready_ = did_resign_active_ = start_scheduled_ = false;
}

}  // namespace native
