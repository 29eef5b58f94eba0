#pragma once
// The application delegate's part that puts the update flow in front of the
// game: launching prepares without starting the game (and starts the ad
// trackers); the first activation starts the update flow; the game starts
// only when the flow lets it, at most once per process.
#include <functional>

#include "native/update/update_helper.h"

namespace native {

class UnityAppController : public EnterGamePro {
 public:
  static UnityAppController& Shared();

  // What starts the game (the composition root opens its start-up scene).
  void SetStartGame(std::function<void()> startGame) { start_game_ = std::move(startGame); }

  // application:didFinishLaunchingWithOptions:
  bool didFinishLaunching();
  // applicationDidBecomeActive: (every activation; the first starts the flow)
  void applicationDidBecomeActive();
  void applicationWillResignActive() { did_resign_active_ = true; }
  // Launch and first activation, and later activations from the phone's life cycle.
  void Launch();

  void prepareToEnterGame() override { execUnity(); }
  void execUnity();

  bool engineReady() const { return engine_ready_; }
  bool updateStarted() const { return start_scheduled_; }
  void Reset();

 private:
  std::function<void()> start_game_;
  bool engine_ready_ = false;
  bool did_resign_active_ = false;
  bool start_scheduled_ = false;
  int observer_ = 0;
};

}  // namespace native
