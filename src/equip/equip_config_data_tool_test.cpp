/*
 * Pins the numbers and texts behind the equipment screens: scaled growth values, merged attribute
 * lists, the advance status, percentage text, strengthening cost and resonance level. All tests
 * share one fixture, which gives them the calculation tool on top of the common equipment scene.
 * Most cases sit in small tables of input and expected result, and a loop names the failing row.
 * Lookups of unknown growth or equipment ids are checked twice, by the empty result and by the
 * number of logged errors.
 */
#include "equip/equip_config_data_tool.h"

#include <gtest/gtest.h>

#include "equip/equip_base.h"
#include "equip/equip_test_support.h"
#include "player/player_services.h"

namespace {

using playertest::Grid;

class EquipCalcTest : public equiptest::Scene {
 protected:
  EquipConfigDataTool& tool() { return EquipConfigDataTool::Instance(); }
};

TEST_F(EquipCalcTest, GrowthIsScaledInSinglePrecisionAndTruncated) {
  // Growth 7 holds these values at levels 1 to 6; the factor is in ten-thousandths.
  struct Row {
    // Exact arithmetic would give 12345, 7 and 750 in rows two to four. The expected 12344, 6 and
    // 749 come from a float product that lands just under the whole number and is then cut.
    // Rounding, or a change to doubles or integers, makes these rows fail. Row five is cut in any
    // precision: 3 x 0.3333 is 0.9999, so 0.
    int level, value, factor, expected;
  } rows[] = {{1, 10000, 10000, 10000}, {2, 12345, 10000, 12344}, {3, 7, 10000, 6},
              {4, 500, 15000, 749},     {5, 3, 3333, 0},         {6, 0, 10000, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.value) + " x " + std::to_string(r.factor));
    const std::optional<AttrPair> scaled =
        EquipConfigDataTool::Scaled(ProtoManager::Instance().getProto<EquipGrowConfig>(), GrowData(7, r.factor), r.level);
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(scaled);
    EXPECT_EQ(*scaled, AttrPair(3, r.expected));
  }
  // Through the table: growth 3 at level 10 is 120, factor 1.5 gives 180.
  const std::optional<AttrPair> scaled = EquipConfigDataTool::Scaled(ProtoManager::Instance().getProto<EquipGrowConfig>(),
                                                                      GrowData(3, 15000), 10);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(*scaled, AttrPair(2, 180));
  EXPECT_FALSE(EquipConfigDataTool::Scaled(ProtoManager::Instance().getProto<EquipGrowConfig>(), GrowData(9, 10000), 1));
  EXPECT_EQ(errorsLogged("Can not find the attrPair, GrowId : 9, level : 1"), 1);
}

TEST_F(EquipCalcTest, BasicRefineAndAllLists) {
  // Sword: growth 1 (attack 10 a level) and refine growth 2 (attack 5 a star), the same attribute;
  // 40 at factor 1 comes out as 39 in single precision, as the shown numbers always did.
  EXPECT_EQ(tool().GetBasicAttrList(30001, 4), (std::vector<AttrPair>{{1, 39}}));
  EXPECT_EQ(tool().GetRefineAttrList(30001, 3), (std::vector<AttrPair>{{1, 15}}));
  // Each half is cut before the sum: 39 + 15 = 54, not the 55 that 40 + 15 would give.
  EXPECT_EQ(tool().GetAllAttrList(30001, 4, 3), (std::vector<AttrPair>{{1, 54}}));
  // Crown: defence and crit, kept apart and in column order.
  EXPECT_EQ(tool().GetAllAttrList(31002, 2, 0), (std::vector<AttrPair>{{2, 36}, {5, 50}}));
  EXPECT_TRUE(tool().GetAllAttrList(99999, 1, 1).empty());
  // One error for the whole call, although the list is made of a basic and a refine half.
  EXPECT_EQ(errorsLogged("Can not find the equipId : 99999, @equip_config"), 1);
}

TEST_F(EquipCalcTest, CombineSumsEqualTypesAtTheFirstPlace) {
  // Type 5 gives 10 + 20 + 30 = 60 at its first place, type 2 gives 1 + 4 = 5, and type 7 stays
  // although its value is 0.
  std::vector<AttrPair> list{{5, 10}, {2, 1}, {5, 20}, {5, 30}, {2, 4}, {7, 0}};
  EXPECT_EQ(EquipConfigDataTool::CombineAttrPairs(list), (std::vector<AttrPair>{{5, 60}, {2, 5}, {7, 0}}));
  std::vector<AttrPair> empty;
  EXPECT_TRUE(EquipConfigDataTool::CombineAttrPairs(empty).empty());
}

TEST_F(EquipCalcTest, AdvanceStatusFollowsTheBag) {
  // -1 means no advance exists, 0 that the first material is absent, 1 that the other one is
  // short, 2 that the advance is ready. The first material only has to be present, whatever amount
  // is asked, while the second is summed over the bag: 4 is short, 2 + 3 = 5 is enough.
  struct Row {
    const char* name;
    int equipId;
    std::vector<module_props::PBPropsGrid2> bag;
    int expected;
  } rows[] = {
      {"no chain: the next piece has no advance row", 30001, {}, -1},
      {"end of the chain", 31002, {}, -1},
      {"no row", 55555, {}, -1},
      {"first material not held", 31001, {Grid(1, 2102, 5, 2)}, 0},
      {"first held once (3 asked), the other short", 31001, {Grid(1, 2101, 1, 2), Grid(2, 2102, 4, 2)}, 1},
      {"first held once (3 asked), the other in hand over two grids", 31001,
       {Grid(1, 2101, 1, 2), Grid(2, 2102, 2, 2), Grid(3, 2102, 3, 2)}, 2},
      {"single material not held", 31003, {}, 0},
      {"single material held once", 31003, {Grid(1, 2101, 1, 2)}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Has to replace the bag of the row before: material 2101 left over from the sixth row would
    // spoil the seventh.
    FillBag(r.bag);
    EXPECT_EQ(tool().GetEquipEvoStatus(r.equipId), r.expected);
    // The player state asks the same through its seam.
    EXPECT_EQ(PlayerServices::equipEvolution().GetEquipEvoStatus(r.equipId), r.expected);
  }
}

TEST_F(EquipCalcTest, AttributeLinesAndPercentages) {
  // A percentage attribute in hundredths of a percent.
  struct Text {
    int value;
    const char* shown;
  } texts[] = {{300, "3%"}, {1250, "12.5%"}, {1234, "12.34%"}, {5, "0.05%"}, {1200, "12%"}, {0, "0%"}};
  for (const Text& t : texts) EXPECT_EQ(EquipBase::ValueText(5, t.value), t.shown) << t.value;
  EXPECT_EQ(EquipBase::ValueText(1, 1234), "1234");

  InfoData both = EquipBase::setEquipProperity({{1, 0}, {2, 30}}, true);
  EXPECT_EQ(both.mPropety1, "Attack:");
  EXPECT_EQ(both.mValue1, "0");
  EXPECT_EQ(both.mPropety2, "Defence:");
  EXPECT_EQ(both.mValue2, "30");
  // With the flag off a zero first pair is skipped and the next pair moves up into its slot; with
  // it on, as above, the zero is shown.
  InfoData moved = EquipBase::setEquipProperity({{1, 0}, {2, 30}}, false);
  EXPECT_EQ(moved.mPropety1, "Defence:");
  EXPECT_EQ(moved.mValue1, "30");
  EXPECT_FALSE(moved.mPropety2);
  InfoData second = EquipBase::setEquipProperity({{1, 120}, {5, 0}, {2, 9}}, false);
  EXPECT_EQ(second.mValue1, "120");
  EXPECT_FALSE(second.mPropety2) << "a zero second pair is left out, a third never shown";
  InfoData none = EquipBase::setEquipProperity({}, true);
  EXPECT_FALSE(none.mPropety1 || none.mValue1 || none.mPropety2 || none.mValue2);
}

TEST_F(EquipCalcTest, StrengthenCostAndResonanceLevels) {
  auto* costs = ProtoManager::Instance().getProto<EquipUpgradeCostConfig>();
  ASSERT_TRUE(costs);
  // Part 2 at level 5 is 500 silver, times the hat's factor 1.5.
  EXPECT_EQ(costs->GetCostSilver(2, 5, 31001), 750);
  // Same part and level as above, but this piece has no surcharge, so the 500 stays.
  EXPECT_EQ(costs->GetCostSilver(2, 5, 31002), 500);
  EXPECT_FALSE(costs->GetCostSilver(9, 5, 31001));
  auto* resonance = ProtoManager::Instance().getProto<EquipResonateConfig>();
  ASSERT_TRUE(resonance);
  // Each bound belongs to the higher step: 9 still gives 0 and 10 gives 1, 19 gives 1 and 20 gives
  // 2.
  struct Row {
    int lowest, level;
  } rows[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2}, {30, 0}, {99, 0}};  // the table answers 0 from its last row on
  for (const Row& r : rows) EXPECT_EQ(resonance->getResonateLevel(r.lowest), r.level) << r.lowest;
}

}  // namespace
