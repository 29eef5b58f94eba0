// Every effect the shipped UI effect table names has its prefab, and each draws a sprite of the
// effects' atlas that moves while it plays.
#include <gtest/gtest.h>

#include <google/protobuf/message.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/config_catalogue.h"
#include "engine/background_jobs.h"
#include "engine/graphics.h"
#include "engine/renderer.h"
#include "engine/instantiate.h"
#include "engine/test_support.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_describe.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/prefabs/effect_look_test_support.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "ui/ui_test_support.h"
#include "config/config_test_support.h"
#include "config_rows/ui_effect_config.pb.h"
#include "engine/resources.h"
#include "tools/config-pack/pack_builder.h"
#include "ui/prefabs/ui_effect_prefabs.h"

namespace {

TEST(UiEffectPrefabsTest, EveryShippedUiEffectHasItsPrefab) {
  std::map<int32_t, config_pack::TableSource> sources;
  std::string error;
  ASSERT_TRUE(config_pack::ReadTableSources(ShippedConfigSources(), &sources, &error)) << error;
  auto source = sources.find(static_cast<int32_t>(ConfigFile::ui_effect_config));
  ASSERT_NE(source, sources.end());
  std::vector<std::unique_ptr<google::protobuf::Message>> rows;
  ASSERT_TRUE(config_pack::ReadTableRows(ConfigFile::ui_effect_config, source->second.text, &rows, &error)) << error;
  ASSERT_FALSE(rows.empty());

  UiEffectPrefabs::Register();
  std::set<std::string> named;
  for (const auto& message : rows) {
    const auto* row = dynamic_cast<const config::ui_effect_config*>(message.get());
    ASSERT_TRUE(row);
    named.insert(row->effecturl());
    // The fight's HUD registers the pets' two (its own test builds them from these rows).
    if (row->effectid() == 8000000 || row->effectid() == 8000001) continue;
    EXPECT_TRUE(engine::Resources::HasPrefab(row->effecturl()))
        << "ui_effect_config row " << row->effectid() << " names the prefab " << row->effecturl() << ", which is not there";
  }
  // No stand-in without a row that plays it, but the role level-up popup's, which it loads by its path.
  named.insert("effects/UI/roleupgrade/ui_roleupgrade");
  for (std::string_view path : UiEffectPrefabs::Paths()) EXPECT_TRUE(named.count(std::string(path))) << path;
  for (std::string_view path : UiEffectPrefabs::Paths()) engine::Resources::UnregisterPrefab(path);
}

// The atlas as shipped, in the test's own data folder.
class UiEffectDrawing : public uitest::UIFramework {
 protected:
  void SetUp() override {
    const std::filesystem::path art = folders.data() / "Raw" / "textures" / "ui_effects";
    std::filesystem::create_directories(art);
    for (const char* file : {"ui_effects.png", "ui_effects.txt"})
      std::filesystem::copy_file(golden::SourcePath("data/Raw/textures/ui_effects") / file, art / file);
    UiEffectPrefabs::Register();
  }
  void TearDown() override {
    for (std::string_view path : UiEffectPrefabs::Paths()) engine::Resources::UnregisterPrefab(path);
  }
  engine::ScopedAppFolders folders;
};

TEST_F(UiEffectDrawing, EachEffectShowsASpriteOfItsAtlasThatMovesWhileItPlays) {
  // In a popup's panel, as a level-up's or a meal's effect is.
  ASSERT_TRUE(config->popupCanvas);
  engine::GameObject* popup = prefab_kit::Child("Popup", config->popupCanvas->gameObject());
  popup->AddComponent<uikit::UIPanel>();
  engine::Transform* parent = popup->transform();
  for (std::string_view path : UiEffectPrefabs::Paths()) {
    SCOPED_TRACE(std::string(path));
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* effect = engine::Instantiate(prefab, parent);
    effect->SetActive(true);
    std::vector<effect_test::Look> looks;
    for (int frame = 0; frame < 4; ++frame) {
      Frame(0.1f);
      effect_test::Look look;
      ASSERT_TRUE(effect_test::LookOfItsSprite(effect, look)) << "frame " << frame;
      looks.push_back(look);
    }
    effect_test::ExpectItMoves(looks);
    engine::Object::Destroy(effect);
  }
}

// A one-off that has swelled and faded plays again on the same copy when its screen
// restarts its particles (the guqin score's second upgrade) or shows it again.
TEST_F(UiEffectDrawing, AOneOffPlaysAgainWhenItsParticlesRestartOrItIsShownAgain) {
  ASSERT_TRUE(config->popupCanvas);
  engine::GameObject* popup = prefab_kit::Child("Popup", config->popupCanvas->gameObject());
  popup->AddComponent<uikit::UIPanel>();
  // How strongly the effect's sprite shows now.
  auto strength = [](engine::GameObject* effect) {
    for (const uikit::UIElement& e : uikit::CollectUI(effect, uikit::TapTests::Skip))
      if (e.kind == "UISprite") return e.drawn ? e.alpha : 0.0f;
    return 0.0f;
  };
  // The most it shows over the next half second, three seconds on: a one-off is long clear.
  auto later = [this, &strength](engine::GameObject* effect) {
    for (int frame = 0; frame < 30; ++frame) Frame(0.1f);
    float most = 0;
    for (int frame = 0; frame < 5; ++frame) {
      Frame(0.1f);
      most = std::max(most, strength(effect));
    }
    return most;
  };
  struct Retrigger {
    const char* how;
    void (*again)(engine::GameObject*);
  };
  const Retrigger retriggers[] = {
      {"its particles restarted", [](engine::GameObject* effect) {
         auto* particles = effect->GetComponent<engine::ParticleSystem>();
         ASSERT_NE(particles, nullptr);
         particles->Stop(true);
         particles->Play(true);
       }},
      {"shown again", [](engine::GameObject* effect) {
         effect->SetActive(false);
         effect->SetActive(true);
       }},
  };
  int oneOffs = 0;
  for (std::string_view path : UiEffectPrefabs::Paths()) {
    for (const Retrigger& r : retriggers) {
      SCOPED_TRACE(std::string(path) + ", " + r.how);
      engine::GameObject* effect = engine::Instantiate(engine::Resources::Load<engine::GameObject>(path), popup->transform());
      effect->SetActive(true);
      // A lasting effect still shows: only the one-offs are done by now.
      if (later(effect) > 0.01f) {
        engine::Object::Destroy(effect);
        continue;
      }
      ++oneOffs;
      r.again(effect);
      Frame(0.1f);
      EXPECT_GT(strength(effect), 0.3f) << "the second time shows nothing" << uikit::DescribeUI(effect);
      EXPECT_LE(later(effect), 0.01f) << "and it fades out again";
      engine::Object::Destroy(effect);
    }
  }
  EXPECT_GT(oneOffs, 0) << "no one-off among the effects";
}

// Files read ahead stand for the atlas only as they still are when it is made:
// one changed between (an update's patch) is read again.
TEST_F(UiEffectDrawing, TheAtlasReadAheadShowsTheFilesAsTheyAreWhenItIsMade) {
  struct Case {
    const char* what;
    bool changed;
  };
  for (const Case& c : {Case{"unchanged", false}, Case{"the list changed after the read", true}}) {
    SCOPED_TRACE(c.what);
    // None made yet: one made by an earlier look goes.
    engine::Object::DestroyImmediate(UiEffectPrefabs::Atlas()->gameObject());
    UiEffectPrefabs::ReadAhead();
    engine::BackgroundJobs::Finish();  // read by now
    const std::filesystem::path list = folders.data() / "Raw" / "textures" / "ui_effects" / "ui_effects.txt";
    if (c.changed) std::ofstream(list, std::ios::app) << "added_glow 0 580 64 48\n";
    uikit::UIAtlas* atlas = UiEffectPrefabs::Atlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("level_up"), nullptr);
    const uikit::UISpriteData* added = atlas->GetSprite("added_glow");
    EXPECT_EQ(added != nullptr, c.changed);
    if (added) {
      EXPECT_EQ(added->height, 48);
    }
    EXPECT_TRUE(engine::Graphics::ShowsPixels(atlas->texture()));
    EXPECT_EQ(UiEffectPrefabs::Atlas(), atlas) << "made once";
  }
}

}  // namespace
