#include "battle_view/hud/battle_pets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle/rules/battle_log.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "battle_view/test_support/player_level.h"
#include "config/config_test_support.h"
#include "config/tables/audio_effect.h"
#include "core/language_util.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "fight/module_fight.pb.h"
#include "ui/ui_test_support.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_test_driver.h"

namespace {

class PushRecorder : public FightReportReplayProvider {
 public:
  PushRecorder() : FightReportReplayProvider(module_fight::PBFightEndReportList()) {}
  // Takes a skill as the fight does: only from a card whose anger is full.
  bool pushHeroForSkill(int square, int index, bool autoRelease) override {
    pushes.push_back(std::to_string(square) + " " + std::to_string(index) + (autoRelease ? " auto" : " tap"));
    const FCard* card = FCardRegistry::getCardHeroByIndex(index);
    return card != nullptr && card->morale() >= card->moral_max;
  }
  std::vector<std::string> pushes;
};

class PetsHost : public IBattleViewHost {
 public:
  std::string UIEffectUrl(int id) override {
    if (!withEffects) return {};
    if (shippedEffects) return IBattleViewHost::UIEffectUrl(id);
    return id == PetItem::kReadyEffect ? "effects/ui/pet_ready" : id == PetItem::kSegmentFlash ? "effects/ui/pet_flash" : "";
  }
  std::optional<int> OpenLevel(std::string_view key) override {
    if (key == "Pet_Unlock" && petLevel) return petLevel;
    return std::nullopt;
  }
  int RoleLevel() override { return roleLevel; }
  void ShowShortToast(const std::string& text) override { toasts.push_back(text); }
  bool withEffects = true;
  bool shippedEffects = false;  // the effect table's rows, else the test's own prefabs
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
    // The fight's atlas as the client ships it, for the template and what it builds.
    const std::string raw = std::string(BATTLE_VIEW_DATA_DIR) + "/../Raw/";
    atlas = battle_hud::LoadAtlas(raw + battle_hud::kPicture, raw + battle_hud::kSpriteList);
    if (hud) battle_hud::Dress(hud->gameObject(), atlas);
    if (hud) hud->SetAlpha(1);  // as the fight's start fades it in
  }
  // Pets built since the set-up draw from it too (the effects' prefabs were built without it).
  void DressPets() { battle_hud::Dress(hud->gameObject(), atlas); }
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
  uikit::UIAtlas* atlas = nullptr;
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
  // The own pet stands in the HUD's row of controls, just left of the pause button (its right edge
  // at 90), drawn at a little over half size.
  const engine::Vector3 at = pet->transform()->localPosition();
  EXPECT_NEAR(at.x, 90 - 5 - 45 * 0.56f, 1e-3);
  EXPECT_NEAR(at.y, -440, 1e-3);
  EXPECT_NEAR(pet->transform()->localScale().x, 0.56f, 1e-6);
  // Its icon plays the sleeping frames of the fight's atlas until the bar is full.
  pet->_icon_ani->RebuildSpriteList();
  EXPECT_GT(pet->_icon_ani->frameCount(), 1);

  std::vector<std::string> notes;
  battle_log::SetSink([&notes](battle_log::Level, const std::string& line) { notes.push_back(line); });
  struct Restore {
    ~Restore() { battle_log::SetSink({}); }
  } restore;
  pet->onClick(nullptr);
  EXPECT_EQ(provider->pushes.size(), 1u) << "a tap hands the skill over whatever the bar";
  EXPECT_EQ(notes, (std::vector<std::string>{"pet 7's skill is not taken by the fight (tap)"})) << "the bar is not full";

  hud->UpdatePetMoral(7, 3);
  EXPECT_EQ(Shown(pet->_bars), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Flashes(pet), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(pet->mEffectSkillready->activeSelf());
  EXPECT_EQ(pet->_icon_ani->namePrefix(), "active_");
  pet->_icon_ani->RebuildSpriteList();
  EXPECT_GT(pet->_icon_ani->frameCount(), 1);
  EXPECT_EQ(provider->pushes.size(), 1u) << "an own pet waits for the tap";
  card->set_morale(3);  // as the fight's record filled the bar
  pet->onClick(nullptr);
  EXPECT_EQ(provider->pushes.back(), "1 7 tap");
  EXPECT_EQ(notes.back(), "pet 7 hands its skill to the fight (tap)");
}

TEST_F(BattlePetsTest, AnEnemyPetIsMirroredAndCastsByItselfWhenFull) {
  Adviser(17, -1, 1);
  hud->CreatePet({17});
  PetItem* pet = hud->pets().GetPetByIndex(17);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(Xs(pet->_bars), (std::vector<float>{40, 84, 128}));
  // Just under the top bar (its lower edge at 420), between the middle and right columns.
  const engine::Vector3 at = pet->transform()->localPosition();
  EXPECT_NEAR(at.x, 100, 1e-3);
  EXPECT_NEAR(at.y, 420 - 1 - 45 * 0.56f, 1e-3);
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

// The HUD's panel has room, from the wave's frame on, for every part of both pets shown at once
// (the bars and their ground lit and unlit together): showing them grows no batch and makes none.
TEST_F(BattlePetsTest, EveryPartOfThePetsShownAtOnceGrowsNoBatchOfTheHud) {
  ASSERT_NE(hud, nullptr);
  Adviser(7, 1, 0);
  Adviser(17, -1, 0);
  hud->CreatePet({7, 17});
  PetItem* own = hud->pets().GetPetByIndex(7);
  PetItem* enemy = hud->pets().GetPetByIndex(17);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(enemy, nullptr);
  uikit::UIPanel* panel = uikit::UIPanel::Find(own->transform());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(uikit::UIPanel::Find(enemy->transform()), panel);
  Frames(1);
  auto buffers = [](const uikit::UIDrawCall& dc) {
    return std::vector<const void*>{dc.verts.data(), dc.uvs.data(), dc.cols.data(), dc.widgets.data()};
  };
  std::map<const uikit::UIDrawCall*, std::vector<const void*>> before;
  for (auto* calls : {&panel->drawCalls(), &panel->spareDrawCalls()})
    for (const auto& dc : *calls) before[dc.get()] = buffers(*dc);
  int quads = 0;
  for (const auto& dc : panel->drawCalls()) quads += dc->quadCount();
  size_t parts = 0;
  for (PetItem* pet : {own, enemy})
    for (uikit::UIWidget* w : pet->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) {
      if (!w->gameObject()->activeSelf()) ++parts;
      w->gameObject()->SetActive(true);
    }
  ASSERT_GT(parts, 0u);
  Frames(1);
  int shown = 0;
  for (const auto& dc : panel->drawCalls()) {
    shown += dc->quadCount();
    auto was = before.find(dc.get());
    ASSERT_NE(was, before.end()) << "a batch made for the pets' parts";
    EXPECT_EQ(buffers(*dc), was->second) << "a batch grew for the pets' parts";
  }
  EXPECT_EQ(shown, quads + static_cast<int>(parts));
}

// An item of an index no longer listed leaves the HUD and waits hidden: the next new index takes it
// rather than a clone.
TEST_F(BattlePetsTest, ItemsOfIndexesNoLongerListedHideAndUnknownIndexesAreDeactivated) {
  Adviser(7, 1, 0);
  Adviser(17, -1, 0);
  hud->CreatePet({7, 17});
  engine::Ref<PetItem> own(hud->pets().GetPetByIndex(7));
  engine::Ref<PetItem> enemy(hud->pets().GetPetByIndex(17));
  hud->CreatePet({7});
  Frames(1);
  EXPECT_EQ(hud->pets().GetPetByIndex(17), nullptr);
  ASSERT_TRUE(enemy);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
  hud->CreatePet({7, 99});
  Frames(1);
  EXPECT_EQ(hud->pets().GetPetByIndex(7), own.get());
  EXPECT_EQ(hud->pets().GetPetByIndex(17), nullptr);
  PetItem* lost = hud->pets().GetPetByIndex(99);
  EXPECT_EQ(lost, enemy.get());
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
    // Laid out as the own pet: its empty segments in a row beside the icon, not piled on it.
    EXPECT_EQ(Xs(item->_barsOff), (std::vector<float>{-40, -84, -128})) << row.name;
    EXPECT_EQ(Shown(item->_barsOff), (std::vector<int>{1, 1, 1})) << row.name;
    for (auto* w : pre->GetComponentsInChildren<uikit::UIWidget>(true)) EXPECT_EQ(w->saturation, 0) << row.name;
    item->onClick(nullptr);
    ASSERT_EQ(host.toasts.size(), 1u);
    EXPECT_EQ(host.toasts[0], LanguageUtil::Get("PetViewNotice"));
    host.toasts.clear();
  }
}

// While the pets are locked, the preview made before the first wave is the one every wave shows: a
// wave makes no object for it.
TEST_F(BattlePetsTest, TheGreyPreviewIsMadeAheadAndKeptFromWaveToWave) {
  FightData::Instance().fightType = fight::BattleType::Normal;
  host.petLevel = 30;
  host.roleLevel = 10;
  hud->PreparePets(0);
  engine::Ref<engine::GameObject> preview(hud->pets().prePet());
  ASSERT_TRUE(preview);
  EXPECT_FALSE(preview->activeSelf()) << "hidden until its wave";
  for (int wave = 1; wave <= 3; ++wave) {
    SCOPED_TRACE(wave);
    const int64_t made = engine::Object::CreatedCount();
    hud->CreatePet({});
    EXPECT_EQ(engine::Object::CreatedCount() - made, 0);
    Frames(1);
    ASSERT_TRUE(preview);
    EXPECT_EQ(hud->pets().prePet(), preview.get());
    EXPECT_TRUE(preview->activeSelf());
  }
}

// The screens the game supports: the tall phones, the first phones and the tablets.
struct ScreenRow {
  int w, h;
};
constexpr ScreenRow kScreens[] = {{640, 960}, {640, 1136}, {768, 1024}};

bool Inside(const engine::Rect& box, const ScreenRow& r) {
  constexpr float kRounding = 0.01f;  // a widget may touch the edge
  return box.width > 0 && box.xMin() >= -kRounding && box.yMin() >= -kRounding &&
         box.xMax() <= static_cast<float>(r.w) + kRounding && box.yMax() <= static_cast<float>(r.h) + kRounding;
}

bool UnderPet(const engine::GameObject* go) {
  for (const engine::Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<PetItem>()) return true;
  return false;
}

// Both sides' pets and the grey preview show whole on the screen, whatever its shape: the icon, the
// ground and every segment drawn from sprites of their atlas, and a tap on the icon reaching the item.
TEST_F(BattlePetsTest, EveryPetsIconLiesInsideTheScreen) {
  Adviser(7, 1, 1);
  Adviser(17, -1, 2);
  auto expectDrawnOnScreen = [](engine::GameObject* item, const ScreenRow& r) {
    ASSERT_NE(item, nullptr);
    std::map<std::string, int> seen;
    for (const uikit::UIElement& e : uikit::CollectUI(item, uikit::TapTests::Run)) {
      const std::string& name = e.object->name();
      if (name != "icon" && name != "bar_di" && name != "bar" && name != "barOff") continue;
      if (!e.object->activeInHierarchy()) continue;
      ++seen[name];
      EXPECT_TRUE(e.drawn) << e.path;
      EXPECT_FALSE(e.atlas.empty()) << e.path;
      EXPECT_TRUE(e.spriteFound) << e.path << " shows " << e.sprite;
      EXPECT_TRUE(Inside(e.screenRect, r)) << e.path << " at " << e.screenRect.x << "," << e.screenRect.y << " "
                                           << e.screenRect.width << "x" << e.screenRect.height;
      if (name == "icon") {
        EXPECT_TRUE(e.hasCollider && e.tapReaches) << e.path << " takes no touch";
      }
    }
    EXPECT_EQ(seen["icon"], 1) << item->name() << " shows no icon";
    EXPECT_EQ(seen["bar_di"], 1) << item->name() << " shows no bar";
    EXPECT_EQ(seen["bar"] + seen["barOff"], 3) << item->name() << " shows not every segment";
  };
  auto icon = [](PetItem* item) { return item->_aniTrans->gameObject(); };
  for (const ScreenRow& r : kScreens) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    engine::Screen::SetResolution(r.w, r.h);
    Frames(2);
    hud->CreatePet({7, 17});
    Frames(1);
    for (int index : {7, 17}) {
      SCOPED_TRACE(index == 7 ? "own pet" : "enemy pet");
      PetItem* pet = hud->pets().GetPetByIndex(index);
      ASSERT_NE(pet, nullptr);
      expectDrawnOnScreen(pet->gameObject(), r);
    }
    provider->pushes.clear();
    EXPECT_TRUE(uikit::UITestDriver::Tap(icon(hud->pets().GetPetByIndex(7))));
    EXPECT_EQ(provider->pushes, (std::vector<std::string>{"1 7 tap"})) << "the own pet's tap casts";
    EXPECT_TRUE(uikit::UITestDriver::Tap(icon(hud->pets().GetPetByIndex(17))));
    EXPECT_EQ(provider->pushes.size(), 1u) << "the enemy's pet takes the tap and casts nothing";
    // The preview, for a role below the pet level.
    host.roleLevel = 10;
    hud->CreatePet({});
    host.roleLevel = 40;
    Frames(1);
    SCOPED_TRACE("preview");
    engine::GameObject* preview = hud->pets().prePet();
    expectDrawnOnScreen(preview, r);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(uikit::UITestDriver::Tap(icon(preview->GetComponent<PetItem>())));
    EXPECT_EQ(host.toasts, (std::vector<std::string>{LanguageUtil::Get("PetViewNotice")}));
    host.toasts.clear();
  }
}

// Neither side's pet lies under the HUD's bars and controls, nor over them, on any screen.
TEST_F(BattlePetsTest, NoPetAndNoPartOfTheHudCoverEachOther) {
  Adviser(7, 1, 2);
  Adviser(17, -1, 2);
  for (const ScreenRow& r : kScreens) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    engine::Screen::SetResolution(r.w, r.h);
    Frames(2);
    hud->switchUI(0);
    if (hud->buttonAuto) hud->buttonAuto->SetActive(true);
    hud->CreatePet({7, 17});
    Frames(1);
    std::vector<uikit::UIElement> pets, rest;
    for (uikit::UIElement& e : uikit::CollectUI(hud->gameObject(), uikit::TapTests::Skip))
      if (e.drawn && e.screenRect.width > 0 && e.screenRect.height > 0)
        (UnderPet(e.object) ? pets : rest).push_back(std::move(e));
    ASSERT_GE(pets.size(), 10u);
    ASSERT_GE(rest.size(), 5u);
    for (const uikit::UIElement& p : pets) {
      EXPECT_TRUE(Inside(p.screenRect, r)) << p.path;
      for (const uikit::UIElement& h : rest) EXPECT_FALSE(p.screenRect.Overlaps(h.screenRect)) << p.path << " and " << h.path;
    }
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

// The shipped effect table, whose rows of the ready glow and the segment flash name prefabs the
// client has: with them the bar is laid out whole, each flash on its segment.
class ShippedPetEffects : public BattlePetsTest, protected ConfigTestTables {
 public:
  void SetUp() override {
    BattlePetsTest::SetUp();
    std::ifstream in(golden::SourcePath("data/config/ui_effect_config.txtpb"));
    std::stringstream text;
    text << in.rdbuf();
    AddRows(ConfigFile::ui_effect_config, text.str());
    ReadTables({WRAPPER_ENTRY(UIEffectConfig)});
    host.shippedEffects = true;
  }
  void TearDown() override {
    BattlePetsTest::TearDown();
    ConfigTestFolders::ResetConfigState();
  }
};

TEST_F(ShippedPetEffects, BuildTheFlashesAndTheReadyGlowAndLayTheBarOut) {
  Adviser(7, 1, 2);
  Adviser(17, -1, 3);
  hud->CreatePet({7, 17});
  DressPets();
  for (int index : {7, 17}) {
    SCOPED_TRACE(index);
    PetItem* pet = hud->pets().GetPetByIndex(index);
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(pet->mEffectOne.size(), 3u);
    ASSERT_TRUE(pet->mEffectSkillready);
    EXPECT_EQ(Xs(pet->_bars), index == 7 ? (std::vector<float>{-40, -84, -128}) : (std::vector<float>{40, 84, 128}));
    EXPECT_EQ(Xs(pet->_barsOff), Xs(pet->_bars));
    for (size_t i = 0; i < pet->mEffectOne.size(); ++i) {
      EXPECT_EQ(pet->mEffectOne[i]->transform()->parent(), pet->_bars[i]->transform());
      EXPECT_EQ(pet->mEffectOne[i]->transform()->localPosition(), engine::Vector3(-40, 0, 0));
    }
  }
  // The own pet's flash on its second segment and the enemy's ready glow, drawn from the atlas.
  Frames(1);
  PetItem* own = hud->pets().GetPetByIndex(7);
  PetItem* enemy = hud->pets().GetPetByIndex(17);
  EXPECT_EQ(Flashes(own), (std::vector<int>{0, 1, 0}));
  EXPECT_TRUE(enemy->mEffectSkillready->activeSelf());
  for (engine::GameObject* effect : {own->mEffectOne[1].get(), enemy->mEffectSkillready.get()}) {
    const auto shown = uikit::CollectUI(effect, uikit::TapTests::Skip);
    const auto drawn = std::count_if(shown.begin(), shown.end(), [](const uikit::UIElement& e) {
      return e.drawn && !e.atlas.empty() && e.spriteFound && e.screenRect.width > 0;
    });
    EXPECT_EQ(drawn, 1) << effect->name();
  }
  const auto segment = uikit::CollectUI(own->_bars[1]->gameObject(), uikit::TapTests::Skip);
  ASSERT_GE(segment.size(), 2u);
  const float middle = segment[0].screenRect.center().x;
  for (const uikit::UIElement& e : segment)
    if (e.object->name() == "glow") {
      EXPECT_NEAR(e.screenRect.center().x, middle, 2.0f) << "the flash lies on its segment";
    }
}

}  // namespace
