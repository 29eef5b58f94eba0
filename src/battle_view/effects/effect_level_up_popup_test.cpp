/*
 * Drives the popup through the panel manager, counting frames to reach its timers. One fixture
 * swaps the effect for a bare object and checks timing, parenting and closing; the other uses the
 * real artwork and checks the sprite, the mask's picture and its collider. Both replace the sound
 * service with a recorder, which must be withdrawn before the fixture goes.
 */
#include "battle_view/effects/effect_level_up_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "battle_view/battle_services.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "ui/ui_test_support.h"
#include "engine/box_collider.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace {

class Sounds : public IBattleSound {
 public:
  // Keeps paths in call order, so a test can check both how often a sound was asked for and which
  // one.
  void PlayOneShot(const std::string& path) override { played.push_back(path); }
  void PlayMusic(int) override {}
  void PlayTalk(int) override {}
  void StopMusic() override {}
  std::vector<std::string> played;
};

class LevelUpPopup : public uitest::UIFramework {
 public:
  void SetUp() override {
    BattleServices::Set(&sounds);
    Effect_LevelUp_Popup::RegisterPrefab();
    // The bare object needs no artwork; its clone's name is what the test searches for.
    engine::Resources::RegisterPrefab(Effect_LevelUp_Popup::kEffectPath,
                                      [] { return engine::GameObject::Create("ui_roleupgrade"); });
  }
  void TearDown() override {
    // The service holds a pointer to this fixture's member, so it is cleared while that member
    // still lives.
    BattleServices::Set(static_cast<IBattleSound*>(nullptr));
    engine::Resources::UnregisterPrefab(Effect_LevelUp_Popup::kEffectPath);
  }
  Sounds sounds;
  engine::ScopedAppFolders folders;
};

TEST_F(LevelUpPopup, ShowsTheEffectSoundsAfterASecondAndClosesItselfAfterItsLiveTime) {
  pm().ShowPopup(Effect_LevelUp_Popup::kPath, nullptr);
  Frames(2);
  engine::GameObject* found = engine::GameObject::Find("ui_roleupgrade(Clone)");
  ASSERT_NE(found, nullptr);
  auto* popup = found->GetComponentInParent<Effect_LevelUp_Popup>();
  ASSERT_NE(popup, nullptr);
  // A raw pointer would dangle once the popup closes; the Ref turns false instead, which the last
  // checks rely on.
  engine::Ref<Effect_LevelUp_Popup> ref(popup);
  EXPECT_EQ(found->transform()->parent(), popup->center.get());
  auto* mask = popup->mask->gameObject()->GetComponent<uikit::UIWidget>();
  ASSERT_NE(mask, nullptr);
  EXPECT_FLOAT_EQ(mask->alpha(), 0);
  EXPECT_TRUE(popup->onBackKey()) << "the back key is taken and does nothing";
  // Two frames stay short of the one-second timer, so an immediate sound would fail here.
  EXPECT_TRUE(sounds.played.empty());
  // Twelve frames in all pass one second but not the five of mLiveTime: exactly one sound, popup
  // still alive.
  Frames(10);
  ASSERT_EQ(sounds.played.size(), 1u);
  EXPECT_EQ(sounds.played[0], "audio/sound/jz_shengji");
  EXPECT_TRUE(ref);
  // Fifty-seven frames in all pass mLiveTime, so both popup and effect must be gone.
  Frames(45);
  EXPECT_FALSE(ref) << "closed after five seconds";
  EXPECT_EQ(engine::GameObject::Find("ui_roleupgrade(Clone)"), nullptr);
}

// With the shipped effect and its atlas: the effect draws its sprite in the popup, and the
// mask, clear while the effect plays, has its picture and holds the taps of the whole screen.
class LevelUpPopupDrawn : public uitest::UIFramework {
 public:
  void SetUp() override {
    const std::filesystem::path art = folders.data() / "Raw" / "textures" / "ui_effects";
    std::filesystem::create_directories(art);
    // The atlas needs its picture and its text table together, in the data folder the test runs
    // with.
    for (const char* file : {"ui_effects.png", "ui_effects.txt"})
      std::filesystem::copy_file(golden::SourcePath("data/Raw/textures/ui_effects") / file, art / file);
    BattleServices::Set(&sounds);
    Effect_LevelUp_Popup::RegisterPrefab();
    UiEffectPrefabs::Register();
  }
  void TearDown() override {
    BattleServices::Set(static_cast<IBattleSound*>(nullptr));
    // Takes out each path the registration lists, so no later test finds these prefabs.
    for (std::string_view path : UiEffectPrefabs::Paths()) engine::Resources::UnregisterPrefab(path);
  }
  Sounds sounds;
  engine::ScopedAppFolders folders;
};

TEST_F(LevelUpPopupDrawn, TheShippedEffectShowsOverAMaskThatHoldsTheTaps) {
  pm().ShowPopup(Effect_LevelUp_Popup::kPath, nullptr);
  Frames(3);
  engine::GameObject* effect = engine::GameObject::Find("ui_roleupgrade(Clone)");
  ASSERT_NE(effect, nullptr);
  auto* popup = effect->GetComponentInParent<Effect_LevelUp_Popup>();
  ASSERT_NE(popup, nullptr);
  auto* sprite = effect->GetComponentInChildren<uikit::UISprite>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->atlas(), nullptr);
  EXPECT_NE(sprite->atlas()->GetSprite("ui_roleupgrade"), nullptr) << "the atlas draws it";
  auto* mask = popup->mask->gameObject()->GetComponent<uikit::UISprite>();
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->spriteName().empty());
  auto* collider = popup->mask->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  // Lower bounds, not exact sizes: the prefab's 2000 by 2000 mask passes with room to spare.
  EXPECT_GE(collider->size.x, 640);
  EXPECT_GE(collider->size.y, 960);
}

}  // namespace
