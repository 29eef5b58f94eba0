/*
 * Drives the award wrappers against rows the tests supply: a table test adds its rows, opens the
 * wrappers it names and queries them through Proto. The rows have to be in place first, because
 * two of the wrappers read their whole table in the constructor. The other two fetch single rows
 * by key, so their tests also count lookups to tell a cached answer from a new read. The template
 * names need no table, being a static function of the page type.
 */
#include "config/tables/award.h"

#include "config/config_test_support.h"

namespace {

class AwardTest : public WrapperTest {};

// A main texture that is a number is rewritten in plain decimal, so "007" becomes "7" and "+3"
// becomes "3". Other text gets the texture prefix, and even an empty value becomes the bare
// "textures/award/". An empty background, by contrast, stays empty.
TEST_F(AwardTest, HallPagesAreConverted) {
  struct Case {
    const char* name;
    const char* mainTexture;
    const char* background;
    const char* expectedTexture;
    const char* expectedBackground;
  };
  const Case cases[] = {
      {"leading zeros", "007", "", "7", ""},
      {"number", "12", "hall_bg", "12", "textures/backgrounds/hall_bg"},
      {"plus sign", "+3", "", "3", ""},
      {"picture", "banner", "", "textures/award/banner", ""},
      {"empty", "", "", "textures/award/", ""},
  };
  // The id is incremented before use, so the five rows get ids 101 to 105 and sort values 1 to 5.
  int id = 100;
  for (const Case& c : cases) {
    config::award_config row;
    row.set_awardid(++id);
    // The raw 16 has to come out as AwardType::PlunderAward in the second loop.
    row.set_awardtype(16);
    row.set_awardsort(id - 100);
    row.set_awardname(c.name);
    row.set_awardmaintexture(c.mainTexture);
    row.set_awardbackground(c.background);
    row.set_iconeffect("effects/hall_glow");
    AddRowAt(ConfigFile::award_config, std::to_string(id), row);
  }
  Open({"AwardConfig"});
  auto& awards = Proto<AwardConfig>();
  // Starting again from 100 makes this loop meet the same ids in the same order as the one that
  // added the rows.
  id = 100;
  for (const Case& c : cases) {
    const AwardData* data = awards.getAwardData(++id);
    ASSERT_TRUE(data) << c.name;
    EXPECT_EQ(data->AwardMainTexture, c.expectedTexture) << c.name;
    EXPECT_EQ(data->AwardBackground, c.expectedBackground) << c.name;
    EXPECT_EQ(data->AwardIconEffect, "effects/hall_glow");
    EXPECT_EQ(data->AwardType, AwardType::PlunderAward);
    EXPECT_EQ(data->AwardName, c.name);
    EXPECT_TRUE(awards.CheckIsAward(id));
  }
  // The first id in use is 101, so 99 is unknown to both queries.
  EXPECT_FALSE(awards.CheckIsAward(99));
  EXPECT_FALSE(awards.getAwardData(99));
  // No row was fetched by key: the pages all came from the constructor's read of the whole table.
  EXPECT_EQ(reads(ConfigFile::award_config), 0);
}

TEST_F(AwardTest, TemplateNames) {
  struct Case {
    int type;
    const char* name;
  };
  // The values 0, 18 and -1 lie outside the enumerators 1 to 17. The cast is still well defined
  // because the enum has a fixed underlying type, and such values yield an empty name.
  const Case cases[] = {{0, ""},  {1, "AwardTemplateLevel"}, {3, "AwardSignInGift"}, {9, "AwardTemplateHalfSoulExchange"},
                        {16, "AwardTemplateConsumeActive"}, {17, "AwardTemplateRankActive"}, {18, ""}, {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(AwardConfig::getAwardTemplateName(static_cast<AwardType>(c.type)), c.name) << c.type;
}

TEST_F(AwardTest, RepeatedHallIdsKeepTheFirstRowAndAreListedOnce) {
  config::award_config a, b;
  a.set_awardid(5);
  a.set_awardname("first");
  b.set_awardid(5);
  b.set_awardname("second");
  // The rows get different table keys, "1" and "2", so both are stored and the repeated id 5 only
  // clashes inside the wrapper.
  AddRowAt(ConfigFile::award_config, "1", a);
  AddRowAt(ConfigFile::award_config, "2", b);
  Open({"AwardConfig"});
  const AwardData* five = Proto<AwardConfig>().getAwardData(5);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->AwardName, "first");
  EXPECT_TRUE(Proto<AwardConfig>().CheckIsAward(5));
}

// Activity 7 has two goals. Asking by activity alone gives the earlier row, while adding goal type
// 2 passes over it to "Spend 500".
TEST_F(AwardTest, SpendingGoalsAreFoundInTableOrder) {
  AddRows(ConfigFile::award_consume_active_config, R"(
    row { AwardId: 7 GoalType: 1 ConsumeDesc: "Spend 100" BtnLabelGo: "Go" BtnLabelGet: "Get" ExplainTitle: "T" ExplainContent: "C" TaskConditions: "100" }
    row { AwardId: 7 GoalType: 2 ConsumeDesc: "Spend 500" }
    row { AwardId: 8 GoalType: 2 ConsumeDesc: "Other" }
  )");
  Open({"AwardConsumeActiveConfig"});
  auto& goals = Proto<AwardConsumeActiveConfig>();
  ASSERT_TRUE(goals.getAwardData(7));
  EXPECT_EQ(goals.getAwardData(7)->ConsumeDesc, "Spend 100");
  EXPECT_EQ(goals.getAwardData(7)->BtnLabelGo, "Go");
  EXPECT_EQ(goals.getAwardData(7)->TaskConditions, "100");
  const AwardConsumeActiveConfigData* sevenTwo = goals.getAwardData(7, 2);
  const AwardConsumeActiveConfigData* eightTwo = goals.getAwardData(8, 2);
  ASSERT_TRUE(sevenTwo);
  ASSERT_TRUE(eightTwo);
  EXPECT_EQ(sevenTwo->ConsumeDesc, "Spend 500");
  EXPECT_EQ(eightTwo->ConsumeDesc, "Other");
  // Activity 8 exists, but only with goal type 2; both numbers must match the same row.
  EXPECT_FALSE(goals.getAwardData(8, 1));
  EXPECT_FALSE(goals.getAwardData(9));
  EXPECT_EQ(goals.getAllAwardData().size(), 3u);
}

TEST_F(AwardTest, FairSquaresAreReadByKeyAndMissingOnesAreNotCached) {
  AddRows(ConfigFile::fair_award_config, R"(
    row { awardType: 3 icon_name: "lantern" title: "Lantern" awardDes: "A prize" propsType: 2 propsId: 1001 propsNum: 5 resId: 8 talkDes: "Hi" effect: 1 }
  )");
  Open({"FairAwardConfigs"});
  auto& fair = Proto<FairAwardConfigs>();
  const FairAwardData* square = fair.getAwardData(3);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->GridType, 3);
  EXPECT_EQ(square->IconName, "lantern");
  EXPECT_EQ(square->ItemTitle, "Lantern");
  EXPECT_EQ(square->ItemDes, "A prize");
  EXPECT_EQ(square->PropsType, 2);
  EXPECT_EQ(square->PropsId, 1001);
  EXPECT_EQ(square->PropsNum, 5);
  EXPECT_EQ(square->resId, 8);
  EXPECT_EQ(square->talkDes, "Hi");
  EXPECT_EQ(square->effectTarget, 1);
  // The same address shows that the second call was answered from the cache.
  EXPECT_EQ(fair.getAwardData(3), square);
  EXPECT_FALSE(fair.getAwardData(4));
  EXPECT_FALSE(fair.getAwardData(4));
  // Square 3 costs one lookup however often it is asked for, and the missing square 4 costs one
  // per call: 1 + 2 = 3.
  EXPECT_EQ(lookups(ConfigFile::fair_award_config), 3);
}

TEST_F(AwardTest, GiftCodeErrors) {
  AddRows(ConfigFile::active_code_error_config, R"(row { errorcode: -3 notify: "Code used" })");
  Open({"ActiveCodeErrorConfig"});
  auto& codes = Proto<ActiveCodeErrorConfig>();
  ASSERT_TRUE(codes.getErrorNotifyData(-3));
  EXPECT_EQ(codes.getErrorNotifyData(-3)->code, -3);
  EXPECT_EQ(codes.getErrorNotify(-3), "Code used");
  EXPECT_EQ(codes.getErrorNotify(-4), "");
  EXPECT_FALSE(codes.getErrorNotifyData(-4));
  // A read counts a row that was found, a lookup every attempt by key. Code -3 is read once and
  // then kept, and the two questions about -4 add two failed lookups, which gives 1 and 3.
  EXPECT_EQ(reads(ConfigFile::active_code_error_config), 1);
  EXPECT_EQ(lookups(ConfigFile::active_code_error_config), 3);
}

// No rows are added, so the whole-table reads bring nothing, yet both wrappers can still be
// fetched and answer as if empty.
TEST_F(AwardTest, WithoutTablesTheHallIsEmpty) {
  Open({"AwardConfig", "AwardConsumeActiveConfig"});
  EXPECT_FALSE(Proto<AwardConfig>().CheckIsAward(1));
  EXPECT_FALSE(Proto<AwardConsumeActiveConfig>().getAwardData(1));
}

}  // namespace
