// A full level load: every root not kept on load is destroyed (with OnDestroy),
// then the level's own objects are built; the load completes in a later frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/application.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/recorder_test_util.h"
#include "engine/scene_manager.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

Coroutine LoadAndMark(std::string level, int* finished_frame) {
  auto op = SceneManager::LoadSceneAsync(level);
  // Suspends until ProcessPending completes the operation, so the number stored below is that of
  // the frame in which the load ran.
  co_await op;
  *finished_frame = Time::frameCount();
}

class SceneBehaviourTest : public ::testing::Test {
 protected:
  SceneBehaviourTest() {
    // The builder captures this fixture while the registry is static, so the destructor has to
    // unregister it; a later load of the name would otherwise write to a log that no longer
    // exists.
    SceneManager::Register("Town", [this] {
      GameObject::Create("TownRoot")->AddComponent<Recorder>(&log_, "town");
    });
  }
  ~SceneBehaviourTest() override { SceneManager::Unregister("Town"); }

  // Declared before player_ and so destroyed after it: the recorders' journal still exists while
  // the player is torn down.
  Journal log_;
  Player player_;
};

TEST_F(SceneBehaviourTest, ALevelLoadKeepsOnlyTheRootsMarkedToStay) {
  GameObject* kept = GameObject::Create("Main");
  kept->AddComponent<Recorder>(&log_, "kept");
  GameObject* kept_child = GameObject::Create("KeptChild", kept->transform());
  Object::DontDestroyOnLoad(kept);
  GameObject* doomed = GameObject::Create("Login");
  doomed->AddComponent<Recorder>(&log_, "doomed");
  GameObject::Create("DoomedChild", doomed->transform())->AddComponent<Recorder>(&log_, "doomedChild");
  // A Ref reads as false once its object is destroyed, which a raw pointer could not tell.
  Ref<GameObject> doomed_ref = doomed;
  player_.StepFrame(1 / 30.0f);
  Take(log_);

  int finished = -1;
  // Started on the kept object, because the load destroys the other roots before it completes the
  // operation.
  kept->GetComponent<Recorder>()->StartCoroutine(LoadAndMark("Town", &finished));
  EXPECT_TRUE(doomed_ref) << "nothing happens before the next frame";
  EXPECT_EQ(finished, -1);
  player_.StepFrame(1 / 30.0f);

  EXPECT_FALSE(doomed_ref);
  EXPECT_EQ(GameObject::Find("DoomedChild"), nullptr);
  EXPECT_EQ(GameObject::Find("Main"), kept);
  EXPECT_EQ(kept->transform()->Find("KeptChild"), kept_child->transform()) << "a kept root keeps its children";
  EXPECT_NE(GameObject::Find("TownRoot"), nullptr);
  // Equal numbers show that the coroutine resumed within the frame that ran the load, not one
  // frame later.
  EXPECT_EQ(finished, Time::frameCount());
  EXPECT_EQ(SceneManager::activeSceneName(), "Town");
  std::string events = Take(log_);
  EXPECT_NE(events.find("doomed.OnDestroy"), std::string::npos) << events;
  EXPECT_NE(events.find("doomedChild.OnDestroy"), std::string::npos) << events;
  EXPECT_EQ(events.find("kept.OnDestroy"), std::string::npos) << events;
  EXPECT_NE(events.find("town.Awake"), std::string::npos) << events;
  // Both names were found above, so comparing positions compares time: the old roots go before the
  // builder runs.
  EXPECT_LT(events.find("doomed.OnDestroy"), events.find("town.Awake")) << events;
}

TEST_F(SceneBehaviourTest, AnUnknownLevelIsLoggedAndChangesNothing) {
  LogCapture log;
  QuietLog quiet;
  GameObject* stays = GameObject::Create("Stays");
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  SceneManager::LoadScene("Nowhere");
  player_.RunFrames(2, 1 / 30.0f);
  EXPECT_EQ(GameObject::Find("Stays"), stays);
  // One error for each of the two requests. Both are turned down when made, so the two frames run
  // since add none.
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(SceneBehaviourTest, DontDestroyOnLoadOnAChildIsRefused) {
  LogCapture log;
  QuietLog quiet;
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  Object::DontDestroyOnLoad(child);
  EXPECT_GE(log.Count(LogType::Warning) + log.Count(LogType::Error), 1);
  SceneManager::LoadScene("Town");
  // Still valid here, as LoadScene only queues; the child goes with its unmarked root in the next
  // step.
  Ref<GameObject> child_ref = child;
  player_.StepFrame(1 / 30.0f);
  EXPECT_FALSE(child_ref);
}

}  // namespace
}  // namespace engine
