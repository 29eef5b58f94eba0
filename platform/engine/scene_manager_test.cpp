/*
 * Checks scene loading through both SceneManager and Application, stepping a player frame by
 * frame. The fixture registers small scenes whose recorders write their lifecycle events to a
 * journal. The tests then request loads, confirm that nothing changes before the next step, and
 * compare surviving objects, event order and frame numbers afterwards.
 */
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/recorder_test_support.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

class SceneTest : public test_util::PlayerTest {
 protected:
  void SetUp() override {
    // Names are case-sensitive, so "town" and "Town" are separate scenes. This recorder has no
    // label and its events carry the object's name, as in "TownRoot.Awake"; the other one's read
    // "town.Awake".
    SceneManager::Register("town", [this] {
      GameObject::Create("TownRoot")->AddComponent<Recorder>(&journal_);
    });
    SceneManager::Register("empty2", [] {});
    SceneManager::Register("Town", [this] {
      GameObject::Create("TownRoot")->AddComponent<Recorder>(&journal_, "town");
    });
  }
  void TearDown() override {
    // The registry outlives the fixture and two of the builders capture it, so each name
    // registered in SetUp is removed here.
    SceneManager::Unregister("town");
    SceneManager::Unregister("empty2");
    SceneManager::Unregister("Town");
  }
};

Coroutine LoadAndNote(Journal* j, std::string name) {
  auto op = Application::LoadLevelAsync(name);
  // Runs inside StartCoroutine, before the first suspension, so it notes the frame of the request.
  j->push_back("requested@" + std::to_string(Time::frameCount()));
  co_await op;
  j->push_back("loaded " + Application::loadedLevelName() + "@" + std::to_string(Time::frameCount()));
}

TEST_F(SceneTest, LoadKeepsOnlyRootsMarkedToSurvive) {
  GameObject* keep = GameObject::Create("Keep");
  Object::DontDestroyOnLoad(keep);
  GameObject* child_of_keep = GameObject::Create("KeepChild", keep->transform());
  GameObject* gone = GameObject::Create("Gone");
  gone->AddComponent<Recorder>(&journal_);
  Debug::SetEchoToStderr(false);
  LogCapture log;
  Object::DontDestroyOnLoad(child_of_keep->transform());  // on a child: refused, the root decides
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(LogType::Warning, "root GameObjects"));
  Ref<GameObject> gone_ref(gone), child_ref(child_of_keep);
  // Lets the startup events of "Gone" happen now; clearing the journal next leaves just what the
  // load causes.
  Step();
  journal_.clear();

  auto* host = keep->AddComponent<Behaviour>();
  Journal loads;
  // The host sits on the kept root, so the coroutine's owner is still there when the load
  // completes.
  host->StartCoroutine(LoadAndNote(&loads, "town"));
  EXPECT_TRUE(Application::isLoadingLevel());
  Step();
  EXPECT_FALSE(gone_ref);
  EXPECT_TRUE(child_ref);
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_NE(GameObject::Find("TownRoot"), nullptr);
  // The load runs at the start of the frame, so the old root is gone before the new one wakes, and
  // the new root still gets its Start, Update and LateUpdate in that same frame.
  EXPECT_EQ(journal_, (Journal{"Gone.OnDisable", "Gone.OnDestroy", "TownRoot.Awake", "TownRoot.OnEnable",
                               "TownRoot.Start", "TownRoot.Update", "TownRoot.LateUpdate"}));
  // The first Step made the frame count 1, when the request was noted; the second made it 2, when
  // the load ran and the coroutine resumed.
  EXPECT_EQ(loads, (Journal{"requested@1", "loaded town@2"}));
  EXPECT_EQ(Application::loadedLevelName(), "town");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheScene) {
  GameObject* stay = GameObject::Create("Stay");
  Ref<GameObject> ref(stay);
  SceneManager::LoadScene("town", LoadSceneMode::Additive);
  Step();
  EXPECT_TRUE(ref);
  EXPECT_NE(GameObject::Find("TownRoot"), nullptr);
  // Only a Single load sets the active name, so after an additive one it is still empty.
  EXPECT_EQ(Application::loadedLevelName(), "");
  // The default mode is a full load, which removes the first object and the root that was added to
  // it.
  Application::LoadLevel("empty2");
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("TownRoot"), nullptr);
  EXPECT_EQ(Application::loadedLevelName(), "empty2");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndGivesNoOperation) {
  Debug::SetEchoToStderr(false);
  LogCapture log;
  EXPECT_EQ(Application::LoadLevelAsync("nowhere"), nullptr);
  Application::LoadLevel("nowhere");
  Debug::SetEchoToStderr(true);
  // The async and the plain request log one error each, at once and without a frame being stepped.
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_FALSE(Application::isLoadingLevel());
}

TEST_F(SceneTest, TwoLoadsInOneFrameRunInOrder) {
  // Both requests are served in one step: "town" is built, then the full load of "empty2" destroys
  // its root again. Both operations complete, and the later load decides the active name.
  auto first = SceneManager::LoadSceneAsync("town");
  auto second = SceneManager::LoadSceneAsync("empty2");
  Step();
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(Application::loadedLevelName(), "empty2");
  EXPECT_EQ(GameObject::Find("TownRoot"), nullptr);
}

// ---- a full level load as game code sees it: every root not kept on load is
// destroyed (with OnDestroy), then the level's own objects are built; the load
// completes in a later frame ----

Coroutine LoadAndMark(std::string level, int* finished_frame) {
  auto op = SceneManager::LoadSceneAsync(level);
  co_await op;
  *finished_frame = Time::frameCount();
}

TEST_F(SceneTest, ALevelLoadKeepsOnlyTheRootsMarkedToStay) {
  GameObject* kept = GameObject::Create("Main");
  kept->AddComponent<Recorder>(&journal_, "kept");
  GameObject* kept_child = GameObject::Create("KeptChild", kept->transform());
  Object::DontDestroyOnLoad(kept);
  GameObject* doomed = GameObject::Create("Login");
  doomed->AddComponent<Recorder>(&journal_, "doomed");
  GameObject::Create("DoomedChild", doomed->transform())->AddComponent<Recorder>(&journal_, "doomedChild");
  Ref<GameObject> doomed_ref = doomed;
  player_.StepFrame(1 / 30.0f);
  // Empties the journal of setup and first-frame events before the load.
  Take(journal_);

  // No frame has this number, so it shows that the coroutine has not yet passed its co_await.
  int finished = -1;
  kept->GetComponent<Recorder>()->StartCoroutine(LoadAndMark("Town", &finished));
  EXPECT_TRUE(doomed_ref) << "nothing happens before the next frame";
  EXPECT_EQ(finished, -1);
  player_.StepFrame(1 / 30.0f);

  // The child was never marked or destroyed by itself; it goes because its root does.
  EXPECT_FALSE(doomed_ref);
  EXPECT_EQ(GameObject::Find("DoomedChild"), nullptr);
  EXPECT_EQ(GameObject::Find("Main"), kept);
  EXPECT_EQ(kept->transform()->Find("KeptChild"), kept_child->transform()) << "a kept root keeps its children";
  EXPECT_NE(GameObject::Find("TownRoot"), nullptr);
  // The operation completes inside the step that loads, so the waiting coroutine sees the current
  // frame number.
  EXPECT_EQ(finished, Time::frameCount());
  EXPECT_EQ(SceneManager::activeSceneName(), "Town");
  std::string events = Take(journal_);
  EXPECT_NE(events.find("doomed.OnDestroy"), std::string::npos) << events;
  EXPECT_NE(events.find("doomedChild.OnDestroy"), std::string::npos) << events;
  EXPECT_EQ(events.find("kept.OnDestroy"), std::string::npos) << events;
  EXPECT_NE(events.find("town.Awake"), std::string::npos) << events;
  // Smaller position means earlier event: the doomed root is destroyed before the builder creates
  // the new one.
  EXPECT_LT(events.find("doomed.OnDestroy"), events.find("town.Awake")) << events;
}

TEST_F(SceneTest, AnUnknownLevelIsLoggedAndChangesNothing) {
  LogCapture log;
  QuietLog quiet;
  GameObject* stays = GameObject::Create("Stays");
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  SceneManager::LoadScene("Nowhere");
  // Two frames give a wrongly queued load the chance to run; the object must still be there
  // afterwards.
  player_.RunFrames(2, 1 / 30.0f);
  EXPECT_EQ(GameObject::Find("Stays"), stays);
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(SceneTest, DontDestroyOnLoadOnAChildIsRefused) {
  LogCapture log;
  QuietLog quiet;
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  Object::DontDestroyOnLoad(child);
  // Either severity will do; what matters is that the refusal is reported.
  EXPECT_GE(log.Count(LogType::Warning) + log.Count(LogType::Error), 1);
  SceneManager::LoadScene("Town");
  Ref<GameObject> child_ref = child;
  player_.StepFrame(1 / 30.0f);
  // The refused call left no mark on the root either, so the full load removed both.
  EXPECT_FALSE(child_ref);
}

}  // namespace
}  // namespace engine
