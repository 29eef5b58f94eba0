/*
 * Checks how team and hero rows are converted, cached and interned. The fixture fills three tables
 * with rows chosen for their edge cases, then each test asks the wrappers for ids and compares the
 * results and the lookup counts. Found rows are consulted once, whereas missing ids go back to the
 * table on each request.
 */
#include "config/tables/npc.h"

#include "config/config_test_support.h"

namespace {

class NpcTest : public WrapperTest {
 protected:
  void SetUp() override {
    // Team 1 mixes filled and empty slots and team 2 fills all of them. The two heroes share a
    // name and a talk line, and hero 15 points at description 555, which has no row.
    AddRows(ConfigFile::npc_config, R"(
      row { NPCId: 1 Name: "Bandits" Leader: 12 NPCHero1: 0 NPCHero2: 15 NPCHero3: -1 BigBoss: 12 }
      row { NPCId: 2 Name: "Guards" Leader: 3 NPCHero1: 4 NPCHero2: 5 NPCHero3: 6 NPCHero4: 7 NPCHero5: 8 })");
    AddRows(ConfigFile::npc_hero_config, R"(
      row { NPCHeroID: 12 Name: "Chief" Color: 4 Boss: -1 ResId: 7 Desc: 100 Level: 30 Sex: 1 HeroTalk: "Halt!" }
      row { NPCHeroID: 15 Name: "Chief" Boss: 0 Desc: 555 HeroTalk: "Halt!" })");
    AddRows(ConfigFile::npc_hero_desc_config, R"(row { DescID: 100 Desc: "leads the bandits" })");
    Read({WRAPPER_ENTRY(NPCHeroConfig), WRAPPER_ENTRY(NPCConfig)});
  }
};

TEST_F(NpcTest, TeamHeroesLeaderFirstWithoutEmptySlots) {
  const NPCConfigData* team = Proto<NPCConfig>().getNPCConfigData(1);
  ASSERT_TRUE(team);
  // Slots 4 and 5 are not set in the row and read as 0, so they drop out just like the explicit 0
  // and -1.
  EXPECT_EQ(team->npcHeroIds, (std::vector<int32_t>{12, 15}));
  EXPECT_EQ(team->npcName(), "Bandits");
  EXPECT_EQ(team->bigBoss, 12);
  const NPCConfigData* full = Proto<NPCConfig>().getNPCConfigData(2);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->npcHeroIds, (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
  // Team 2 was added to the map in between, and the pointer to team 1 must still hold.
  EXPECT_EQ(Proto<NPCConfig>().getNPCConfigData(1), team);
  EXPECT_EQ(reads(ConfigFile::npc_config), 2);
}

TEST_F(NpcTest, MissingTeamIsNoneAndLoggedEveryTime) {
  EXPECT_EQ(Proto<NPCConfig>().getNPCConfigData(9), nullptr);
  ASSERT_TRUE(Proto<NPCConfig>().getNPCConfigData(1));
  // Another team never stands in for the missing one.
  EXPECT_EQ(Proto<NPCConfig>().getNPCConfigData(9), nullptr);
  EXPECT_EQ(errorsLogged("can not find this npcId : 9, please check up npc_config.txt!!"), 2);
  // Two lookups for the missing team 9 and one for team 1: the miss is not remembered, which is
  // also why it is logged twice.
  EXPECT_EQ(lookups(ConfigFile::npc_config), 3);
}

TEST_F(NpcTest, HeroConversionAndDescriptions) {
  // Checked before any hero is requested, so this read belongs to the construction of the wrapper.
  EXPECT_EQ(wholeReads(ConfigFile::npc_hero_desc_config), 1);
  const NPCHeroConfigData* chief = Proto<NPCHeroConfig>().getNPCHeroConfigData(12);
  ASSERT_TRUE(chief);
  EXPECT_EQ(chief->npcName(), "Chief");
  EXPECT_EQ(chief->heroTalk(), "Halt!");
  EXPECT_TRUE(chief->isBoss);  // any non-zero value, negative too
  EXPECT_EQ(chief->desc, "leads the bandits");
  EXPECT_EQ(chief->gender, 1);
  EXPECT_EQ(chief->level, 30);
  const NPCHeroConfigData* other = Proto<NPCHeroConfig>().getNPCHeroConfigData(15);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->isBoss);
  EXPECT_EQ(other->desc, "");  // its description row is missing
  EXPECT_EQ(Proto<NPCHeroConfig>().getNPCHeroConfigData(16), nullptr);
  EXPECT_EQ(Proto<NPCHeroConfig>().getNPCHeroConfigData(16), nullptr);
  // Heroes 12 and 15 cost one lookup each, and the missing 16 costs one for each of its two
  // requests.
  EXPECT_EQ(lookups(ConfigFile::npc_hero_config), 4);
}

TEST_F(NpcTest, NamesAreInternedPerClass) {
  const NPCHeroConfigData* a = Proto<NPCHeroConfig>().getNPCHeroConfigData(12);
  const NPCHeroConfigData* b = Proto<NPCHeroConfig>().getNPCHeroConfigData(15);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->hsName.index(), b->hsName.index());
  EXPECT_EQ(&a->npcName(), &b->npcName());  // one copy of the text
  NPCHeroConfigData renamed = *a;
  // Renaming gives the copy a different interned text instead of editing the shared one, so hero
  // 15 keeps its name.
  renamed.set_npcName("Deputy");
  EXPECT_EQ(renamed.npcName(), "Deputy");
  EXPECT_EQ(b->npcName(), "Chief");
  // Equal texts are shared only within a group; team names, hero names and talk lines each have
  // their own.
  EXPECT_NE(&NPCHeroConfigData::hs_name(), &NPCConfigData::hs_name());
  EXPECT_NE(&NPCHeroConfigData::hs_name(), &NPCHeroConfigData::hs_heroTalk());
}

}  // namespace
