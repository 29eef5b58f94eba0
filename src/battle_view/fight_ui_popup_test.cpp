/*
 * Opens the battle HUD popup and checks it against the state it shares with the rest of the fight:
 * FightData, BattleServices, the fight speed and the stored preferences. Open writes the fight
 * type and replay flag before the popup is shown, since what appears depends on them, then runs a
 * few frames and hands the popup back. Tests that need a second popup close the first and run five
 * frames before opening again. The fixture resets FightData before and after a test and the player
 * after it, so nothing set here carries over.
 */
#include "battle_view/fight_ui_popup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "battle_view/battle3d_root.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "engine/box_collider.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"
#include "widgets/controls/time_scale_manager.h"
#include "battle_view/test_support/player_level.h"
#include "core/msg_id.h"
#include "engine/player_prefs.h"
#include "engine/test_support.h"
#include "ui/ui_test_support.h"

namespace {

class BattleHud : public uitest::UIFramework {
 public:
  void SetUp() override {
    // The HUD's art as shipped, so that its sprites are cut from it.
    const std::filesystem::path art = folders.data() / "Raw" / "textures" / "battle_hud";
    std::filesystem::create_directories(art);
    for (const char* file : {"battle_hud.png", "battle_hud.txt"})
      std::filesystem::copy_file(std::filesystem::path(BATTLE_VIEW_DATA_DIR) / ".." / "Raw" / "textures" / "battle_hud" / file,
                                 art / file);
    FightUIPopup::RegisterPrefab();
    FightData::ResetInstance();
  }
  void TearDown() override {
    FightData::ResetInstance();
    battle_view_test::ResetPlayer();
  }
  // Being a member, it exists before SetUp copies the art into its data folder and goes only after
  // TearDown.
  engine::ScopedAppFolders folders;
  // Both fields are written on each call, so a replay flag from an earlier Open doesn't carry
  // over. The result may be null, which is why callers assert on it before use.
  FightUIPopup* Open(FightData::BattleType type, bool replay = false) {
    FightData::Instance().fightType = type;
    FightData::Instance().isBattleReplay = replay;
    pm().ShowPopup(FightUIPopup::kPath, nullptr);
    Frames(3);
    return FightUIPopup::Instance();
  }
};

TEST_F(BattleHud, ItStandsInForTheFlowsScreenWhileItLives) {
  FightUIPopup* hud = Open(FightData::BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(&BattleServices::hud(), static_cast<IBattleHud*>(hud));
  EXPECT_FLOAT_EQ(TimeScaleManager::fightSpeed(), 2.0f);
  EXPECT_TRUE(hud->buttonAuto->activeSelf());
  pm().CloseAllPopups();
  Frames(5);
  EXPECT_EQ(FightUIPopup::Instance(), nullptr);
  // The popup is gone here, so `hud` serves only as an address to compare: the service must no
  // longer hand out the closed screen.
  EXPECT_NE(&BattleServices::hud(), static_cast<IBattleHud*>(hud));
  EXPECT_FLOAT_EQ(TimeScaleManager::fightSpeed(), 1.0f);
}

TEST_F(BattleHud, TheRoundCounterShowsTheFightsOwnLimit) {
  FightUIPopup* hud = Open(FightData::BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  hud->updateLoopData(7);
  EXPECT_EQ(hud->textLoop->text(), "7/30");
  // Setting the limit redraws the text with the round already shown, so 7/30 turns into 7/20
  // without another updateLoopData.
  hud->SetLoopLimit(20);
  EXPECT_EQ(hud->textLoop->text(), "7/20");
  EXPECT_EQ(FightData::Instance().loop, 7);
  // Entering mode 0 puts the round back to 0 but keeps the limit of 20 set above.
  hud->switchUI(0);
  EXPECT_EQ(hud->textLoop->text(), "0/20");
}

TEST_F(BattleHud, LayoutsByModeAndFightType) {
  struct Row {
    FightData::BattleType type;
    int mode;
    bool battle, walking, settings;
  };
  // Mode 0 is the battle layout, mode 1 the walking one, and mode 2 shows neither. The type can
  // narrow this: in mode 0 FirstBattle hides everything checked here, and Arena loses only the
  // settings button.
  const Row rows[] = {
      {FightData::BattleType::Normal, 0, true, false, true},      {FightData::BattleType::Normal, 1, false, true, false},
      {FightData::BattleType::Normal, 2, false, false, false},    {FightData::BattleType::FirstBattle, 0, false, false, false},
      {FightData::BattleType::Arena, 0, true, false, false},
  };
  for (const Row& r : rows) {
    FightUIPopup* hud = Open(r.type);
    ASSERT_NE(hud, nullptr);
    hud->switchUI(r.mode);
    EXPECT_EQ(hud->battleUIs[0]->activeSelf(), r.battle) << static_cast<int>(r.type) << " " << r.mode;
    EXPECT_EQ(hud->walkingUIs[0]->activeSelf(), r.walking);
    EXPECT_EQ(hud->nameSwitch->activeSelf(), r.battle);
    EXPECT_EQ(hud->buttonSettings->activeSelf(), r.settings);
    pm().CloseAllPopups();
    Frames(5);
  }
}

TEST_F(BattleHud, NoAutoButtonInReplaysOrAutomaticFights) {
  FightUIPopup* hud = Open(FightData::BattleType::Normal, true);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->buttonAuto->activeSelf());
  pm().CloseAllPopups();
  Frames(5);
  // The replay flag is false again here, so the Arena type alone has to hide the button.
  hud = Open(FightData::BattleType::Arena);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->buttonAuto->activeSelf());
}

// The start opens the battle screen before it hands the provider to the flow: the screen's
// Awake registers it and sets the fight speed, and the flow's first step raises its alpha.
TEST_F(BattleHud, TheScreenOpensBeforeTheFlowStarts) {
  engine::QuietLog quiet;
  FightData::Instance().battleId = 101;
  FightUIPopup* hud = Open(FightData::BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  auto* panel = hud->gameObject()->GetComponent<uikit::UIPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
  Fight* fight = Battle3DRoot::Create()->gameObject()->GetComponent<Fight>();
  fight->InitFightData(nullptr, nullptr);
  // No frame runs between the two alpha checks, so InitFightData itself must raise the panel from
  // 0 to 1.
  EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
  Frames(2);
}

TEST_F(BattleHud, TheAutoChoiceIsKeptPerRole) {
  battle_view_test::SetPlayerRole(42, 1);
  struct Row {
    const char* name;
    int stored;  // -1: never chosen
    FightData::BattleType type;
    bool autoOn;
  };
  const Row rows[] = {
      {"never chosen", -1, FightData::BattleType::Normal, true},
      {"chosen", 1, FightData::BattleType::Normal, true},
      {"refused", 0, FightData::BattleType::Normal, false},
      {"refused, automatic fight", 0, FightData::BattleType::Arena, true},
  };
  for (const Row& r : rows) {
    // The key is the role id followed by isAuto. It is deleted first so that a row with -1 really
    // has no stored value and shows the default, which is on.
    engine::PlayerPrefs::DeleteKey("42isAuto");
    if (r.stored >= 0) engine::PlayerPrefs::SetInt("42isAuto", r.stored);
    FightUIPopup* hud = Open(r.type);
    ASSERT_NE(hud, nullptr) << r.name;
    EXPECT_EQ(hud->isAuto, r.autoOn) << r.name;
    pm().CloseAllPopups();
    Frames(5);
  }
  // A tap on the button flips and stores the choice under the role's key only.
  FightUIPopup* hud = Open(FightData::BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  bool before = hud->isAuto;
  hud->onAuto(hud->buttonAuto.get());
  EXPECT_EQ(hud->isAuto, !before);
  // The expected value follows from `before`, so the check holds from either start: off turns on
  // and stores 1, on turns off and stores 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("42isAuto", -1), before ? 0 : 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("43isAuto", -1), -1);
  EXPECT_EQ(hud->buttonAuto->transform()->Find("open")->gameObject()->activeSelf(), !before);
}

TEST_F(BattleHud, WithoutTheUnlockLevelOnlyATapExplains) {
  battle_view_test::SetPlayerRole(42, 0);
  battle_view_test::SetPlayerLevel(1);
  FightUIPopup* hud = Open(FightData::BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->isAuto);
  hud->onAuto(hud->buttonAuto.get());
  EXPECT_FALSE(hud->isAuto);
}

TEST_F(BattleHud, LeavingAnAutomaticFightEarlyShowsTheServersResult) {
  int ends = 0;
  FuncMsgHandler end([&ends](int, const BundlePtr&) { ++ends; });
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, &end);
  FightUIPopup* hud = Open(FightData::BattleType::ServerFight);
  ASSERT_NE(hud, nullptr);
  hud->QuitBattle();  // automatic: the fight data ends it (a server fight posts the end at once)
  EXPECT_EQ(ends, 1);
  // The same popup is used while its fight data changes, so QuitBattle has to go by the type and
  // replay flag at the call, not those at opening.
  FightData::Instance().fightType = FightData::BattleType::Normal;
  FightData::Instance().isBattleReplay = true;
  hud->QuitBattle();  // a replay of a manual type: the end event in a later frame
  // Still 1 right after the call: the end event waits, and the two frames below deliver it.
  EXPECT_EQ(ends, 1);
  Frames(2);
  EXPECT_EQ(ends, 2);
  EXPECT_FLOAT_EQ(TimeScaleManager::fightSpeed(), 1.0f);
  MsgManager::Instance().RemoveMsgHandler(&end);
}

}  // namespace

namespace {

// The controls are drawn where they take taps: each button's collider is its sprite's size.
TEST_F(BattleHud, TheControlsAreDrawnFromTheHudAtlasWhereTheyTakeTaps) {
  FightUIPopup* hud = Open(FightData::BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  hud->switchUI(0);
  for (engine::GameObject* button : {hud->nameSwitch.get(), hud->buttonAuto.get(), hud->buttomSkip.get(),
                                     hud->buttonSettings.get()}) {
    ASSERT_NE(button, nullptr);
    auto* box = button->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << button->name();
    // Passing true takes in inactive children, so the hidden face of the auto button is measured
    // too and both faces have to fit the one collider.
    std::vector<uikit::UISprite*> sprites = button->GetComponentsInChildren<uikit::UISprite>(true);
    ASSERT_FALSE(sprites.empty()) << button->name();
    for (uikit::UISprite* s : sprites) {
      EXPECT_EQ(s->atlas(), battle_hud::Atlas()) << s->spriteName();
      EXPECT_FLOAT_EQ(box->size.x, static_cast<float>(s->width())) << button->name();
      EXPECT_FLOAT_EQ(box->size.y, static_cast<float>(s->height())) << button->name();
    }
  }
  // Off at first: only the auto button's "close" face shows until auto mode is on.
  hud->onSetAuto(false);
  EXPECT_FALSE(hud->buttonAuto->transform()->Find("open")->gameObject()->activeSelf());
  EXPECT_TRUE(hud->buttonAuto->transform()->Find("close")->gameObject()->activeSelf());
  // The round counter stands in the top bar, shown with the battle mode and hidden while walking.
  ASSERT_NE(hud->textLoop, nullptr);
  // activeInHierarchy counts the parents, so this also covers a label that is hidden through the
  // bar it stands in.
  EXPECT_TRUE(hud->textLoop->gameObject()->activeInHierarchy());
  hud->switchUI(1);
  EXPECT_FALSE(hud->textLoop->gameObject()->activeInHierarchy());
  ASSERT_NE(hud->StatusEffect, nullptr);
  // The floating numbers are copied from this template, so the atlas of its rows is what the
  // copies start with.
  for (UISprites* row : hud->StatusEffect->GetComponentsInChildren<UISprites>(true))
    EXPECT_EQ(row->atlas(), battle_hud::Atlas());
}

}  // namespace
