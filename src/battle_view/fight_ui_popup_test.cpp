#include "battle_view/fight_ui_popup.h"

#include <gtest/gtest.h>

#include "battle_view/fight_data.h"
#include "battle_view/time_scale_manager.h"
#include "ui/ui_test_fixture.h"

namespace {

class BattleHud : public uitest::UIFramework {
 public:
  void SetUp() override {
    FightUIPopup::RegisterPrefab();
    FightData::ResetInstance();
  }
  void TearDown() override { FightData::ResetInstance(); }
  FightUIPopup* Open(BattleType type, bool replay = false) {
    FightData::Instance().fightType = type;
    FightData::Instance().isBattleReplay = replay;
    pm().ShowPopup(FightUIPopup::kPath, nullptr);
    Frames(3);
    return FightUIPopup::Instance();
  }
};

TEST_F(BattleHud, ItStandsInForTheFlowsScreenWhileItLives) {
  FightUIPopup* hud = Open(BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(&BattleServices::hud(), static_cast<IBattleHud*>(hud));
  EXPECT_FLOAT_EQ(TimeScaleManager::fightSpeed(), 2.0f);
  EXPECT_TRUE(hud->buttonAuto->activeSelf());
  pm().CloseAllPopups();
  Frames(5);
  EXPECT_EQ(FightUIPopup::Instance(), nullptr);
  EXPECT_NE(&BattleServices::hud(), static_cast<IBattleHud*>(hud));
  EXPECT_FLOAT_EQ(TimeScaleManager::fightSpeed(), 1.0f);
}

TEST_F(BattleHud, TheRoundCounterShowsTheFightsOwnLimit) {
  FightUIPopup* hud = Open(BattleType::Normal);
  ASSERT_NE(hud, nullptr);
  hud->updateLoopData(7);
  EXPECT_EQ(hud->textLoop->text(), "7/30");
  hud->SetLoopLimit(20);
  EXPECT_EQ(hud->textLoop->text(), "7/20");
  EXPECT_EQ(FightData::Instance().loop, 7);
  hud->switchUI(0);
  EXPECT_EQ(hud->textLoop->text(), "0/20");
}

TEST_F(BattleHud, LayoutsByModeAndFightType) {
  struct Row {
    BattleType type;
    int mode;
    bool battle, walking, settings;
  };
  const Row rows[] = {
      {BattleType::Normal, 0, true, false, true},      {BattleType::Normal, 1, false, true, false},
      {BattleType::Normal, 2, false, false, false},    {BattleType::FirstBattle, 0, false, false, false},
      {BattleType::Arena, 0, true, false, false},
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
  FightUIPopup* hud = Open(BattleType::Normal, true);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->buttonAuto->activeSelf());
  pm().CloseAllPopups();
  Frames(5);
  hud = Open(BattleType::Arena);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->buttonAuto->activeSelf());
}

}  // namespace
