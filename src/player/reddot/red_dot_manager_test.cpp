/*
 * Drives the red-dot manager through its public operations and judges it by what it posts. A test
 * sets up player state (level, bag, team, heroes, activities), calls an operation, then reads the
 * events recorded on the bus, the guide triggers, the frames sent or the manager's getters. The
 * fixture's config tables supply the thresholds that the cases sit just below or exactly on.
 * Recorded events pile up until they are cleared, so a test that calls several operations either
 * expects their results in order or clears the list in between.
 */
#include "player/reddot/red_dot_manager.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "player/model/equip_team.h"
#include "player/player_test_support.h"

namespace {

using playertest::Grid;
using playertest::Hero;
using playertest::TeamEntry;

class RedDotTest : public playertest::PlayerTest {
 protected:
  // Level 10 is the common starting point: it meets FRIENDS_OPEN (10) but not GUILD_OPEN (15) or
  // Plunder (20), so tests move the level to cross one threshold at a time. The ACTIVE_* modules
  // open at level 1, which leaves their dots to depend on the activity data alone.
  void SetUp() override {
    AddRows(ConfigFile::item_config,
            "row { ItemId: 100 ItemType: 2 } row { ItemId: 101 ItemType: 2 } row { ItemId: 21706 ItemType: 2 }"
            "row { ItemId: 510 ItemType: 3 } row { ItemId: 520 ItemType: 3 } row { ItemId: 530 ItemType: 3 }"
            "row { ItemId: 540 ItemType: 3 } row { ItemId: 610 ItemType: 3 } row { ItemId: 620 ItemType: 3 }"
            "row { ItemId: 630 ItemType: 3 }");
    // Links item 100 to item 101; the bag dot test relies on this pair.
    AddRows(ConfigFile::other_config, "row { OtherId: 100 OtherType: 12 Related: 101 } row { OtherId: 101 OtherType: 1 }");
    // 510..540: weapons of quality 1..4; 610..630: hats of quality 2..4.
    AddRows(ConfigFile::equip_config,
            "row { EquipId: 510 Pos: 1 EquipQuality: 1 } row { EquipId: 520 Pos: 1 EquipQuality: 2 }"
            "row { EquipId: 530 Pos: 1 EquipQuality: 3 } row { EquipId: 540 Pos: 1 EquipQuality: 4 }"
            "row { EquipId: 610 Pos: 2 EquipQuality: 2 } row { EquipId: 620 Pos: 2 EquipQuality: 3 }"
            "row { EquipId: 630 Pos: 2 EquipQuality: 4 }");
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"Plunder\" OpenLevel: 20 } row { ModuleKey: \"FRIENDS_OPEN\" OpenLevel: 10 }"
            "row { ModuleKey: \"GUILD_OPEN\" OpenLevel: 15 } row { ModuleKey: \"EQUIP_UNLOCK\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_BATTLE_NEI_WU_FU\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_BATTLE_YU_SHAN_FANG\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_LUCKY_CAT\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_TIAO_ZHAN_MOGE\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_ARENA\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_KUNGFU\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_COMMON_CARD_FREE_TIME\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_DIAMOND_CARD_FREE_TIME\" OpenLevel: 1 }");
    AddRows(ConfigFile::active_battle_config,
            "row { ActiveBattleId: 3 } row { ActiveBattleId: 4 } row { ActiveBattleId: 29 } row { ActiveBattleId: 32 }");
    // Battle 3 is measured against the player's best power (5000) and battle 4 against the level
    // (30), which the fixture's level 10 does not reach.
    AddRows(ConfigFile::active_battle_list_config,
            "row { ActiveBattleListId: 3 Battle1RecommendType: 1 Battle1RecommendValue: 5000 }"
            "row { ActiveBattleListId: 4 Battle1RecommendType: 2 Battle1RecommendValue: 30 }");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 1 SeriesId: 10 } row { HeroId: 2 SeriesId: 20 } row { HeroId: 3 SeriesId: 3001 }"
            "row { HeroId: 4 SeriesId: 3002 } row { HeroId: 5 SeriesId: 50 }");
    // Soul 7009 points at hero 9, which has no hero row, and soul 7777 is left out altogether; the
    // soul test needs both gaps to reach its two error paths. Soul 7006 belongs to hero 1, which
    // that test already owns.
    AddRows(ConfigFile::soul_config,
            "row { soulId: 7001 heroId: 2 combineCount: 30 } row { soulId: 7003 heroId: 3 combineCount: 1 }"
            "row { soulId: 7004 heroId: 4 combineCount: 1 } row { soulId: 7005 heroId: 5 combineCount: 10 }"
            "row { soulId: 7006 heroId: 1 combineCount: 1 } row { soulId: 7009 heroId: 9 combineCount: 1 }");
    OpenTables();
    player().level = 10;
  }

  // Each tuple is activity id, open flag, red point. The bus is cleared last, so a later Posted()
  // holds only what was posted after this call.
  void Activities(std::vector<std::tuple<int32_t, int32_t, int32_t>> idOpenRed) {
    module_core::PBMsgActiveListNotify list;
    for (const auto& [id, open, red] : idOpenRed) {
      module_core::PBActiveOpen* p = list.add_active_list();
      p->set_active_id(id);
      p->set_open(open);
      p->set_red_point(red);
    }
    ActiveData::Instance().RefreshData(list);
    bus.events.clear();
  }
  // Returns the flag of each event with this id, in posting order. Comparing the whole vector also
  // checks the number of events: a missing or repeated post fails the test.
  std::vector<bool> Posted(int id, const char* key) {
    std::vector<bool> out;
    for (const auto& [msg, b] : bus.events) {
      if (msg == id) out.push_back(b->getValue<bool>(key));
    }
    return out;
  }
  std::vector<int32_t> Notices() {
    std::vector<int32_t> out;
    for (const auto& [msg, b] : bus.events) {
      if (msg == MsgID::MAINMENU_EQUIPNOTIFY) out.push_back(b->getValue<int32_t>("teamPos"));
    }
    return out;
  }
};

// Three bags give three posts: the box alone is false, the box with its opener true, the opener
// alone false.
TEST_F(RedDotTest, TheBagDotNeedsABoxAndTheItemThatOpensIt) {
  FillBag({Grid(1, 100)});
  RedDotManager::calcBagDotStatus();
  FillBag({Grid(1, 100), Grid(2, 101)});
  RedDotManager::calcBagDotStatus();
  FillBag({Grid(2, 101)});
  RedDotManager::calcBagDotStatus();
  EXPECT_EQ(Posted(MsgID::BASE_UI_BAG_DOT, "active"), std::vector<bool>({false, true, false}));
}

// The status is a number, not a flag: three tokens give 0 at level 10 and 3 at level 20. With the
// bag emptied, activity 23 and its red point of 2 light the Arena entry instead.
TEST_F(RedDotTest, PlunderTokensLightThePvpDotOnlyWhileThePlunderIsOpen) {
  FillBag({Grid(1, 21706, 3)});
  dots().calcPvpDotStatus();
  EXPECT_EQ(dots().pvpDotStatus(PvpType::Plunder), 0);
  player().level = 20;
  dots().calcPvpDotStatus();
  EXPECT_EQ(dots().pvpDotStatus(PvpType::Plunder), 3);
  EXPECT_EQ(Posted(MsgID::BASE_UI_PVP_DOT, "active"), std::vector<bool>({false, true}));
  FillBag({});
  Activities({{23, 1, 2}});
  dots().calcPvpDotStatus();
  EXPECT_EQ(dots().pvpDotStatus(PvpType::Arena), 2);
  EXPECT_EQ(dots().pvpDotStatus(PvpType::ImperialExamination), 0);
  EXPECT_EQ(Posted(MsgID::BASE_UI_PVP_DOT, "active"), std::vector<bool>({true}));
}

// Silence means locked. At level 15 the second dot is off but is still posted, with false. The
// first two dots share one message id and are told apart by DotType 0 and 1.
TEST_F(RedDotTest, FriendAndGuildDotsAreSilentBelowTheirOpenLevel) {
  Activities({{34, 1, 1}, {35, 0, 0}, {51, 1, 3}});
  player().level = 9;
  RedDotManager::calcFriendDotStatus();
  RedDotManager::calcGainEneryDotStatus();
  RedDotManager::calcGuildBossAwardDotStatus();
  EXPECT_TRUE(bus.events.empty());
  player().level = 15;
  RedDotManager::calcFriendDotStatus();
  RedDotManager::calcGainEneryDotStatus();
  RedDotManager::calcGuildBossAwardDotStatus();
  // Must be an ASSERT: the lines below index events 0 to 2 and would read past the end if fewer
  // had been posted.
  ASSERT_EQ(bus.ids(), std::vector<int>({MsgID::MAINMENU_FRIEND_DOT, MsgID::MAINMENU_FRIEND_DOT,
                                         MsgID::GUILD_BOSS_AWARD_DOT}));
  EXPECT_TRUE(bus.events[0].second->getValue<bool>("mainmenu"));
  EXPECT_EQ(bus.events[0].second->getValue<int32_t>("DotType"), 0);
  EXPECT_FALSE(bus.events[1].second->getValue<bool>("mainmenu"));
  EXPECT_EQ(bus.events[1].second->getValue<int32_t>("DotType"), 1);
  EXPECT_TRUE(bus.events[2].second->getValue<bool>("mainmenu"));
}

TEST_F(RedDotTest, ActivityBattlesLightTheDotByTheirOwnRules) {
  struct Row {
    const char* name;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> activities;
    int32_t maxPower;
    bool catLoaded;
    int32_t catTimes;
    bool expected;
    bool asksForTheCat;
  };
  // The power limit is inclusive: 4999 fails and 5000 passes against a recommended 5000. For
  // activity 29 the red point is a count held against catTimes, so 3 of 3 lights the dot and 2 of
  // 3 does not. The last row also has the cat's data not loaded, and there the calculation sends
  // one request.
  const std::vector<Row> rows = {
      {"recommended power above the best power", {{3, 1, 1}}, 4999, true, 0, false, false},
      {"recommended power reached", {{3, 1, 1}}, 5000, true, 0, true, false},
      {"a recommended level not reached", {{4, 1, 2}}, 0, true, 0, false, false},
      {"no red point", {{32, 1, 0}}, 0, true, 0, false, false},
      {"another activity battle with a red point", {{32, 1, 1}}, 0, true, 0, true, false},
      {"the lucky cat with enough tries", {{29, 1, 3}}, 0, true, 3, true, false},
      {"the lucky cat short of tries, not loaded yet", {{29, 1, 2}}, 0, false, 3, false, true},
  };
  for (const Row& row : rows) {
    // Starts each row with fresh activity data, so an activity from the row before cannot light
    // the dot.
    ActiveData::clearInstance();
    Activities(row.activities);
    player().maxPower = row.maxPower;
    features->luckyCatInit = row.catLoaded;
    features->luckyTimes = row.catTimes;
    // Sent frames accumulate over the rows, so each row compares against the count taken just
    // before its own call.
    const size_t before = Sent().size();
    RedDotManager::calcActiveBattleDotStatus();
    EXPECT_EQ(Posted(MsgID::BASE_UI_ACTIVE_DOT, "active"), std::vector<bool>({row.expected})) << row.name;
    const std::vector<net::ClientFrame> frames = Sent();
    EXPECT_EQ(frames.size(), before + (row.asksForTheCat ? 1 : 0)) << row.name;
    if (row.asksForTheCat && !frames.empty()) {
      EXPECT_EQ(frames.back().id, 2576) << row.name;
    }
  }
}

// The palace dot is posted as false even with no activity data at all. The shop answer is checked
// through the return value: false while 25 and 26 have no red point, true once 26 has one.
TEST_F(RedDotTest, PalaceAndShopDots) {
  RedDotManager::calcPalaceDotStatus();
  EXPECT_EQ(Posted(MsgID::PALACE_SHOW_RED_DOT, "active"), std::vector<bool>({false}));
  Activities({{28, 1, 1}, {25, 1, 0}, {26, 1, 0}});
  RedDotManager::calcPalaceDotStatus();
  EXPECT_EQ(Posted(MsgID::PALACE_SHOW_RED_DOT, "active"), std::vector<bool>({true}));
  EXPECT_FALSE(RedDotManager::calcShopDotStatus());
  Activities({{26, 1, 1}});
  EXPECT_TRUE(RedDotManager::calcShopDotStatus());
}

TEST_F(RedDotTest, SoulCombiningSkipsOwnedSeriesAndTheTwoSpecialSeries) {
  AddHeroes({Hero(1, 1)});
  // Replaces the whole soul package and clears events and triggers, so the checks after it see one
  // setSoulCombine() call only. The combine state is not reset between calls.
  auto souls = [&](std::vector<module_props::PBPropsGrid2> grids) {
    player().soulPackage.Clear();
    for (const auto& g : grids) player().soulPackage.Add(g.pos(), std::make_shared<module_props::PBPropsGrid2>(g));
    bus.events.clear();
    features->triggers.clear();
    dots().setSoulCombine();
  };
  // All three counts exceed the required 1, yet no dot appears: 7003 and 7004 lead to series 3001
  // and 3002, and the hero of 7006 is already owned.
  souls({Grid(1, 7003, 999), Grid(2, 7004, 999), Grid(3, 7006, 5)});
  EXPECT_EQ(Posted(MsgID::MAINMENU_HEROS_DOT, "mainmenu"), std::vector<bool>({false}));
  EXPECT_FALSE(dots().getSoulCombineState());
  // 29 of 30 is one short for 7001, while 10 of 10 is enough for 7005, which alone lights the dot.
  souls({Grid(1, 7001, 29), Grid(2, 7005, 10)});
  EXPECT_EQ(Posted(MsgID::MAINMENU_HEROS_DOT, "mainmenu"), std::vector<bool>({true}));
  EXPECT_TRUE(dots().getSoulCombineState());
  ASSERT_EQ(features->triggers.size(), 1u);
  EXPECT_EQ(features->triggers[0].first, 38);
  // A soul without a hero row ends the check without a dot.
  souls({Grid(1, 7009, 1), Grid(2, 7005, 10)});
  EXPECT_TRUE(bus.events.empty());
  EXPECT_TRUE(errorsLogged(" the heroId is Errow : 9"));
  souls({Grid(1, 7777, 1)});
  EXPECT_TRUE(bus.events.empty());
  EXPECT_TRUE(errorsLogged(" the soulId is Errow : 7777"));
  // Both failed checks left the state from the last completed one, which was true.
  EXPECT_TRUE(dots().getSoulCombineState());
}

TEST_F(RedDotTest, TheEquipmentNoticePointsAtTheMostUsefulTeamPosition) {
  struct Row {
    const char* name;
    std::vector<module_props::PBPropsGrid2> bag;
    std::vector<module_hero::PBHeroTeam> team;
    int32_t expected;
  };
  const auto weapon = [](int32_t pos, int32_t id) { return Grid(pos, id, 1, 3); };
  // In the second row the worn weapon of position 1 names pack position 99, which the bag lacks,
  // so its slot counts as empty; it beats the quality 1 weapon on position 0 and comes before
  // position 2. In the last row both weapons are worn and the spare hat has quality 4: position 0
  // wears quality 3 and position 1 quality 2, so 1 wins. Position 3 names hero position 7, which
  // nobody holds.
  const std::vector<Row> rows = {
      {"no spare equipment", {weapon(10, 530)}, {TeamEntry(0, 1, 0, {{1, 10}})}, -1},
      {"an empty slot wins over a weaker piece",
       {weapon(10, 510), weapon(11, 540)},
       {TeamEntry(0, 1, 0, {{1, 10}}), TeamEntry(1, 2, 1, {{1, 99}}), TeamEntry(2, 3, 2)},
       1},
      {"an empty weapon slot on position 2",
       {weapon(10, 520), weapon(11, 540)},
       {TeamEntry(0, 1, 0, {{1, 10}}), TeamEntry(2, 3, 2)},
       2},
      {"the lowest quality among weaker hats, positions without a hero passed over",
       {weapon(10, 540), weapon(11, 540), weapon(20, 620), weapon(21, 610), weapon(22, 630)},
       {TeamEntry(0, 1, 0, {{1, 10}, {2, 20}}), TeamEntry(1, 2, 1, {{1, 11}, {2, 21}}), TeamEntry(3, 7, 3)},
       1},
  };
  AddHeroes({Hero(1, 1), Hero(2, 2), Hero(3, 5)});
  for (const Row& row : rows) {
    FillBag(row.bag);
    SetTeam(row.team);
    bus.events.clear();
    dots().onBagChangeRefresh();
    EXPECT_EQ(Notices(), std::vector<int32_t>({row.expected})) << row.name;
  }
  bus.events.clear();
  // With true as its argument, this call posts no notice, even though the last row's bag and team
  // are still in place.
  dots().onEquipChangeRefresh(true);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(RedDotTest, SpareEquipmentQualityPerPart) {
  FillBag({Grid(10, 520, 1, 3), Grid(11, 540, 1, 3), Grid(12, 630, 1, 3)});
  SetTeam({TeamEntry(0, 1, 0, {{1, 11}})});
  dots().onRefreshBag();
  // Entry 0 is part 1. The quality 4 weapon at pack position 11 is worn, so the spare one gives 2;
  // the hat gives 4, and parts without a spare piece give 0.
  EXPECT_EQ(dots().BagEquipQuality(), std::vector<int32_t>({2, 4, 0, 0}));
}

TEST_F(RedDotTest, ExperienceBooksAddUp) {
  FillBag({Grid(1, 21401, 2), Grid(2, 21404, 1), Grid(3, 21401, 1)});
  dots().calExpBook();
  // Two stacks of the same book add up: 2 + 1 books of 500 and one of 50000 make 51500.
  EXPECT_EQ(dots().AllExps(), 3 * 500 + 50000);
}

}  // namespace
