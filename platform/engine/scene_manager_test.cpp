#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/debug.h"
#include "engine/recorder_test_util.h"
#include "engine/time.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;

class SceneTest : public test_util::PlayerTest {
 protected:
  void SetUp() override {
    SceneManager::Register("town", [this] {
      GameObject::Create("TownRoot")->AddComponent<Recorder>(&journal_);
    });
    SceneManager::Register("empty2", [] {});
  }
  void TearDown() override {
    SceneManager::Unregister("town");
    SceneManager::Unregister("empty2");
  }
};

Coroutine LoadAndNote(Journal* j, std::string name) {
  auto op = Application::LoadLevelAsync(name);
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
  Step();
  journal_.clear();

  auto* host = keep->AddComponent<Behaviour>();
  Journal loads;
  host->StartCoroutine(LoadAndNote(&loads, "town"));
  EXPECT_TRUE(Application::isLoadingLevel());
  Step();
  EXPECT_FALSE(gone_ref);
  EXPECT_TRUE(child_ref);
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_NE(GameObject::Find("TownRoot"), nullptr);
  EXPECT_EQ(journal_, (Journal{"Gone.OnDisable", "Gone.OnDestroy", "TownRoot.Awake", "TownRoot.OnEnable",
                               "TownRoot.Start", "TownRoot.Update", "TownRoot.LateUpdate"}));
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
  EXPECT_EQ(Application::loadedLevelName(), "");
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
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_FALSE(Application::isLoadingLevel());
}

TEST_F(SceneTest, TwoLoadsInOneFrameRunInOrder) {
  auto first = SceneManager::LoadSceneAsync("town");
  auto second = SceneManager::LoadSceneAsync("empty2");
  Step();
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(Application::loadedLevelName(), "empty2");
  EXPECT_EQ(GameObject::Find("TownRoot"), nullptr);
}

}  // namespace
}  // namespace engine
