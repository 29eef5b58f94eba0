/*
 * Runs the equipment wrappers against a small hand-written set of rows and checks both the
 * converted values and how often the tables are touched. The fixture adds rows as protobuf text,
 * then creates the wrappers, and the tests fetch them through Proto and query them. The lookups,
 * reads and wholeReads counters tell an answer kept by the wrapper from one fetched from the
 * table. The number and order of queries inside a test therefore matter: one more query can change
 * an expected count.
 */
#include "config/tables/equip.h"

#include "config/config_test_support.h"

namespace {

class EquipTest : public WrapperTest {
 protected:
  // Rows must be added before Read, because the cost wrapper loads its table while it is being
  // created. Several rows hold edge cases the tests depend on, such as slots with a zero id or
  // factor and a second cost for type 1, level 5.
  void SetUp() override {
    AddRows(ConfigFile::item_config, R"(row { ItemId: 30001 ItemName: "Blade" ItemColor: 4 })");
    AddRows(ConfigFile::equip_config, R"(
      row { EquipId: 30001 Pos: 1 EquipQuality: 3 MaxLevel: 80 CostParm: 12000 MaxStars: 5
            GrowId1: 1 GrowFactor1: 10 GrowId2: 0 GrowFactor2: 50 GrowId3: 3 GrowFactor3: 30
            GrowId4: 7 GrowFactor4: 0 GrowId5: 8 GrowFactor5: 2 }
      row { EquipId: 30002 CostParm: 15000 }
      row { EquipId: 30003 CostParm: 10000 }
      row { EquipId: 30004 CostParm: 10500 })");
    AddRows(ConfigFile::equip_grow_config, R"(row { GrowId: 1 Level: 10 AttrType: 2 AttrValue: 150 })");
    AddRows(ConfigFile::equip_upgrade_cost, R"(
      row { EquipType: 1 Level: 5 CostSilver: 250 }
      row { EquipType: 1 Level: 6 CostSilver: 333 }
      row { EquipType: 1 Level: 5 CostSilver: 999 }
      row { EquipType: 3 Level: 1 CostSilver: 100 })");
    AddRows(ConfigFile::equip_join_config, R"(row { EquipJoinId: 4 Name: "Tiger set" JoinDesc: "two pieces" EquipReq: 2 })");
    AddRows(ConfigFile::equip_evo_config, R"(
      row { EquipId: 30001 Evolution: 1 NextEquipId: 30002 Cost: 800 Material0: 2001 Num0: 2 Material1: 2002 Num1: 1
            Material2: 0 Num2: 5 Material3: 2004 Num3: 3 }
      row { EquipId: 30002 Evolution: 2 NextEquipId: 0 Cost: 500 Material0: 2001 Num0: 1 })");
    AddRows(ConfigFile::equip_resonate_config, R"(
      row { ResonateLevel: 1 EquipLevel: 10 Properity1: 2 value1: 5 Properity2: 0 value2: 9 Properity3: 4 value3: 1 }
      row { ResonateLevel: 2 EquipLevel: 20 }
      row { ResonateLevel: 3 EquipLevel: 30 })");
    // ItemConfig belongs in this list because an equipment's name comes from the item row with the
    // same id; the equip_config rows carry none.
    Read({WRAPPER_ENTRY(ItemConfig), WRAPPER_ENTRY(EquipConfig), WRAPPER_ENTRY(EquipJoinConfig),
          WRAPPER_ENTRY(EquipEvoConfig), WRAPPER_ENTRY(EquipUpgradeCostConfig), WRAPPER_ENTRY(EquipGrowConfig),
          WRAPPER_ENTRY(EquipResonateConfig)});
  }
};

TEST_F(EquipTest, EquipmentGrowthLists) {
  EquipConfigData* blade = Proto<EquipConfig>().getEquipConfigData(30001);
  ASSERT_TRUE(blade);
  // Slots 1 to 3 feed this list. Slot 2 has factor 50 but id 0, so it is dropped and the entries
  // after it close up.
  EXPECT_EQ(blade->growDataList, (std::vector<GrowData>{{1, 10}, {3, 30}}));
  // Slots 4 and 5 feed the refine list. Slot 4 has id 7 but factor 0 and is dropped too, so a pair
  // needs both numbers to be non-zero.
  EXPECT_EQ(blade->refineGrowList, (std::vector<GrowData>{{8, 2}}));
  EXPECT_EQ(blade->maxProps, 80);
  EXPECT_EQ(blade->maxStars, 5);
  EXPECT_EQ(blade->level, 0);
  EXPECT_EQ(blade->name(), "Blade");
  // The same address must come back, not just equal data: the second call is answered by the
  // stored entry.
  EXPECT_EQ(Proto<EquipConfig>().getEquipConfigData(30001), blade);
  EXPECT_EQ(Proto<EquipConfig>().getEquipConfigData(39999), nullptr);
  EXPECT_EQ(Proto<EquipConfig>().getEquipConfigData(39999), nullptr);
  // One lookup for 30001, whose repeat is cached, plus one for each of the two calls with 39999: a
  // miss is not remembered.
  EXPECT_EQ(lookups(ConfigFile::equip_config), 3);
}

TEST_F(EquipTest, GrowthPairsAndTheEmptyInnerMap) {
  EquipGrowConfig& grow = Proto<EquipGrowConfig>();
  EXPECT_EQ(grow.GetAttrPair(1, 10), AttrPair(2, 150));
  EXPECT_EQ(grow.GetAttrPair(1, 10), AttrPair(2, 150));
  EXPECT_EQ(reads(ConfigFile::equip_grow_config), 1);
  EXPECT_FALSE(grow.GetAttrPair(9, 1));
  // The failed query still leaves an empty inner map for growth id 9, so knowing the id does not
  // mean having any level of it.
  EXPECT_TRUE(grow.knowsGrowId(9));
  EXPECT_FALSE(grow.GetAttrPair(9, 1));
  // One lookup for (1, 10) and two for (9, 1): the empty inner map does not stop the table from
  // being asked again.
  EXPECT_EQ(lookups(ConfigFile::equip_grow_config), 3);
}

TEST_F(EquipTest, UpgradeCosts) {
  struct Case {
    const char* name;
    int type;
    int level;
    int itemId;
    std::optional<int> expected;
    const char* logged;
  };
  // Cost times CostParm / 10000, with the fraction cut off: 250 * 1.2 = 300, and 333 * 1.5 = 499.5
  // gives 499.
  const Case cases[] = {
      {"scaled by 1.2", 1, 5, 30001, 300, nullptr},
      {"scaled by 1.5, rounded down", 1, 6, 30002, 499, nullptr},
      {"factor 1", 1, 5, 30003, 250, nullptr},
      // 1.05 in single precision is just below 1.05: 104.99998 rounds down.
      {"scaled in single precision", 3, 1, 30004, 104, nullptr},
      {"no equipment row: unscaled", 1, 5, 39999, 250, " can not find equip_config  CostParm , equipId: 39999"},
      {"unknown type: no price", 2, 5, 30001, std::nullopt, "Can not find the cost by, EquipType : 2, level : 5"},
      {"known type, unknown level: no price", 1, 7, 30001, std::nullopt,
       "Can not find the cost by, EquipType : 1, level : 7"},
  };
  for (const Case& c : cases) {
    // Clearing per case keeps an error of an earlier case, or of the fixture's repeated cost row,
    // out of the counts below.
    log_.Clear();
    EXPECT_EQ(Proto<EquipUpgradeCostConfig>().GetCostSilver(c.type, c.level, c.itemId), c.expected) << c.name;
    if (c.logged) EXPECT_EQ(errorsLogged(c.logged), 1) << c.name;
    else EXPECT_EQ(log_.Count(engine::LogType::Error), 0) << c.name;
  }
}

TEST_F(EquipTest, RepeatedCostKeepsTheFirstAndIsLogged) {
  // Logged while the wrappers were created.
  EXPECT_EQ(errorsLogged("@VeZaz equip_upgrade_cost.txt error! EquipType : 1, Level : 5"), 1);
  // Equipment 30003 has factor 10000, so the stored cost shows unchanged: 250 from the first row,
  // not 999 from the later one.
  EXPECT_EQ(Proto<EquipUpgradeCostConfig>().GetCostSilver(1, 5, 30003), 250);
}

TEST_F(EquipTest, SetsAndEvolution) {
  const config::equip_join_config* set = Proto<EquipJoinConfig>().getEquipJoinConfigData(4);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->name(), "Tiger set");
  EXPECT_EQ(Proto<EquipJoinConfig>().getEquipJoinConfigData(4), set);
  EXPECT_EQ(reads(ConfigFile::equip_join_config), 1);
  const EquipEvoData* evo = Proto<EquipEvoConfig>().GetEquipEvoData(30001);
  ASSERT_TRUE(evo);
  EXPECT_EQ(evo->cost, 800);
  // Material2 is 0, so its count of 5 is ignored and the fourth material moves up to third place.
  EXPECT_EQ(evo->stuffList, (std::vector<Stuff>{{2001, 2}, {2002, 1}, {2004, 3}}));
  EXPECT_EQ(Proto<EquipEvoConfig>().GetEquipEvoData(30001), evo);
  EXPECT_EQ(lookups(ConfigFile::equip_evo_config), 1);
  EXPECT_EQ(reads(ConfigFile::equip_evo_config), 1);
  const EquipEvoData* last = Proto<EquipEvoConfig>().GetEquipEvoData(30002);
  ASSERT_TRUE(last);
  // The row says Cost 500 and one material, but its NextEquipId is 0: with nothing to evolve into,
  // neither is carried over.
  EXPECT_EQ(last->cost, 0);
  EXPECT_TRUE(last->stuffList.empty());
  EXPECT_EQ(Proto<EquipEvoConfig>().GetEquipEvoData(30009), nullptr);
}

TEST_F(EquipTest, ResonanceLevels) {
  struct Case {
    int equipLevel;
    int expected;
  };
  // A level between two rows takes the lower one: 19 lies between 10 and 20 and gives 1, 25 gives
  // 2. Level 5 is below the first row and gives 0.
  const Case cases[] = {{5, 0}, {10, 1}, {19, 1}, {25, 2}, {30, 0}, {99, 0}};
  for (const Case& c : cases) EXPECT_EQ(Proto<EquipResonateConfig>().getResonateLevel(c.equipLevel), c.expected) << c.equipLevel;
  // Six queries share one whole read.
  EXPECT_EQ(wholeReads(ConfigFile::equip_resonate_config), 1);
  const EquipResonateData* one = Proto<EquipResonateConfig>().GetEquipResonateData(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->attrPairs, (std::vector<AttrPair>{{2, 5}, {4, 1}}));
  // The whole read also filled the map by level, so fetching level 1 needed no keyed lookup.
  EXPECT_EQ(lookups(ConfigFile::equip_resonate_config), 0);
}

TEST_F(EquipTest, ResonanceByKeyBeforeTheWholeRead) {
  // Stores row 2 alone first. The whole read that follows must cope with a level already present
  // and still add the others.
  ASSERT_TRUE(Proto<EquipResonateConfig>().GetEquipResonateData(2));
  EXPECT_EQ(reads(ConfigFile::equip_resonate_config), 1);
  EXPECT_EQ(Proto<EquipResonateConfig>().getResonateLevel(25), 2);
  const auto* three = Proto<EquipResonateConfig>().GetEquipResonateData(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->equipLevel, 30);
}

}  // namespace
