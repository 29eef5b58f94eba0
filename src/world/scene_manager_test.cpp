/*
 * Checks scene changes by running engine frames over small registered prefabs and noting, at each
 * callback, which scenes are in place and whether the loader still lives. The fixture clears the
 * manager's static state around each test, because queue, current name and loader are shared by
 * the whole process. Further tests step a SceneLoadRoutine by hand, without the queue, and put
 * settings documents through reading, writing and reading again. Expected strings depend on
 * callbacks running before the loader is destroyed.
 */
#include "world/scene_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/render_settings.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/text_asset.h"
#include "world/map_config.h"

namespace {

// Marks the root of a scene prefab with its scene's name.
class SceneMark : public engine::Behaviour {
 public:
  std::string sid;
};

// Each colour is four flat keys, ending in r, g, b and a. The second lightmap is empty, there is
// no skybox, and "ignored" is a key the reader does not know. Tests below edit this text by
// searching for exact pieces, so a change of spacing or values here makes find return npos and
// replace throw.
const char* kFogDocument = R"({"sceneName":"map_a","hasMapSetting":true,
  "ambientLightr":0.5,"ambientLightg":0.25,"ambientLightb":1,"ambientLighta":1,
  "flareFadeSpeed":2,"flareStrength":0.5,"fog":true,
  "fogColorr":1,"fogColorg":0,"fogColorb":0,"fogColora":1,
  "fogDensity":0.2,"fogEndDistance":80,"fogMode":1,"fogStartDistance":5,"haloStrength":0.75,
  "hasLightMap":true,"lightMapNum":2,"lightMapChild0":{"lightmapFar":"far0"},"lightMapChild1":{},
  "bakedColorSpace":1,"lightmapsMode":2,"ignored":"yes"})";

// Three scenes have prefabs, but only map_a has a settings document, so map_b can show what
// happens without one.
class SceneChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ResetForTests();
    for (const char* sid : {"map_a", "map_b", "map_zhuye_01"}) {
      engine::Resources::RegisterPrefab(std::string("Scenes/") + sid, [sid] {
        engine::GameObject* root = engine::GameObject::Create(std::string("scene_") + sid);
        // The captured pointer is to a string literal, so it stays valid whenever the prefab is
        // built later.
        root->AddComponent<SceneMark>()->sid = sid;
        return root;
      });
    }
    engine::Resources::RegisterAsset("Scenes/MapConfig/map_a",
                                     [] { return std::make_unique<engine::TextAsset>("map_a", kFogDocument); });
  }
  void TearDown() override {
    // Waiting callbacks made by Note() hold this fixture's address, so they are dropped before it
    // goes.
    SceneManager::ResetForTests();
    for (const char* sid : {"map_a", "map_b", "map_zhuye_01"}) {
      engine::Resources::UnregisterPrefab(std::string("Scenes/") + sid);
    }
  }
  void Step(int frames = 1) { player_.RunFrames(frames, 0.1f); }
  // The scene prefabs in place.
  static std::vector<std::string> Placed() {
    std::vector<std::string> out;
    for (SceneMark* m : engine::FindObjectsOfType<SceneMark>()) out.push_back(m->sid);
    return out;
  }
  static bool LoaderAlive() { return engine::GameObject::Find(SceneManager::kLoaderName) != nullptr; }
  // Records each callback with what was in place when it ran.
  ScneneLoadedDelegate<std::string> Note() {
    return [this](const std::string& sid, const std::string& param) {
      std::string placed;
      for (const std::string& p : Placed()) placed += p + ";";
      // Param "1" on map_a gives "map_a/1 placed map_a; loader". The ending shows that the
      // callback ran before Finish destroyed the loader.
      calls_.push_back(sid + "/" + param + " placed " + placed + (LoaderAlive() ? " loader" : ""));
    };
  }

  std::vector<std::string> calls_;
  engine::Player player_;
};

TEST_F(SceneChangeTest, AChangeLoadsTheEmptyLevelThenPlacesTheSceneAndCallsBack) {
  // The type is spelled out because deduction would find const char* from the literal and
  // std::string from Note(), and fail.
  SceneManager::ChangeScene<std::string>("map_zhuye_01", Note(), "empty_scene");
  EXPECT_EQ(SceneManager::currentScene(), "map_zhuye_01");  // set at the request
  EXPECT_TRUE(LoaderAlive());
  EXPECT_TRUE(calls_.empty());
  Step(3);
  // The loader is new, so its index goes from 0 to 1, the second empty level.
  EXPECT_EQ(engine::Application::loadedLevelName(), "empty2");
  EXPECT_EQ(calls_, (std::vector<std::string>{"map_zhuye_01/empty_scene placed map_zhuye_01; loader"}));
  EXPECT_EQ(Placed(), (std::vector<std::string>{"map_zhuye_01"}));
  EXPECT_FALSE(LoaderAlive());
  EXPECT_FALSE(SceneManager::isChanging());

  // Without a callback it still loads and the loader goes.
  SceneManager::ChangeScene("map_b");
  Step(3);
  // Only map_b is left, because loading the empty level removed the scene placed before it.
  EXPECT_EQ(Placed(), (std::vector<std::string>{"map_b"}));
  EXPECT_FALSE(LoaderAlive());
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(SceneChangeTest, TheCurrentSceneCallsBackAtOnceAndLoadsNothing) {
  // After the reset the current name is empty, so a request for "" matches it. Nothing is loading
  // or waiting, so the callback runs inside the call, with no scene in place.
  SceneManager::ChangeScene<std::string>("", Note(), "p");  // the start's current scene
  EXPECT_EQ(calls_, (std::vector<std::string>{"/p placed "}));
  SceneManager::ChangeScene("map_a");
  Step(3);
  calls_.clear();
  SceneManager::ChangeScene<std::string>("map_a", Note(), "again");
  EXPECT_EQ(calls_, (std::vector<std::string>{"map_a/again placed map_a;"}));
  // No frame has run since the request, so a loader created by it would still be found here.
  EXPECT_FALSE(LoaderAlive());
  int plainCalls = 0;
  SceneManager::ChangeScene("map_a", [&plainCalls] { ++plainCalls; });
  EXPECT_EQ(plainCalls, 1);
}

// Three requests make two loads: map_a takes the slot, map_b waits, and the third request adds its
// callback to the waiting map_b entry.
TEST_F(SceneChangeTest, ChangesRunInTurnAndTheLoadingSceneCallsBackOncePlaced) {
  SceneManager::ChangeScene<std::string>("map_a", Note(), "1");
  SceneManager::ChangeScene<std::string>("map_b", Note(), "2");
  SceneManager::ChangeScene<std::string>("map_b", Note(), "3");  // still loading: waits for it
  EXPECT_EQ(SceneManager::currentScene(), "map_b");
  EXPECT_TRUE(calls_.empty());
  Step(8);
  // Callbacks 2 and 3 share one load and run in the order they were asked, both before that loader
  // goes.
  EXPECT_EQ(calls_, (std::vector<std::string>{"map_a/1 placed map_a; loader", "map_b/2 placed map_b; loader",
                                              "map_b/3 placed map_b; loader"}));
  EXPECT_EQ(Placed(), (std::vector<std::string>{"map_b"}));  // the older scene never lands on the newer
  EXPECT_FALSE(LoaderAlive());
}

// The exception is caught around the single callback, so map_a still finishes and map_b starts.
// The callback of map_b then asks for map_zhuye_01 while its own loader is alive, so that change
// is queued and started by Finish.
TEST_F(SceneChangeTest, ACallbackMayChangeAgainAndAFailingOneDoesNotStopTheQueue) {
  SceneManager::ChangeScene<std::string>(
      "map_a", [](const std::string&, const std::string&) { throw std::runtime_error("broken screen"); }, "x");
  SceneManager::ChangeScene("map_b", [this] {
    SceneManager::ChangeScene<std::string>("map_zhuye_01", Note(), "from b");
  });
  engine::QuietLog quiet;
  engine::LogCapture log;
  Step(10);
  EXPECT_TRUE(log.Contains("broken screen"));
  EXPECT_EQ(calls_, (std::vector<std::string>{"map_zhuye_01/from b placed map_zhuye_01; loader"}));
  EXPECT_FALSE(LoaderAlive());
}

// Re-entering skips the comparison with the current name: map_a loads a second time, and map_b is
// placed while the name stays map_a.
TEST_F(SceneChangeTest, ReEnterReloadsWithoutTouchingTheCurrentName) {
  SceneManager::ChangeScene("map_a");
  Step(3);
  SceneManager::ReEnterScene<std::string>("map_a", Note(), "");
  SceneManager::ReEnterScene<std::string>("map_b", Note(), "");
  Step(6);
  EXPECT_EQ(calls_, (std::vector<std::string>{"map_a/ placed map_a; loader", "map_b/ placed map_b; loader"}));
  EXPECT_EQ(SceneManager::currentScene(), "map_a");
  // The int form passes its value through as well.
  int got = -1;
  SceneManager::ChangeScene<int>("map_zhuye_01", [&got](const std::string&, const int& p) { got = p; }, 7);
  Step(3);
  EXPECT_EQ(got, 7);
}

TEST_F(SceneChangeTest, TheSettingsDocumentIsApplied) {
  SceneManager::ChangeScene("map_a");
  Step(3);
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_EQ(engine::RenderSettings::fogMode, engine::FogMode::Linear);
  EXPECT_FLOAT_EQ(engine::RenderSettings::ambientLight.g, 0.25f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, 80);
  EXPECT_FALSE(engine::RenderSettings::skybox);
  // The empty second entry counts too: two slots, the last one without textures.
  ASSERT_EQ(engine::LightmapSettings::lightmaps.size(), 2u);
  EXPECT_EQ(engine::LightmapSettings::lightmapsMode, engine::LightmapsMode::SeparateDirectional);
  // A scene without a document keeps what the empty level left.
  SceneManager::ChangeScene("map_b");
  Step(3);
  EXPECT_FALSE(engine::RenderSettings::fog);
}

TEST(SceneLoadRoutineTest, StepsOnceEachAndNoMore) {
  engine::Player player;
  // With loader_ empty, the loader made here is not the queue's own, so its Finish destroys the
  // object and starts nothing.
  SceneManager::ResetForTests();
  engine::GameObject* go = engine::GameObject::Create(SceneManager::kLoaderName);
  SceneManager* loader = go->AddComponent<SceneManager>();
  int called = 0;
  SceneLoadRoutine r(loader, "nowhere", [&called] { ++called; });
  EXPECT_FALSE(r.Current());
  EXPECT_THROW(r.Reset(), std::logic_error);
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.changeSid(), "empty2");
  ASSERT_TRUE(r.Current());
  // The routine does not check that the operation has ended. Waiting is the coroutine's part, so a
  // direct second call goes straight on to placing.
  EXPECT_FALSE(r.MoveNext());  // places the scene and calls back
  EXPECT_EQ(called, 1);  // a missing prefab still calls back
  EXPECT_FALSE(r.MoveNext());
  EXPECT_EQ(called, 1);

  // The loader was destroyed by the first routine's Finish. This is harmless here, because a
  // disposed routine returns false before it uses its owner.
  SceneLoadRoutine disposed(loader, "nowhere", [&called] { ++called; });
  disposed.Dispose();
  EXPECT_FALSE(disposed.MoveNext());
  EXPECT_EQ(called, 1);
}

TEST(MapConfigTest, ReadsWritesAndRefusesBrokenDocuments) {
  engine::QuietLog quiet;
  MapConfig config;
  ASSERT_TRUE(config.ReadConfig(kFogDocument));
  EXPECT_EQ(config.sceneName, "map_a");
  ASSERT_EQ(config.lightMap.lightmaps.size(), 2u);
  EXPECT_EQ(config.lightMap.lightmaps[0].lightmapFar, "far0");
  EXPECT_FALSE(config.lightMap.lightmaps[0].lightmapNear);
  EXPECT_FALSE(config.mapRenderSet.skybox);

  const std::string written = config.WriteConfig();
  // Index 1 is just after the opening brace. Keys sorted by name would put ambientLighta there, so
  // this shows that the document has its own key order.
  EXPECT_EQ(written.find("\"sceneName\""), 1u);
  EXPECT_LT(written.find("\"haloStrength\""), written.find("\"hasLightMap\""));
  EXPECT_LT(written.find("\"lightMapChild1\""), written.find("\"bakedColorSpace\""));
  EXPECT_EQ(written.find("ignored"), std::string::npos);
  MapConfig again;
  ASSERT_TRUE(again.ReadConfig(written));
  // Comparing texts covers every key written, without listing the fields.
  EXPECT_EQ(again.WriteConfig(), written);

  struct Row {
    const char* name;
    std::string text;
  };
  std::string noFog = kFogDocument;
  noFog.replace(noFog.find("\"fog\":true,"), 11, "");
  std::string textMode = kFogDocument;
  textMode.replace(textMode.find("\"fogMode\":1"), 11, "\"fogMode\":\"1\"");
  std::string noMaps = kFogDocument;
  noMaps.replace(noMaps.find("\"lightMapNum\":2"), 15, "\"lightMapNum\":0");
  std::string hugeCount = kFogDocument;
  // The count is the largest 32-bit int, while the document still holds two children.
  hugeCount.replace(hugeCount.find("\"lightMapNum\":2"), 15, "\"lightMapNum\":2147483647");
  std::string beyondFloat = kFogDocument;
  beyondFloat.replace(beyondFloat.find("\"fogEndDistance\":80"), 20, "\"fogEndDistance\":1e39");
  std::string beyondFloatBelow = kFogDocument;
  beyondFloatBelow.replace(beyondFloatBelow.find("\"haloStrength\":0.75"), 20, "\"haloStrength\":-1e300");
  const std::vector<Row> rows = {{"not json", "{"},
                                 {"an array", "[1]"},
                                 {"missing key", noFog},
                                 {"wrong kind", textMode},
                                 {"lightmaps promised, none given", noMaps},
                                 {"more lightmaps counted than given", hugeCount},
                                 {"a number beyond a float", beyondFloat},
                                 {"a number below a float", beyondFloatBelow}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a good copy, so the comparison after the refused read shows any field
    // that was changed on the way.
    MapConfig kept = config;
    EXPECT_FALSE(kept.ReadConfig(row.text));
    EXPECT_EQ(kept.WriteConfig(), written);
  }
}

TEST(MapConfigTest, ADocumentWithoutLightmapsIsWrittenSoThatItReadsAgain) {
  engine::QuietLog quiet;
  std::string noMaps = kFogDocument;
  // A count of 0 is accepted here because hasLightMap is false too; with true it is refused, as in
  // the rows above. The lightMapChild entries stay in the text and must be passed over.
  noMaps.replace(noMaps.find("\"hasLightMap\":true,\"lightMapNum\":2"), 34, "\"hasLightMap\":false,\"lightMapNum\":0");
  MapConfig config;
  ASSERT_TRUE(config.ReadConfig(noMaps));
  EXPECT_TRUE(config.lightMap.lightmaps.empty());
  const std::string written = config.WriteConfig();
  EXPECT_NE(written.find("\"lightMapNum\":0"), std::string::npos) << written;
  EXPECT_EQ(written.find("lightMapChild"), std::string::npos);
  MapConfig again;
  ASSERT_TRUE(again.ReadConfig(written)) << written;
  EXPECT_EQ(again.WriteConfig(), written);
}

}  // namespace
