/*
 * Checks the order and the moment in which lifecycle changes arrive, using two journals: one
 * filled by a behaviour in the player's scene, one by a native observer. Comparing them before and
 * after a stepped frame shows what is told at once and what waits for the frame. The last test
 * works without the fixture and reads real files to show that the pause's writes are finished.
 */
#include "device/app_lifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/player_prefs.h"
#include "engine/test_support.h"

namespace device {
namespace {

using Journal = std::vector<std::string>;

// What the disk holds, not what a background write still to come would give.
std::optional<std::string> DiskBytes(const std::filesystem::path& path) {
  // A file that can't be opened gives nullopt and an empty one an empty string, so a file never
  // written can be told from one written with nothing in it.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Writes each callback as a word into a journal it doesn't own, which has to outlive the
// behaviour.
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

// The journals are declared before the player and so destroyed after it, which keeps the watcher's
// pointer good to the end. The observer holds `this`, so the destructor's reset removes it before
// the members go.
class AppLifecycleTest : public ::testing::Test {
 protected:
  AppLifecycleTest() {
    AppLifecycle::Reset();
    engine::GameObject::Create("watcher")->AddComponent<Watcher>(&behaviour_);
    AppLifecycle::AddObserver([this](AppEvent e) { native_.push_back(ToString(e)); });
    // One frame is stepped and its entries cleared, so the tests see only what they cause
    // themselves.
    player_.StepFrame(0.1f);
    behaviour_.clear();
  }
  ~AppLifecycleTest() override { AppLifecycle::Reset(); }

  Journal behaviour_, native_;
  engine::Player player_;
};

// The phone may end a background app before its next frame: the pause comes at
// once; the way back comes at the next frame, before its Update.
TEST_F(AppLifecycleTest, TheBackgroundReachesBehavioursAtOnceAndTheWayBackAtTheNextFrame) {
  AppLifecycle::EnterBackground();
  EXPECT_EQ(AppLifecycle::state(), AppState::Background);
  EXPECT_EQ(native_, (Journal{"will resign active", "did enter background"}));  // at once
  EXPECT_EQ(behaviour_, (Journal{"blur", "pause"}));
  EXPECT_TRUE(player_.paused());
  player_.StepFrame(0.1f);
  // A paused player still runs Update in a stepped frame; the pause shows in paused() and in the
  // callback, not in missing updates.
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
  // Blur and pause were delivered on entering, resume and focus waited for the frame; neither pair
  // cancels the other.
  EXPECT_EQ(behaviour_, (Journal{"blur", "pause", "resume", "focus", "update"}));
}

TEST_F(AppLifecycleTest, AnOverlayTakesTheFocusOnlyAndTerminateQuits) {
  AppLifecycle::ResignActive();
  // The second call finds the state already Inactive and tells nothing, hence the single blur
  // below.
  AppLifecycle::ResignActive();
  player_.StepFrame(0.1f);
  AppLifecycle::BecomeActive();
  player_.StepFrame(0.1f);
  EXPECT_EQ(behaviour_, (Journal{"blur", "update", "focus", "update"}));
  EXPECT_FALSE(player_.paused());
  behaviour_.clear();
  AppLifecycle::Terminate();
  player_.StepFrame(0.1f);
  // The quitting frame delivers the quit and no update.
  EXPECT_EQ(behaviour_, (Journal{"quit"}));
  EXPECT_TRUE(player_.hasQuit());
}

TEST_F(AppLifecycleTest, AnObserverRemovedOrThrowingDoesNotStopTheOthers) {
  int second = 0;
  // Observers run in the order added: the fixture's recorder, this one, then the counter. The
  // counter can reach 1 only if the exception is caught between them.
  int id = AppLifecycle::AddObserver([](AppEvent) { throw std::runtime_error("observer fault"); });
  AppLifecycle::AddObserver([&](AppEvent) { ++second; });
  AppLifecycle::ResignActive();
  EXPECT_EQ(second, 1);
  AppLifecycle::RemoveObserver(id);
  AppLifecycle::BecomeActive();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(native_.size(), 2u);
}

// What the pause's handlers write and the pause's own save of the store are
// on the disk when entering the background returns.
TEST(AppLifecycleSaveTest, ThePauseAndItsSavesAreOnTheDiskWhenTheAppHasEnteredTheBackground) {
  // Declared outside the inner block, so the player is gone before the folder is.
  engine::TempFolder folder;
  AppLifecycle::Reset();
  {
    engine::PlayerSettings settings;
    settings.documents_path = folder.path().string();
    engine::Player player(settings);
    class Saver : public engine::Behaviour {
     public:
      explicit Saver(std::filesystem::path file) : file_(std::move(file)) {}
      void OnApplicationPause(bool paused) override {
        // The handler also runs on a resume, which must not write.
        if (!paused) return;
        engine::PlayerPrefs::SetString("progress", "level 7");
        engine::WriteFileAtomicallyInBackground(file_, "saved at the pause");
      }

     private:
      std::filesystem::path file_;
    };
    engine::GameObject::Create("saver")->AddComponent<Saver>(folder.path() / "game.save");
    player.StepFrame(0.1f);
    AppLifecycle::EnterBackground();
    // No frame is stepped between entering the background and this read, so the files can only
    // come from the delivery and the flush inside EnterBackground.
    const std::optional<std::string> prefs = DiskBytes(folder.path() / engine::PlayerPrefs::kFileName);
    ASSERT_TRUE(prefs) << "the pause's save of the store";
    EXPECT_NE(prefs->find("level 7"), std::string::npos) << *prefs;
    EXPECT_EQ(DiskBytes(folder.path() / "game.save"), std::string("saved at the pause"));
  }
  // The state is static and would stay Background for whichever test runs next.
  AppLifecycle::Reset();
}

}  // namespace
}  // namespace device
