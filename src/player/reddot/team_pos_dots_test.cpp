/*
 * Drives the red-dot manager and the advice checker with a small set of config rows and hand-built
 * heroes, bags and teams. The fixture loads the rows first; a test then fills the player, calls a
 * refresh and reads the flags from the returned map, the stored part data, the posted bus events
 * or the recorded feature triggers. Flags are recomputed by a refresh, so a test changes one value
 * and refreshes again to find the exact limit. The advice tests build on the same rows and check
 * which hints come first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/msg_id.h"
#include "player/model/equip_team.h"
#include "player/reddot/advice_checker.h"
#include "player/reddot/red_dot_manager.h"
#include "player/player_test_support.h"

namespace {

using playertest::Grid;
using playertest::Hero;
using playertest::TeamEntry;

// The row values and the player's level are chosen together: most tests stand exactly on a limit,
// so a changed number here can flip a flag in a test that never mentions the row.
class TeamDotsTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::item_config,
            "row { ItemId: 510 ItemType: 3 } row { ItemId: 511 ItemType: 3 } row { ItemId: 610 ItemType: 3 }"
            "row { ItemId: 800 ItemType: 13 } row { ItemId: 801 ItemType: 13 }"
            "row { ItemId: 901 ItemType: 14 } row { ItemId: 902 ItemType: 14 } row { ItemId: 903 ItemType: 14 }"
            "row { ItemId: 904 ItemType: 14 } row { ItemId: 905 ItemType: 14 }"
            "row { ItemId: 21401 ItemType: 2 } row { ItemId: 700 ItemType: 102 }");
    // 510 and 511 fit position 1 and 610 fits position 2. No row fits position 3, which is why
    // that part can never be offered anything from the bag.
    AddRows(ConfigFile::equip_config,
            "row { EquipId: 510 Pos: 1 EquipQuality: 2 QualityLevel: 40 MaxStars: 5 CostParm: 10000 }"
            "row { EquipId: 511 Pos: 1 EquipQuality: 3 QualityLevel: 40 MaxStars: 5 CostParm: 10000 }"
            "row { EquipId: 610 Pos: 2 EquipQuality: 2 QualityLevel: 40 MaxStars: 5 CostParm: 10000 }");
    // The only priced strengthening step is level 10 of type 1, at 1000 silver; a weapon at level
    // 11 finds no row.
    AddRows(ConfigFile::equip_upgrade_cost, "row { EquipType: 1 Level: 10 CostSilver: 1000 }");
    AddRows(ConfigFile::material_config, "row { MaterialId: 700 Jexp: 10 }");
    // Token 800 ends at level 2 and needs 100 experience to get there. Token 801 has the other
    // TokenIndex, so it fits slot 2 and not slot 1.
    AddRows(ConfigFile::token_config,
            "row { TokenId: 800 Level: 1 TokenIndex: 1 UpgradeExp: 0 }"
            "row { TokenId: 800 Level: 2 TokenIndex: 1 UpgradeExp: 100 }"
            "row { TokenId: 801 Level: 1 TokenIndex: 2 UpgradeExp: 0 }");
    // Types 1 to 4 are covered by 901 to 904, and 905 repeats type 1 so that a different gem of an
    // inlaid type can be tried. Only 901 names a next gem.
    AddRows(ConfigFile::gem_config,
            "row { GemID: 901 GemType: 1 NextGemID: 911 } row { GemID: 902 GemType: 2 }"
            "row { GemID: 903 GemType: 3 } row { GemID: 904 GemType: 4 } row { GemID: 905 GemType: 1 }");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 1 NextHeroId: 11 SoulID: 7001 SoulNum: 10 Silver: 5000 evoLevel: 20 }"
            "row { HeroId: 2 NextHeroId: 0 } row { HeroId: 3 NextHeroId: 0 } row { HeroId: 4 NextHeroId: 0 }");
    AddRows(ConfigFile::hero_exp_config, "row { NextLevel: 21 Exp: 1000 } row { NextLevel: 11 Exp: 600 }");
    AddRows(ConfigFile::xinji_unlock_config, "row { XinjiIndex: 1 RoleLevel: 10 } row { XinjiIndex: 2 RoleLevel: 50 }");
    // The experience looks cumulative: going from level 1 to 2 of xinji 1 takes 300 - 100 = 200.
    AddRows(ConfigFile::xinji_level_config,
            "row { XinjiId: 1 XinjiLevel: 1 XinjiExp: 100 } row { XinjiId: 1 XinjiLevel: 2 XinjiExp: 300 }"
            "row { XinjiId: 2 XinjiLevel: 1 XinjiExp: 0 } row { XinjiId: 2 XinjiLevel: 2 XinjiExp: 10 }");
    // Four team positions have rows and open at level 1, while the fourth jewel socket opens at
    // 60, above the player's 30.
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"TeamPos_Pos1\" OpenLevel: 1 } row { ModuleKey: \"TeamPos_Pos2\" OpenLevel: 1 }"
            "row { ModuleKey: \"TeamPos_Pos3\" OpenLevel: 1 } row { ModuleKey: \"TeamPos_Pos4\" OpenLevel: 1 }"
            "row { ModuleKey: \"EQUIP_UNLOCK\" OpenLevel: 1 } row { ModuleKey: \"Plunder_Token\" OpenLevel: 1 }"
            "row { ModuleKey: \"JEWEL_UNLOCK_POS1\" OpenLevel: 1 } row { ModuleKey: \"JEWEL_UNLOCK_POS2\" OpenLevel: 1 }"
            "row { ModuleKey: \"JEWEL_UNLOCK_POS3\" OpenLevel: 1 } row { ModuleKey: \"JEWEL_UNLOCK_POS4\" OpenLevel: 60 }");
    // The tables are opened after the last row is added, so a derived fixture has to add its own
    // rows before it calls this SetUp.
    OpenTables();
    player().level = 30;
  }

  // Hero 1 (level 20, experience 100) at team position 1, hero 2 (level 10) at 0.
  void StandardTeam(std::vector<module_props::PBPropsGrid2> bag, std::vector<playertest::Slot> equips = {},
                    std::vector<playertest::Slot> tokens = {}, std::vector<playertest::Slot> jewels = {}) {
    module_hero::PBHero first = Hero(1, 1, 20);
    // With 100 of the 1000 experience for level 21 already gained, hero 1 still needs 900.
    first.mutable_base_info()->set_hero_exp(100);
    AddHeroes({first, Hero(2, 2, 10)});
    FillBag(bag);
    SetTeam({TeamEntry(0, 2, 0), TeamEntry(1, 1, 1, equips, tokens, jewels)});
  }
  // Each call runs a new refresh, so it sees whatever the test has just changed, and it can also
  // raise triggers again.
  const std::map<std::string, bool> Hero1() { return dots().refreshHeroInfos(1); }
};

TEST_F(TeamDotsTest, HeroFlagsLevelUpAndEvolution) {
  StandardTeam({Grid(1, 21401, 2)});
  dots().calExpBook();
  EXPECT_FALSE(dots().refreshHeroInfos(0).at("canUp"));  // position 0 never, whatever is held
  EXPECT_TRUE(Hero1().at("canUp"));                      // 1000 books >= 1000 - 100
  // Both heroes owned are already in the team, so there is none left to change to.
  EXPECT_FALSE(Hero1().at("canChange"));
  // Evolution: souls, level and more silver than the cost.
  player().soulPackage.Add(1, std::make_shared<module_props::PBPropsGrid2>(Grid(1, 7001, 10, 5)));
  // Silver equal to the evolution cost is refused here, whereas equipment strengthening accepts an
  // equal amount. The two limits differ by one and are pinned separately.
  player().silver = 5000;
  EXPECT_FALSE(Hero1().at("canEvo"));
  player().silver = 5001;
  // Several refreshes have run by now; clearing leaves only the triggers of the next one to be
  // counted, first 101 with the team position, then 100 without data.
  features->triggers.clear();
  EXPECT_TRUE(Hero1().at("canEvo"));
  ASSERT_EQ(features->triggers.size(), 2u);
  EXPECT_EQ(features->triggers[0].first, 101);
  EXPECT_EQ(features->triggers[0].second->getValue<int32_t>("teampos"), 1);
  EXPECT_EQ(features->triggers[1].first, 100);
  EXPECT_EQ(features->triggers[1].second, nullptr);
  // The hero's level may not pass the role's.
  player().level = 20;
  // The books are the same as when the flag was true; hero 1 is at level 20 and the role has
  // dropped from 30 to 20, which alone stops the level-up.
  EXPECT_FALSE(Hero1().at("canUp"));
}

TEST_F(TeamDotsTest, AFreePositionCanTakeAHeroWhenOpenAndOneIsLeft) {
  AddHeroes({Hero(1, 2), Hero(2, 3), Hero(3, 4)});
  // All three heroes owned are placed, so position 3 is open but has nobody to take.
  SetTeam({TeamEntry(0, 1, 0), TeamEntry(1, 2, 1), TeamEntry(2, 3, 2)});
  EXPECT_FALSE(dots().refreshHeroInfos(3).at("canChange"));
  // The fourth hero shares config id 4 with the third but is a separate hero, and being outside
  // the team it is enough to light position 3.
  AddHeroes({Hero(4, 4)});
  EXPECT_TRUE(dots().refreshHeroInfos(3).at("canChange"));
  EXPECT_FALSE(dots().refreshHeroInfos(4).at("canChange"));  // "TeamPos_Pos5" has no row
  // A position whose hero the package lacks is logged and offers nothing.
  SetTeam({TeamEntry(0, 1, 0), TeamEntry(1, 9, 1)});
  const std::map<std::string, bool> broken = dots().refreshHeroInfos(1);
  EXPECT_FALSE(broken.at("canChange") || broken.at("canUp") || broken.at("canEvo"));
  // The logged text is matched as it is spelled, with the position number at its end, so rewording
  // the manager's message breaks this line.
  EXPECT_TRUE(errorsLogged(" the teamPos is Errow : 1"));
}

TEST_F(TeamDotsTest, EquipmentFlagsWearStrengthenEvolveAndRefine) {
  module_props::PBPropsGrid2 worn = Grid(10, 510, 1, 3, 10, 1);
  // 50 - 30 leaves 20 refine points, and the two pieces of material 700 in the bag give 2 * 10 =
  // 20, just enough.
  worn.mutable_props()->mutable_props_extend()->mutable_equip()->set_max_refine_degree(50);
  worn.mutable_props()->mutable_props_extend()->mutable_equip()->set_refine_degree(30);
  StandardTeam({worn, Grid(11, 610, 1, 3), Grid(12, 700, 2)}, {{1, 10}});
  player().silver = 1000;
  // The test features report an evolution status per equipment id: 2 sets canEvo, and 1, tried
  // further down, does not.
  features->evoStatus[510] = 2;
  // Building the team may post events and triggers of its own, so both records are emptied right
  // before the refresh that is counted.
  bus.events.clear();
  features->triggers.clear();
  // The returned map counts equipment from 0, while the part data below counts from 1: set.at(0)
  // belongs to parts->at(1).
  const std::map<int32_t, bool> set = dots().refresEquipAndTokens(1);
  const std::map<int32_t, EquipPartData>* parts = dots().getEquipIndexData(1);
  ASSERT_NE(parts, nullptr);
  const EquipPartData& weapon = parts->at(1);
  EXPECT_FALSE(weapon.canWear);
  EXPECT_TRUE(weapon.canUp);  // the cost equals the silver held
  EXPECT_TRUE(weapon.canEvo);
  EXPECT_TRUE(weapon.canJl);  // 20 refine points needed, 20 held
  EXPECT_TRUE(parts->at(2).canWear);
  EXPECT_FALSE(parts->at(3).canWear);  // nothing for the clothes in the bag
  EXPECT_TRUE(set.at(0));
  EXPECT_TRUE(set.at(1));
  EXPECT_FALSE(set.at(2));
  EXPECT_EQ(BusCount(MsgID::ACTIVE_BATTLE_REFRESH), 1);
  // The weapon and the empty second part both have a dot, yet a single trigger 48 is raised, and
  // it names equipment position 1.
  ASSERT_EQ(features->triggers.size(), 1u);
  EXPECT_EQ(features->triggers[0].first, 48);
  EXPECT_EQ(features->triggers[0].second->getValue<int32_t>("equippos"), 1);

  // One silver below the price of 1000 turns strengthening off. The part data is fetched anew
  // after the refresh, so nothing here relies on the earlier pointer still being valid.
  player().silver = 999;
  features->evoStatus[510] = 1;
  dots().refresEquipAndTokens(1);
  EXPECT_FALSE(dots().getEquipIndexData(1)->at(1).canUp);
  EXPECT_FALSE(dots().getEquipIndexData(1)->at(1).canEvo);
}

TEST_F(TeamDotsTest, AStrengtheningStepWithoutAPriceIsNeverOffered) {
  // Level 11 of a weapon has no cost row.
  StandardTeam({Grid(10, 510, 1, 3, 11)}, {{1, 10}});
  // Far more silver than any price in the table, so the refusal can only come from the missing
  // row, which must not be read as a price of 0.
  player().silver = 1'000'000;
  dots().refresEquipAndTokens(1);
  EXPECT_FALSE(dots().getEquipIndexData(1)->at(1).canUp);
}

TEST_F(TeamDotsTest, KeepsakesCanBeWornOrRaisedWithSpareExperience) {
  // Grid 20 is worn with 40 experience; grids 21 and 22 bring 30 each, so their 60 exactly covers
  // the rest of the 100. The worn keepsake does not count as its own spare.
  StandardTeam({Grid(20, 800, 1, 13, 1, 40), Grid(21, 800, 1, 13, 1, 30), Grid(22, 800, 1, 13, 1, 30),
                Grid(23, 801, 1, 13, 1, 0)},
               {}, {{1, 20}});
  EXPECT_TRUE(dots().checkTokenUpgrade(1, 1));  // 60 spare >= 100 - 40
  const std::map<int32_t, bool> set = dots().refresEquipAndTokens(1);
  // Keepsakes follow the four equipment entries in this map, so key 4 is slot 1 and key 5 is slot
  // 2.
  EXPECT_TRUE(set.at(4));
  EXPECT_TRUE(set.at(5));  // a spare keepsake for slot 2
  // Slot 2 has something to wear but holds nothing yet, so there is nothing to raise.
  EXPECT_FALSE(dots().checkTokenUpgrade(1, 2));
  // At the top level there is no next row.
  FillBag({Grid(20, 800, 1, 13, 2, 0), Grid(21, 800, 1, 13, 1, 999)});
  // 999 spare experience would pay for any step, but token 800 has no level 3.
  EXPECT_FALSE(dots().checkTokenUpgrade(1, 1));
}

TEST_F(TeamDotsTest, GemsGoIntoFreeSocketsOfTypesNotInlaid) {
  // Inlaid gems live in jewelPackage, apart from the bag; the team entry's socket 1 points at grid
  // 1 there, which is gem 901 of type 1.
  player().jewelPackage.Add(1, std::make_shared<module_props::PBPropsGrid2>(Grid(1, 901, 1, 14)));
  StandardTeam({Grid(30, 905, 1, 14)}, {}, {}, {{1, 1}});
  // The only bag gem is of type 1, already inlaid.
  EXPECT_FALSE(RedDotManager::CalcJewelInlayByTeamPos(1));
  // Gem 902 is of type 2, which is not inlaid yet, so it can go into a free socket although 905
  // still cannot.
  FillBag({Grid(30, 905, 1, 14), Grid(31, 902, 3, 14)});
  EXPECT_TRUE(RedDotManager::CalcJewelInlayByTeamPos(1));
  EXPECT_FALSE(RedDotManager::CalcJewelInlayByTeamPos(2));  // no hero there
  const std::map<int32_t, bool> set = dots().refreshJewdls(1);
  // Socket 1 is filled, 2 and 3 are open and free, and 4 is free but closed until level 60.
  EXPECT_EQ(set, (std::map<int32_t, bool>{{0, false}, {1, true}, {2, true}, {3, false}}));
  // Four filled sockets: nothing, whatever the bag holds.
  for (int i = 2; i <= 4; ++i) {
    // Grids 2 to 4 become gems 902 to 904, so the four sockets end up with types 1 to 4. The
    // sockets are set directly, which lets the test fill the fourth below its opening level.
    player().jewelPackage.Add(i, std::make_shared<module_props::PBPropsGrid2>(Grid(i, 900 + i, 1, 14)));
    player().equipTeam->onSetJewel(1, playertest::SlotPos(i, i));
  }
  FillBag({Grid(31, 902, 3, 14), Grid(32, 905, 1, 14)});
  EXPECT_FALSE(RedDotManager::CalcJewelInlayByTeamPos(1));
  // Three pieces of 902 are not enough to compose, because its row names no next gem; the three of
  // 901 below have 911 to become.
  EXPECT_FALSE(RedDotManager::CalcJewelCompose());
  FillBag({Grid(30, 901, 3, 14)});
  EXPECT_TRUE(RedDotManager::CalcJewelCompose());
}

TEST_F(TeamDotsTest, XinjiFlagsFollowTheUnlockLevelAndTheExperienceHeld) {
  module_hero::PBHero hero = Hero(1, 1, 20);
  // Both start at level 1. Xinji 2 would cost only 10, so its flag stays false because of its
  // unlock level of 50 and not for lack of experience.
  for (int id : {1, 2}) {
    module_xinji::PBClientXinji* x = hero.mutable_xinji()->add_xinji();
    x->set_xinji_id(id);
    x->set_xinji_lvl(1);
  }
  AddHeroes({hero});
  SetTeam({TeamEntry(1, 1, 1)});
  player().xinjiExp = 200;
  EXPECT_EQ(dots().refreshXinjis(1), (std::map<int32_t, bool>{{0, true}, {1, false}}));
  // One point under the 200 that level 2 of xinji 1 takes.
  player().xinjiExp = 199;
  EXPECT_EQ(dots().refreshXinjis(1), (std::map<int32_t, bool>{{0, false}, {1, false}}));
  // A position without a hero answers with four false entries, while a hero answers with one entry
  // for each of its two xinji.
  EXPECT_EQ(dots().refreshXinjis(2), (std::map<int32_t, bool>{{0, false}, {1, false}, {2, false}, {3, false}}));
}

TEST_F(TeamDotsTest, RefreshesBuildEveryPositionAndPostTheTeamDot) {
  AddHeroes({Hero(1, 2), Hero(2, 3)});
  SetTeam({TeamEntry(0, 1, 0)});
  // InitDot tells whether a first refresh has been done; nothing may have built the sets before
  // the call under test.
  EXPECT_FALSE(dots().InitDot());
  bus.events.clear();
  dots().onRefreshInfo();
  EXPECT_TRUE(dots().InitDot());
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(dots().HasTeamStatus(i));
  // Position 1 is open and a hero is left for it.
  ASSERT_GE(bus.events.size(), 2u);
  // The order matters: the team dot for the base screen is the last event, after the one for the
  // team screen.
  EXPECT_EQ(bus.events[bus.events.size() - 2].first, MsgID::HEROTEAM_REDDOT);
  EXPECT_EQ(bus.events.back().first, MsgID::BASE_UI_TEAM_DOT);
  EXPECT_TRUE(bus.events.back().second->getValue<bool>("active"));
  // Positions 2 and 3 are open as well and hero 2 could go there, but only the first free position
  // shows the dot.
  EXPECT_EQ(dots().getTabRedDot(HeroTeamType::Infos), std::vector<bool>({false, true, false, false, false, false}));
  EXPECT_TRUE(dots().getTabRedDot(HeroTeamType::Advance).empty());
  EXPECT_TRUE(dots().getStatusByTeam(1).mStatus);
  // Every set of every position, hero first, is rebuilt by a full refresh.
  bus.events.clear();
  dots().onRefreshAll();
  // One event comes from each position's equipment, but the team dot is posted once for the whole
  // refresh and not once per position.
  EXPECT_EQ(BusCount(MsgID::ACTIVE_BATTLE_REFRESH), 6);
  EXPECT_EQ(BusCount(MsgID::BASE_UI_TEAM_DOT), 1);
}

TEST_F(TeamDotsTest, TheFirstRefreshBuildsEachPositionOnce) {
  AddHeroes({Hero(1, 2), Hero(2, 3)});
  SetTeam({TeamEntry(0, 1, 0)});
  struct Row {
    const char* name;
    std::function<void()> refresh;
  };
  const std::vector<Row> rows = {
      {"full", [this] { dots().onRefreshAll(); }},
      {"hero sets", [this] { dots().onRefreshInfo(); }},
      {"equipment sets", [this] { dots().onRefreshEquip(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new manager makes every row a true first refresh. Without it only the first row would test
    // the initial build, and the others would count a rebuild.
    RedDotManager::clearInstance();
    bus.events.clear();
    row.refresh();
    EXPECT_TRUE(dots().InitDot());
    // Each position's equipment is looked at once, not built and then rebuilt.
    EXPECT_EQ(BusCount(MsgID::ACTIVE_BATTLE_REFRESH), 6);
    EXPECT_EQ(BusCount(MsgID::BASE_UI_TEAM_DOT), 1);
    EXPECT_EQ(dots().getTabRedDot(HeroTeamType::Infos), std::vector<bool>({false, true, false, false, false, false}));
  }
}

// Adds a hero of colour 5, which the advice treats as strong, and a second item for position 2 of
// higher quality than 610.
class AdviceTest : public TeamDotsTest {
 protected:
  void SetUp() override {
    // These rows must come before the base SetUp, which ends by opening the tables.
    AddRows(ConfigFile::hero_config, "row { HeroId: 5 Color: 5 }");
    AddRows(ConfigFile::item_config, "row { ItemId: 612 ItemType: 3 }");
    AddRows(ConfigFile::equip_config, "row { EquipId: 612 Pos: 2 EquipQuality: 3 }");
    TeamDotsTest::SetUp();
  }
};

// Expected lists are compared in order and hold two entries at most, so a row fails on a wrong
// priority as well as on a wrong advice.
TEST_F(AdviceTest, TheAdviceListsFollowTheCheckOrder) {
  struct Row {
    const char* name;
    std::function<void()> setUp;
    std::vector<EAdviceItem> expected;
  };
  const auto weapon = Grid(10, 510, 1, 3, 10);
  const std::vector<Row> rows = {
      {"a full team and nothing to do: the fallback",
       [this] {
         player().level = 0;  // one team position open
         AddHeroes({Hero(1, 2)});
         SetTeam({TeamEntry(0, 1, 0)});
       },
       {EAdviceItem::ChouKa}},
      {"room in the team and no strong hero: draw cards first, a third advice is left out",
       [this, weapon] {
         // This silver also pays for the weapon's next step, so strengthening is possible too; it
         // is the third advice and drops out behind the two expected.
         player().silver = 1000;
         AddHeroes({Hero(1, 2)});
         FillBag({weapon, Grid(11, 610, 1, 3)});
         SetTeam({TeamEntry(0, 1, 0, {{1, 10}})});
         // Wear and strengthen advice rest on the equipment sets, so these are built once the bag
         // and team are in place.
         dots().onRefreshEquip();
       },
       {EAdviceItem::ChouKa, EAdviceItem::EquipWear}},
      {"a strong hero outside a team with room: no card drawing",
       [this] {
         // The second number is the config id, so hero 2 is the strong one of colour 5 and waits
         // outside the team.
         AddHeroes({Hero(1, 2), Hero(2, 5)});
         SetTeam({TeamEntry(0, 1, 0)});
       },
       {EAdviceItem::ShangZhen}},
      {"wear on position 3 and strengthen on position 0: check order decides",
       [this, weapon] {
         player().silver = 1000;
         // Both heroes are placed and one is strong, which rules out the advice to field a hero
         // and the one to draw cards.
         AddHeroes({Hero(1, 5), Hero(2, 3)});
         // Grids 10 and 11 are worn at position 0, which leaves grid 12 as the spare item to wear,
         // while the weapon's step costs exactly the silver held.
         FillBag({weapon, Grid(11, 610, 1, 3), Grid(12, 612, 1, 3)});
         SetTeam({TeamEntry(0, 1, 0, {{1, 10}, {2, 11}}), TeamEntry(3, 2, 3)});
         dots().onRefreshEquip();
       },
       {EAdviceItem::EquipWear, EAdviceItem::EquipStrength}},
  };
  for (const Row& row : rows) {
    // Player, package and dots are all shared instances, so each is dropped to keep one row's
    // heroes and flags out of the next.
    PlayerData::clearInstance();
    PackData::clearInstance();
    RedDotManager::clearInstance();
    // Set before the row's own setUp, which may override it, as the first row does with 0.
    player().level = 30;
    row.setUp();
    EXPECT_EQ(AdviceChecker::Instance().GetAdvices(), row.expected) << row.name;
  }
}

}  // namespace
