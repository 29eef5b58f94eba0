// Every effect the shipped effect table names has its prefab, and each, shown through the
// effect manager, draws a sprite of the effects' atlas that moves while it plays: in a popup's
// panel and on a fight's card, which has no panel.
#include "battle_view/effects/scene_effect_prefabs.h"

#include <gtest/gtest.h>

#include <google/protobuf/message.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle_view/battle_services.h"
#include "battle_view/effects/effect_manager.h"
#include "config/config_catalogue.h"
#include "config/config_test_support.h"
#include "config_rows/effect_config.pb.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "prefab_kit/prefab_kit.h"
#include "tools/config-pack/pack_builder.h"
#include "ui/prefabs/effect_look_test_support.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "ui/ui_test_support.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace {

// The shipped effect table's rows: id to prefab path.
std::map<int, std::string> ShippedEffectRows() {
  std::map<int, std::string> out;
  std::map<int32_t, config_pack::TableSource> sources;
  std::string error;
  // Failures here are recorded without leaving the function, since the fatal assertions of the
  // test library need a function returning void. Callers assert that the result is not empty.
  EXPECT_TRUE(config_pack::ReadTableSources(ShippedConfigSources(), &sources, &error)) << error;
  auto source = sources.find(static_cast<int32_t>(ConfigFile::effect_config));
  if (source == sources.end()) {
    ADD_FAILURE() << "no shipped effect_config";
    return out;
  }
  std::vector<std::unique_ptr<google::protobuf::Message>> rows;
  EXPECT_TRUE(config_pack::ReadTableRows(ConfigFile::effect_config, source->second.text, &rows, &error)) << error;
  // Rows are keyed by effect id, so if an id came twice the later row would win; a message of
  // another type is skipped.
  for (const auto& message : rows)
    if (const auto* row = dynamic_cast<const config::effect_config*>(message.get())) out[row->effectid()] = row->effecturl();
  return out;
}

// Stands in for the battle's script source with the shipped paths only: skills and action scripts
// are answered as absent, and an unknown effect id gives an empty path.
class ShippedPaths : public IBattleScripts {
 public:
  std::map<int, std::string> paths = ShippedEffectRows();
  std::optional<BattleSkillRow> getSkill(int) override { return std::nullopt; }
  const std::string* getActionScript(int) override { return nullptr; }
  std::string getEffectPath(int id) override {
    auto it = paths.find(id);
    return it == paths.end() ? std::string() : it->second;
  }
};

// Checks the table and the registered prefabs against each other in both directions, so neither a
// row without a prefab nor a prefab without a row goes unnoticed.
TEST(SceneEffectPrefabsTest, EveryShippedEffectHasItsPrefab) {
  const std::map<int, std::string> rows = ShippedEffectRows();
  ASSERT_FALSE(rows.empty());
  SceneEffectPrefabs::Register();
  // A set, because several ids may name the same path.
  std::set<std::string> named;
  for (const auto& [id, path] : rows) {
    named.insert(path);
    EXPECT_TRUE(engine::Resources::HasPrefab(path)) << "effect_config row " << id << " names the prefab " << path
                                                    << ", which is not there";
  }
  // No stand-in without a row that shows it.
  for (std::string_view path : SceneEffectPrefabs::Paths()) EXPECT_TRUE(named.count(std::string(path))) << path;
  // The prefab registry outlives the test, so what was registered is taken out again.
  for (std::string_view path : SceneEffectPrefabs::Paths()) engine::Resources::UnregisterPrefab(path);
}

// The atlas as shipped, in the test's own data folder; the shipped rows' paths.
class SceneEffectDrawing : public uitest::UIFramework {
 protected:
  // Used both as the card's layer number and as a bit in the camera's mask, 1 << 9 = 512; the two
  // must agree for the camera to see the card.
  static constexpr int kFightLayer = 9;

  void SetUp() override {
    const std::filesystem::path art = folders.data() / "Raw" / "textures" / "ui_effects";
    std::filesystem::create_directories(art);
    // The picture and the text file beside it are copied together; a missing source file makes the
    // copy throw, which fails the test.
    for (const char* file : {"ui_effects.png", "ui_effects.txt"})
      std::filesystem::copy_file(golden::SourcePath("data/Raw/textures/ui_effects") / file, art / file);
    SceneEffectPrefabs::Register();
    // The services are handed the address of a fixture member, so TearDown has to withdraw it
    // before the fixture is destroyed.
    BattleServices::Set(&paths);
    manager = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
  }
  void TearDown() override {
    // The cast gives the null a type, which tells Set that it is the scripts service being
    // cleared.
    BattleServices::Set(static_cast<IBattleScripts*>(nullptr));
    for (std::string_view path : SceneEffectPrefabs::Paths()) engine::Resources::UnregisterPrefab(path);
    // The pool is emptied before its instance is dropped, so that no effect kept from this test
    // turns up in the next one.
    PoolManager::Instance().ClearPool();
    PoolManager::clearInstance();
  }

  // A fight's scene: its camera sees only its layer; a card on it, no panel above.
  engine::Transform* FightCard() {
    auto* scene = engine::GameObject::Create("Battle3D");
    auto* eye = engine::GameObject::Create("Camera", scene->transform());
    eye->transform()->set_localPosition({320, 480, -900});
    fightCamera = eye->AddComponent<engine::Camera>();
    fightCamera->cullingMask = 1 << kFightLayer;
    fightCamera->depth = -1;
    auto* card = engine::GameObject::Create("CardRoot", scene->transform());
    // An effect takes its layer from the parent of its holder, which is this card. Without the
    // layer set here the effect would land outside the fight camera's mask.
    card->set_layer(kFightLayer);
    card->transform()->set_localPosition({320, 480, 0});
    return card->transform();
  }

  ShippedPaths paths;
  engine::ScopedAppFolders folders;
  EffectManager* manager = nullptr;
  engine::Camera* fightCamera = nullptr;
};

TEST_F(SceneEffectDrawing, EachEffectShowsASpriteOfItsAtlasThatMovesWhileItPlays) {
  ASSERT_TRUE(config->popupCanvas);
  engine::GameObject* popup = prefab_kit::Child("Popup", config->popupCanvas->gameObject());
  // With this panel above it an effect in the popup adds none of its own, while on the card it has
  // to; the two places cover both branches.
  popup->AddComponent<uikit::UIPanel>();
  struct Place {
    const char* what;
    engine::Transform* parent;
    const engine::Camera* camera;  // null: the UI's
  };
  engine::Transform* card = FightCard();
  const Place places[] = {{"in a popup", popup->transform(), nullptr}, {"on a fight's card", card, fightCamera}};
  // Capturing starts before the first effect is shown, so the check at the end covers the errors
  // of every effect in both places.
  engine::LogCapture log;
  // With an empty table the loops below would run no checks and the test would pass for nothing.
  ASSERT_FALSE(paths.paths.empty());
  for (const Place& place : places) {
    for (const auto& [id, path] : paths.paths) {
      SCOPED_TRACE(std::string(place.what) + ": " + std::to_string(id) + " " + path);
      engine::Ref<engine::GameObject> holder(manager->ShowSceneEffect(id, place.parent));
      ASSERT_TRUE(holder);
      std::vector<effect_test::Look> looks;
      // Four frames make 0.4 s, less than the shortest one-off's 0.5 s, so even effects that
      // remove themselves must still be there, and there are enough looks to compare for movement.
      for (int frame = 0; frame < 4; ++frame) {
        Frame(0.1f);
        ASSERT_TRUE(holder) << "gone at frame " << frame;
        effect_test::Look look;
        ASSERT_TRUE(effect_test::LookOfItsSprite(holder.get(), look)) << "frame " << frame;
        // The camera tells the places apart: the popup's effect must report none, the card's must
        // report the fight camera.
        EXPECT_EQ(look.camera, place.camera);
        looks.push_back(look);
      }
      effect_test::ExpectItMoves(looks);
      engine::Object::Destroy(holder.get());
      // One more frame lets the destruction take effect before the next effect is shown.
      Frame(0.1f);
    }
  }
  for (const auto& e : log.entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.message;
}

// A lasting effect (a glow round what can be taken, a card's anger) stays for as long as its
// holder; a one-off (a chest opening, an anger released) ends and its holder goes.
TEST_F(SceneEffectDrawing, LastingEffectsStayAndOneOffsEnd) {
  struct Case {
    int id;
    bool lasts;
  };
  engine::Transform* card = FightCard();
  // The ids mix both kinds, so that an effect which never ends and one which ends too early are
  // both caught.
  for (const Case& c : {Case{3000003, true}, Case{3000004, true}, Case{10003, true}, Case{10005, true},
                        Case{3000002, false}, Case{10007, false}, Case{20002, false}}) {
    SCOPED_TRACE(c.id);
    engine::Ref<engine::GameObject> holder(manager->ShowSceneEffect(c.id, card));
    ASSERT_TRUE(holder);
    ASSERT_NE(holder->GetComponentInChildren<BaseEffect>(true), nullptr);
    // Five seconds are well past the longest effect time of 2 s: a one-off has ended by then, and
    // a lasting one has gone through several rounds of its motion.
    for (int frame = 0; frame < 50; ++frame) Frame(0.1f);
    EXPECT_EQ(static_cast<bool>(holder), c.lasts);
    // A one-off has already taken its holder with it, so only a lasting effect's holder is left to
    // destroy.
    if (holder) engine::Object::Destroy(holder.get());
    Frame(0.1f);
  }
}

}  // namespace
