#include "device/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/player.h"

namespace device {
namespace {

using Journal = std::vector<std::string>;

class Watcher : public engine::Behaviour {
 public:
  explicit Watcher(Journal* j) : j_(j) {}
  void Update() override { j_->push_back("update"); }
  void OnApplicationPause(bool paused) override { j_->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { j_->push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { j_->push_back("quit"); }

 private:
  Journal* j_;
};

class AppLifecycleTest : public ::testing::Test {
 protected:
  AppLifecycleTest() {
    AppLifecycle::Reset();
    engine::GameObject::Create("watcher")->AddComponent<Watcher>(&behaviour_);
    AppLifecycle::AddObserver([this](AppEvent e) { native_.push_back(ToString(e)); });
    player_.StepFrame(0.1f);
    behaviour_.clear();
  }
  ~AppLifecycleTest() override { AppLifecycle::Reset(); }

  Journal behaviour_, native_;
  engine::Player player_;
};

TEST_F(AppLifecycleTest, BackgroundAndBackReachBehavioursAtTheNextFrameBeforeUpdate) {
  AppLifecycle::EnterBackground();
  EXPECT_EQ(AppLifecycle::state(), AppState::Background);
  EXPECT_EQ(native_, (Journal{"will resign active", "did enter background"}));  // at once
  EXPECT_TRUE(behaviour_.empty());
  player_.StepFrame(0.1f);
  EXPECT_EQ(behaviour_, (Journal{"blur", "pause", "update"}));
  EXPECT_TRUE(player_.paused());
  AppLifecycle::EnterBackground();  // already there: nothing more
  behaviour_.clear();
  native_.clear();
  AppLifecycle::EnterForeground();
  player_.StepFrame(0.1f);
  EXPECT_EQ(native_, (Journal{"will enter foreground", "did become active"}));
  EXPECT_EQ(behaviour_, (Journal{"resume", "focus", "update"}));
  EXPECT_FALSE(player_.paused());
  EXPECT_EQ(AppLifecycle::state(), AppState::Active);
}

TEST_F(AppLifecycleTest, ABriefTripToTheBackgroundBetweenTwoFramesIsStillSeen) {
  AppLifecycle::EnterBackground();
  AppLifecycle::EnterForeground();
  player_.StepFrame(0.1f);
  EXPECT_EQ(behaviour_, (Journal{"blur", "pause", "resume", "focus", "update"}));
}

TEST_F(AppLifecycleTest, AnOverlayTakesTheFocusOnlyAndTerminateQuits) {
  AppLifecycle::ResignActive();
  AppLifecycle::ResignActive();
  player_.StepFrame(0.1f);
  AppLifecycle::BecomeActive();
  player_.StepFrame(0.1f);
  EXPECT_EQ(behaviour_, (Journal{"blur", "update", "focus", "update"}));
  EXPECT_FALSE(player_.paused());
  behaviour_.clear();
  AppLifecycle::Terminate();
  player_.StepFrame(0.1f);
  EXPECT_EQ(behaviour_, (Journal{"quit"}));
  EXPECT_TRUE(player_.hasQuit());
}

TEST_F(AppLifecycleTest, AnObserverRemovedOrThrowingDoesNotStopTheOthers) {
  int second = 0;
  int id = AppLifecycle::AddObserver([](AppEvent) { throw std::runtime_error("observer fault"); });
  AppLifecycle::AddObserver([&](AppEvent) { ++second; });
  AppLifecycle::ResignActive();
  EXPECT_EQ(second, 1);
  AppLifecycle::RemoveObserver(id);
  AppLifecycle::BecomeActive();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(native_.size(), 2u);
}

}  // namespace
}  // namespace device
