#include "battle_view/hud/battle_pets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/test_support/player_level.h"
#include "core/language_util.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "fight/module_fight.pb.h"
#include "ui/ui_test_fixture.h"
#include "uikit/ui_describe.h"

namespace {

class PushRecorder : public FightReportReplayProvider {
 public:
  PushRecorder() : FightReportReplayProvider(module_fight::PBFightEndReportList()) {}
  void pushHeroForSkill(int square, int index, bool autoRelease) override {
    pushes.push_back(std::to_string(square) + " " + std::to_string(index) + (autoRelease ? " auto" : " tap"));
  }
  std::vector<std::string> pushes;
};

class PetsHost : public IBattleViewHost {
 public:
  std::string UIEffectUrl(int id) override {
    if (!withEffects) return {};
    return id == PetItem::kReadyEffect ? "effects/ui/pet_ready" : id == PetItem::kSegmentFlash ? "effects/ui/pet_flash" : "";
  }
  std::optional<int> OpenLevel(std::string_view key) override {
    if (key == "Pet_Unlock" && petLevel) return petLevel;
    return std::nullopt;
  }
  int RoleLevel() override { return roleLevel; }
  void ShowShortToast(const std::string& text) override { toasts.push_back(text); }
  bool withEffects = true;
  std::optional<int> petLevel = 30;
  int roleLevel = 40;
  std::vector<std::string> toasts;
};

class BattlePetsTest : public uitest::UIFramework {
 public:
  void SetUp() override {
    uiRoot->set_name("UIRoot");
    for (const char* path : {"effects/ui/pet_ready", "effects/ui/pet_flash"})
      engine::Resources::RegisterPrefab(path, [path] { return engine::GameObject::Create(path); });
    BattleViewServices::Set(&host);
    FightUIPopup::RegisterPrefab();
    FightData::ResetInstance();
    FightData::Instance().fightType = fight::BattleType::Normal;
    FControl::reportProvider = provider;
    pm().ShowPopup(FightUIPopup::kPath, nullptr);
    Frames(3);
    hud = FightUIPopup::Instance();
  }
  void TearDown() override {
    FCardRegistry::Clear();
    FControl::ResetStatics();
    BattleViewServices::Set(nullptr);
    FightData::ResetInstance();
    battle_view_test::ResetPlayer();
  }
  std::shared_ptr<FCard> Adviser(int index, int side, int morale, int moralMax = 3) {
    auto card = std::make_shared<FCard>();
    card->hero_index = index;
    card->hero_id = 500 + index;
    card->hero_square = side;
    card->square_point = 6;
    card->square_hero_type = 2;
    card->moral_max = moralMax;
    card->set_morale(morale);
    FCardRegistry::addCardHero(card);
    return card;
  }
  static std::vector<int> Shown(const std::vector<engine::Ref<uikit::UISprite>>& row) {
    std::vector<int> out;
    for (const auto& s : row) out.push_back(s && s->gameObject()->activeSelf() ? 1 : 0);
    return out;
  }
  static std::vector<int> Flashes(const PetItem* item) {
    std::vector<int> out;
    for (const auto& e : item->mEffectOne) out.push_back(e && e->activeSelf() ? 1 : 0);
    return out;
  }
  static std::vector<float> Xs(const std::vector<engine::Ref<uikit::UISprite>>& row) {
    std::vector<float> out;
    for (const auto& s : row) out.push_back(s->transform()->localPosition().x);
    return out;
  }

  PetsHost host;
  std::shared_ptr<PushRecorder> provider = std::make_shared<PushRecorder>();
  engine::ScopedAppFolders folders;
  engine::QuietLog quiet;
  FightUIPopup* hud = nullptr;
};

TEST_F(BattlePetsTest, AnOwnPetFillsItsSegmentsAndCastsOnlyWhenTappedFull) {
  ASSERT_NE(hud, nullptr);
  auto card = Adviser(7, 1, 2);
  hud->CreatePet({7});
  PetItem* pet = hud->pets().GetPetByIndex(7);
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->gameObject()->activeInHierarchy());
  EXPECT_EQ(Shown(pet->_bars), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Shown(pet->_barsOff), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Flashes(pet), (std::vector<int>{0, 1, 0}));
  ASSERT_TRUE(pet->mEffectSkillready);
  EXPECT_FALSE(pet->mEffectSkillready->activeSelf());
  EXPECT_EQ(pet->_icon_ani->namePrefix(), "sleep_");
  EXPECT_EQ(Xs(pet->_bars), (std::vector<float>{-40, -84, -128}));
  // The own adviser stands in the bottom-right corner, in the HUD centred on the screen.
  EXPECT_EQ(pet->transform()->localPosition(), engine::Vector3(320 - 45, 45 - 480, 0));

  pet->onClick(nullptr);
  EXPECT_EQ(provider->pushes.size(), 1u) << "a tap hands the skill over whatever the bar";

  hud->UpdatePetMoral(7, 3);
  EXPECT_EQ(Shown(pet->_bars), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Flashes(pet), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(pet->mEffectSkillready->activeSelf());
  EXPECT_EQ(pet->_icon_ani->namePrefix(), "active_");
  EXPECT_EQ(provider->pushes.size(), 1u) << "an own pet waits for the tap";
  pet->onClick(nullptr);
  EXPECT_EQ(provider->pushes.back(), "1 7 tap");
}

TEST_F(BattlePetsTest, AnEnemyPetIsMirroredAndCastsByItselfWhenFull) {
  Adviser(17, -1, 1);
  hud->CreatePet({17});
  PetItem* pet = hud->pets().GetPetByIndex(17);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(Xs(pet->_bars), (std::vector<float>{40, 84, 128}));
  EXPECT_EQ(pet->transform()->localPosition(), engine::Vector3(45 - 320, 480 - 45, 0));
  EXPECT_TRUE(provider->pushes.empty());
  pet->onClick(nullptr);
  EXPECT_TRUE(provider->pushes.empty()) << "the enemy's pet is not the player's to tap";
  hud->UpdatePetMoral(17, 3);
  ASSERT_EQ(provider->pushes.size(), 1u);
  EXPECT_EQ(provider->pushes[0], "-1 17 auto");

  // Bound again for the next wave: the same object, still mirrored once.
  engine::Ref<PetItem> same(pet);
  hud->CreatePet({17});
  EXPECT_EQ(hud->pets().GetPetByIndex(17), same.get());
  EXPECT_EQ(Xs(pet->_bars), (std::vector<float>{40, 84, 128}));
}

TEST_F(BattlePetsTest, ItemsOfIndexesNoLongerListedGoAndUnknownIndexesAreDeactivated) {
  Adviser(7, 1, 0);
  Adviser(17, -1, 0);
  hud->CreatePet({7, 17});
  engine::Ref<PetItem> own(hud->pets().GetPetByIndex(7));
  engine::Ref<PetItem> enemy(hud->pets().GetPetByIndex(17));
  hud->CreatePet({7, 99});
  Frames(1);
  EXPECT_EQ(hud->pets().GetPetByIndex(7), own.get());
  EXPECT_FALSE(enemy);
  PetItem* lost = hud->pets().GetPetByIndex(99);
  ASSERT_NE(lost, nullptr);
  EXPECT_FALSE(lost->gameObject()->activeSelf());
  lost->SetMoral(3);
  lost->onClick(nullptr);
  EXPECT_TRUE(provider->pushes.empty());
  hud->UpdatePetMoral(12345, 2);  // no such pet: skipped
}

TEST_F(BattlePetsTest, TheGreyPreviewAppearsBelowThePetLevelOutsideTheFirstBattle) {
  struct Row {
    const char* name;
    fight::BattleType type;
    std::optional<int> petLevel;
    int roleLevel;
    bool preview;
  };
  const Row rows[] = {
      {"locked", fight::BattleType::Normal, 30, 10, true},
      {"unlocked", fight::BattleType::Normal, 30, 40, false},
      {"first battle", fight::BattleType::FirstBattle, 30, 10, false},
      {"no unlock row", fight::BattleType::Normal, std::nullopt, 10, false},
  };
  for (const Row& row : rows) {
    FightData::Instance().fightType = row.type;
    host.petLevel = row.petLevel;
    host.roleLevel = row.roleLevel;
    hud->CreatePet({});
    Frames(1);
    engine::GameObject* pre = hud->pets().prePet();
    EXPECT_EQ(pre != nullptr, row.preview) << row.name;
    if (pre == nullptr) continue;
    auto* item = pre->GetComponent<PetItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isPreView);
    for (auto* w : pre->GetComponentsInChildren<uikit::UIWidget>(true)) EXPECT_EQ(w->saturation, 0) << row.name;
    item->onClick(nullptr);
    ASSERT_EQ(host.toasts.size(), 1u);
    EXPECT_EQ(host.toasts[0], LanguageUtil::Get("PetViewNotice"));
    host.toasts.clear();
  }
}

// Both sides' pets and the grey preview show whole on the screen, whatever its shape.
TEST_F(BattlePetsTest, EveryPetsIconLiesInsideTheScreen) {
  struct Row {
    int w, h;
  } rows[] = {{640, 960}, {640, 1136}, {768, 1024}};
  Adviser(7, 1, 0);
  Adviser(17, -1, 0);
  auto expectIconOnScreen = [](engine::GameObject* item, const Row& r) {
    ASSERT_NE(item, nullptr);
    bool seen = false;
    for (const uikit::UIElement& e : uikit::CollectUI(item, uikit::TapTests::Skip)) {
      if (e.object->name() != "icon") continue;
      seen = true;
      const engine::Rect& box = e.screenRect;
      constexpr float kRounding = 0.01f;  // the icon may touch the edge
      EXPECT_GT(box.width, 0) << e.path;
      EXPECT_GE(box.xMin(), -kRounding) << e.path;
      EXPECT_GE(box.yMin(), -kRounding) << e.path;
      EXPECT_LE(box.xMax(), static_cast<float>(r.w) + kRounding) << e.path;
      EXPECT_LE(box.yMax(), static_cast<float>(r.h) + kRounding) << e.path;
    }
    EXPECT_TRUE(seen) << item->name() << " shows no icon";
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    engine::Screen::SetResolution(r.w, r.h);
    Frames(2);
    hud->CreatePet({7, 17});
    Frames(1);
    for (int index : {7, 17}) {
      SCOPED_TRACE(index == 7 ? "own pet" : "enemy pet");
      PetItem* pet = hud->pets().GetPetByIndex(index);
      ASSERT_NE(pet, nullptr);
      expectIconOnScreen(pet->gameObject(), r);
    }
    // The preview, for a role below the pet level.
    host.roleLevel = 10;
    hud->CreatePet({});
    host.roleLevel = 40;
    Frames(1);
    SCOPED_TRACE("preview");
    expectIconOnScreen(hud->pets().prePet(), r);
  }
}

TEST_F(BattlePetsTest, WithoutUIEffectsTheBarShowsNoFlashOrReadyEffect) {
  host.withEffects = false;
  Adviser(7, 1, 3);
  hud->CreatePet({7});
  PetItem* pet = hud->pets().GetPetByIndex(7);
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->mEffectOne.empty());
  EXPECT_FALSE(pet->mEffectSkillready);
  EXPECT_EQ(Shown(pet->_bars), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(pet->_bar_di->width(), 3 * 41 + 119);
}

}  // namespace
