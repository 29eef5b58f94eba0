/*
 * Checks the battle activity wrappers against small tables written as protobuf text. A test that
 * needs rows adds them first, then opens the wrappers by name and only then queries them, since a
 * wrapper that reads its table in the constructor sees just the rows present by then. Besides
 * field values, the tests pin down pointer identity, row order and the number of table lookups.
 */
#include "config/tables/active_battle.h"

#include "config/config_test_support.h"

namespace {

// Adds no rows of its own, which the test without tables depends on.
class ActiveBattleTest : public WrapperTest {};

// One row fills the columns and the other has only its id, so conversion and defaults are both
// covered.
TEST_F(ActiveBattleTest, ActivityPagesAreConvertedAtStart) {
  AddRows(ConfigFile::active_battle_config, R"(
    row { ActiveBattleId: 31 ActiveBattleName: "Platform" ActiveBattleMaxNum: 3 ActiveSort: 2 ActiveBattleNameIcon: "name_icon"
          ActiveBattleBg: "platform_bg" ActiveBattleDetail: "Climb" ActiveBattleOpenTime: "Daily 12:00" AwardDesc: "Gold"
          ActiveBattlePanelTex: "platform_panel" AudioKey: 55 }
    row { ActiveBattleId: 7 }
  )");
  Open({"ActiveBattleConfig"});
  auto& battles = Proto<ActiveBattleConfig>();
  const ActiveBattleData* platform = battles.getActiveBattleData(31);
  ASSERT_TRUE(platform);
  EXPECT_EQ(platform->ActiveType, ActiveType::CoolPlatform);
  EXPECT_EQ(platform->ActiveMaxNum, 3);
  EXPECT_EQ(platform->ActiveSort, 2);
  EXPECT_EQ(platform->AudioKey, 55);
  EXPECT_EQ(platform->AwardDesc, "Gold");
  EXPECT_EQ(platform->ActiveBattlePanelTex, "textures/active/platform_panel");
  EXPECT_EQ(platform->ActiveBattleBg, "textures/backgrounds/platform_bg");
  EXPECT_EQ(platform->ActiveBattleNameIcon, "name_icon");
  EXPECT_EQ(platform->ActiveBattleDetail, "Climb");
  EXPECT_EQ(platform->OpenTimeDetail, "Daily 12:00");
  // Columns left out read as empty strings, and the texture fields are then just their prefixes.
  const ActiveBattleData* bare = battles.getActiveBattleData(7);
  ASSERT_TRUE(bare);
  // 7 matches no enumerator; the enum's fixed int32_t base lets it hold the number all the same.
  EXPECT_EQ(static_cast<int>(bare->ActiveType), 7);
  EXPECT_EQ(bare->ActiveBattleBg, "textures/backgrounds/");
  EXPECT_EQ(bare->ActiveBattlePanelTex, "textures/active/");
  EXPECT_TRUE(battles.CheckIsActive(7));
  EXPECT_FALSE(battles.CheckIsActive(8));
  EXPECT_FALSE(battles.getActiveBattleData(8));
  ASSERT_EQ(battles.getAllActiveBattleData().size(), 2u);
  // Compares addresses: the list points at the same held object as the single lookup. Id 31 with
  // sort 2 comes before id 7 with sort 0, so the order is that of the table, not of id or
  // ActiveSort.
  EXPECT_EQ(battles.getAllActiveBattleData()[0], platform);
}

TEST_F(ActiveBattleTest, TemplateNames) {
  struct Case {
    int type;
    const char* name;
  };
  // 5 and 0 stand for values without an enumerator, which must give an empty name instead of
  // failing.
  const Case cases[] = {{31, "ActiveCoolPlatform"}, {32, "ActiveCoolPlatform"}, {3, "ActiveTemplateList"},
                        {4, "ActiveTemplateList"},  {33, "ActiveTemplateList"}, {24, "ActiveWhereGoMap"},
                        {5, ""},                    {0, ""}};
  // The id is streamed because the cases share one expectation, and a failure would otherwise not
  // show which one broke.
  for (const Case& c : cases) EXPECT_EQ(ActiveBattleConfig::getActiveTemplateName(static_cast<ActiveType>(c.type)), c.name) << c.type;
}

// The third battle leaves out its recommendation columns and must come out as None.
TEST_F(ActiveBattleTest, TheThreeBattlesOfAnActivity) {
  AddRows(ConfigFile::active_battle_list_config, R"(
    row { ActiveBattleListId: 3 Battle1Id: 301 Battle1RecommendType: 1 Battle1RecommendValue: 5000 Battle1Tex: "b1"
          Battle2Id: 302 Battle2RecommendType: 2 Battle2RecommendValue: 40 Battle2Tex: "b2"
          Battle3Id: 303 Battle3Tex: "b3" RoleResId: 88 }
  )");
  Open({"ActiveBattleListConfig"});
  auto& lists = Proto<ActiveBattleListConfig>();
  const ActiveBattleListData* list = lists.getActiveBattleData(3);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->ActiveId, 3);
  EXPECT_EQ(list->ResId, 88);
  EXPECT_EQ(list->battle1.BattleId, 301);
  EXPECT_EQ(list->battle1.BattleRecommendType, ReconmendType::Power);
  EXPECT_EQ(list->battle1.BattleRecommend, 5000);
  EXPECT_EQ(list->battle1.BattleTex, "b1");
  EXPECT_EQ(list->battle2.BattleRecommendType, ReconmendType::Level);
  EXPECT_EQ(list->battle2.BattleRecommend, 40);
  EXPECT_EQ(list->battle3.BattleRecommendType, ReconmendType::None);
  EXPECT_EQ(list->battle3.BattleTex, "b3");
  // The same address again shows that the second call is answered from the wrapper's map.
  EXPECT_EQ(lists.getActiveBattleData(3), list);
  // Asked twice on purpose: a miss is not stored, so the second call has to search the table
  // again.
  EXPECT_FALSE(lists.getActiveBattleData(4));
  EXPECT_FALSE(lists.getActiveBattleData(4));
  // One lookup for id 3, whose repeat is served from the map, plus two for the missing id 4.
  EXPECT_EQ(lookups(ConfigFile::active_battle_list_config), 3);
}

// Repeated texts in RoundNum and Damage must neither merge nor drop rows.
TEST_F(ActiveBattleTest, AwardDescriptionsKeepTableOrderWithRepeatedTexts) {
  AddRows(ConfigFile::qlt_award_description_config, R"(
    row { RoundNum: "1-5" award1: 10 award1Type: 2 award1Count: 3 award2: 11 award2Type: 4 award2Count: 1 }
    row { RoundNum: "1-5" award1: 20 }
    row { RoundNum: "6" award1: 30 }
  )");
  AddRows(ConfigFile::active_challenge_award_description_config, R"(
    row { Key: 1 Damage: "10000" Award1: 5 Award1Type: 1 Award1Count: 2 Award2: 6 Award2Type: 3 Award2Count: 4 }
    row { Key: 2 Damage: "10000" Award1: 7 }
  )");
  AddRows(ConfigFile::active_coolpltaform_battle_config, R"(
    row { ActiveBattleId: 31 BattleId: 9001 StartFightBtnTex: "start" roleResId: 12 tipsTex: "tips" }
    row { ActiveBattleId: 32 BattleId: 9002 }
  )");
  Open({"QltAwardDescriptionConfig", "ActiveCoolpltaformBattleConfig", "ActiveChallengeAwardDescriptionConfig"});
  auto rounds = Proto<QltAwardDescriptionConfig>().getAllAwardData();
  // Three rows although two carry "1-5"; keyed by that text, the table would have only two.
  ASSERT_EQ(rounds.size(), 3u);
  EXPECT_EQ(rounds[0].RoundNum, "1-5");
  EXPECT_EQ(rounds[0].award1Count, 3);
  EXPECT_EQ(rounds[0].award2Type, 4);
  EXPECT_EQ(rounds[1].award1, 20);
  EXPECT_EQ(rounds[2].award1, 30);
  auto steps = Proto<ActiveChallengeAwardDescriptionConfig>().getAllAwardData();
  // Both rows have the damage "10000" and differ in Key, and both are kept.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].damage, "10000");
  EXPECT_EQ(steps[0].key, 1);
  EXPECT_EQ(steps[0].award2Count, 4);
  EXPECT_EQ(steps[1].award1, 7);
  auto platforms = Proto<ActiveCoolpltaformBattleConfig>().getAllAwardData();
  ASSERT_EQ(platforms.size(), 2u);
  EXPECT_EQ(platforms[0].BattleId, 9001);
  EXPECT_EQ(platforms[0].RoleResId, 12);
  EXPECT_EQ(platforms[0].StartFightBtnTex, "start");
  // The value comes from the column called tipsTex, so the field and column names differ here.
  EXPECT_EQ(platforms[0].TopTips, "tips");
  EXPECT_EQ(platforms[1].ActiveBattleId, 32);
}

// With no rows added, opening must still succeed and leave each of these wrappers usable but
// empty.
TEST_F(ActiveBattleTest, WithoutTablesEverythingIsEmpty) {
  Open({"ActiveBattleConfig", "QltAwardDescriptionConfig", "ActiveCoolpltaformBattleConfig",
        "ActiveChallengeAwardDescriptionConfig"});
  EXPECT_FALSE(Proto<ActiveBattleConfig>().CheckIsActive(31));
  EXPECT_TRUE(Proto<QltAwardDescriptionConfig>().getAllAwardData().empty());
  EXPECT_TRUE(Proto<ActiveCoolpltaformBattleConfig>().getAllAwardData().empty());
  EXPECT_TRUE(Proto<ActiveChallengeAwardDescriptionConfig>().getAllAwardData().empty());
}

}  // namespace
