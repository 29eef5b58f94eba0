/*
 * Checks both unlock wrappers against small in-memory tables, looking at the answers and also at
 * how often the tables were consulted. The module tests cover caching, exact key comparison and
 * the level 200 fallback. The level-up tests cover the maximum level, duplicate levels, gaps
 * between levels and an absent table. Pointer equality between two calls is used as proof that the
 * second answer came from the same kept entry.
 */
#include "config/tables/module_unlock.h"

#include "config/config_test_support.h"

namespace {

class ModuleUnlockTest : public WrapperTest {};

TEST_F(ModuleUnlockTest, KnownKeysAnswerTheirRowAndAreReadOnce) {
  AddRows(ConfigFile::module_unlock_config, R"(
    row { ModuleKey: "Plunder" OpenLevel: 18 }
    row { ModuleKey: "TeamPos_Pos3" OpenLevel: 5 }
  )");
  Open({"ModuleUnlockConfig"});
  auto& unlocks = Proto<ModuleUnlockConfig>();
  const config::DBModuleUnlock* first = unlocks.GetModuleUnlock("Plunder");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->openlevel(), 18);
  EXPECT_EQ(unlocks.GetModuleUnlock("Plunder"), first);
  const config::DBModuleUnlock* pos3 = unlocks.GetModuleUnlock("TeamPos_Pos3");
  ASSERT_TRUE(pos3);
  EXPECT_EQ(pos3->openlevel(), 5);
  // Three calls were made for two distinct keys, so the repeated "Plunder" call must have been
  // answered from memory.
  EXPECT_EQ(reads(ConfigFile::module_unlock_config), 2);
  EXPECT_EQ(lookups(ConfigFile::module_unlock_config), 2);
  EXPECT_EQ(errorsLogged("module_unlock_config can not find the key"), 0);
}

TEST_F(ModuleUnlockTest, AMissingKeyFallsBackToLevel200LoggedOnce) {
  AddRows(ConfigFile::module_unlock_config, R"(row { ModuleKey: "Palace" OpenLevel: 30 })");
  Open({"ModuleUnlockConfig"});
  auto& unlocks = Proto<ModuleUnlockConfig>();
  const config::DBModuleUnlock* missing = unlocks.GetModuleUnlock("GUILD_OPEN");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->modulekey(), "GUILD_OPEN");
  EXPECT_EQ(missing->openlevel(), 200);
  // The same pointer shows that the fallback row itself was kept, not rebuilt; the counts below
  // confirm one table lookup and one log line for two calls.
  EXPECT_EQ(unlocks.GetModuleUnlock("GUILD_OPEN"), missing);
  EXPECT_EQ(errorsLogged("module_unlock_config can not find the key : GUILD_OPEN"), 1);
  EXPECT_EQ(lookups(ConfigFile::module_unlock_config), 1);
}

TEST_F(ModuleUnlockTest, KeysAreComparedExactly) {
  AddRows(ConfigFile::module_unlock_config, R"(row { ModuleKey: "Palace" OpenLevel: 30 })");
  Open({"ModuleUnlockConfig"});
  // The wrong spelling is asked for first on purpose: its fallback is then already cached, and
  // must not hide the real row of "Palace".
  const config::DBModuleUnlock* lower = Proto<ModuleUnlockConfig>().GetModuleUnlock("palace");
  const config::DBModuleUnlock* exact = Proto<ModuleUnlockConfig>().GetModuleUnlock("Palace");
  ASSERT_TRUE(lower);
  ASSERT_TRUE(exact);
  EXPECT_EQ(lower->openlevel(), 200);
  EXPECT_EQ(exact->openlevel(), 30);
}

TEST_F(ModuleUnlockTest, WithoutTheTableEveryKeyOpensAt200) {
  Open({"ModuleUnlockConfig"});
  const config::DBModuleUnlock* sweep = Proto<ModuleUnlockConfig>().GetModuleUnlock("SWEEP10");
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->openlevel(), 200);
}

TEST_F(ModuleUnlockTest, MaxLevelIsAtLeast99) {
  struct Case {
    const char* name;
    const char* rows;
    int maxLevel;
  };
  // The running maximum starts at 99. Levels 10 and 80 never exceed it, so 99 stays; 120 replaces
  // it and the later 30 does not lower it again; with no rows the starting value is the answer.
  const Case cases[] = {
      {"highest below 99", R"(row { Level: 10 } row { Level: 80 })", 99},
      {"highest above 99", R"(row { Level: 120 } row { Level: 30 })", 120},
      {"no rows", "", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wrapper reads its table when it is constructed, so the old state and rows must be gone,
    // and the new rows added, before it is opened for each case.
    ConfigTestFolders::ResetConfigState();
    pack_ = {};
    AddRows(ConfigFile::levelup_module_unlock_config, c.rows);
    Open({"LevelUpUnlockConfig"});
    EXPECT_EQ(Proto<LevelUpUnlockConfig>().GetConfigMaxLevel(), c.maxLevel);
  }
}

TEST_F(ModuleUnlockTest, TheFirstRowOfALevelWinsAndLaterRowsStillCountForTheMaximum) {
  config::levelup_module_unlock_config a;
  a.set_level(20);
  a.set_unlockmodulename("Arena");
  config::levelup_module_unlock_config b;
  b.set_level(20);
  b.set_unlockmodulename("Guild");
  config::levelup_module_unlock_config c;
  c.set_level(150);
  c.set_unlockmodulename("Pets");
  // The table keys 1 to 3 are unrelated to the levels, which is what lets two rows both carry
  // level 20.
  AddRowAt(ConfigFile::levelup_module_unlock_config, "1", a);
  AddRowAt(ConfigFile::levelup_module_unlock_config, "2", b);
  AddRowAt(ConfigFile::levelup_module_unlock_config, "3", c);
  Open({"LevelUpUnlockConfig"});
  auto& levels = Proto<LevelUpUnlockConfig>();
  ASSERT_TRUE(levels.GetLevelupUnlockConfig(20));
  EXPECT_EQ(levels.GetLevelupUnlockConfig(20)->unlockmodulename(), "Arena");
  // The maximum goes 99, 99, 99, 150: both rows of level 20 leave the starting value alone and the
  // last one raises it.
  EXPECT_EQ(levels.GetConfigMaxLevel(), 150);
  // This is the constructor's read; the lookups of level 20 did not cause another.
  EXPECT_EQ(wholeReads(ConfigFile::levelup_module_unlock_config), 1);
}

TEST_F(ModuleUnlockTest, WithoutTheLevelUpTableEveryLevelIsNull) {
  Open({"LevelUpUnlockConfig"});
  auto& levels = Proto<LevelUpUnlockConfig>();
  // The second round repeats the same misses, to show that a failed lookup leaves nothing behind
  // that would answer later.
  for (int round = 0; round < 2; ++round) {
    for (int level : {0, 1, 20, 99, 200}) EXPECT_EQ(levels.GetLevelupUnlockConfig(level), nullptr) << level;
  }
  EXPECT_EQ(levels.GetConfigMaxLevel(), 99);
  EXPECT_TRUE(levels.GetLevelupUnlockConfigAll().empty());
  EXPECT_EQ(reads(ConfigFile::levelup_module_unlock_config), 0);
}

TEST_F(ModuleUnlockTest, ALevelBetweenTableLevelsHasNoRow) {
  AddRows(ConfigFile::levelup_module_unlock_config, R"(
    row { Level: 10 UnlockModuleName: "Team" UnlockTip: "Open" LockTip: "Closed" IconColor: 2 SkipTo: "team" }
    row { Level: 15 UnlockModuleName: "Arena" }
  )");
  Open({"LevelUpUnlockConfig"});
  auto& levels = Proto<LevelUpUnlockConfig>();
  // Level 12 is not rounded down to the row of level 10: the lookup is exact.
  EXPECT_FALSE(levels.GetLevelupUnlockConfig(12));
  const auto* ten = levels.GetLevelupUnlockConfig(10);
  ASSERT_TRUE(ten);
  EXPECT_EQ(ten->unlocktip(), "Open");
  EXPECT_EQ(ten->locktip(), "Closed");
  EXPECT_EQ(ten->iconcolor(), 2);
  EXPECT_EQ(ten->skipto(), "team");
  // The table stays in the index: a second whole read gives its rows again.
  EXPECT_FALSE(levels.GetLevelupUnlockConfigAll().empty());
  // Level 15 is asked for only after the second whole read, so its entry must have survived the
  // reload.
  const auto* fifteen = levels.GetLevelupUnlockConfig(15);
  ASSERT_TRUE(fifteen);
  EXPECT_EQ(fifteen->unlockmodulename(), "Arena");
}

}  // namespace
