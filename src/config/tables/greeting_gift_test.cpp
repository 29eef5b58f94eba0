/*
 * Checks how gift rows are split among the three targets, how experience adds up, and how special
 * gifts are found by item and by target. Each test adds its own rows and only then opens the
 * wrappers, since their constructors read the tables.
 */
#include "config/tables/greeting_gift.h"

#include "config/config_test_support.h"

namespace {

class GreetingGiftTest : public WrapperTest {};

TEST_F(GreetingGiftTest, EachRowGivesOneGiftPerTarget) {
  // The item ids encode target and level: the hundreds follow the level, and the last digit is one
  // less than the target.
  AddRows(ConfigFile::qingan_gift_config, R"(
    row { QingAnLevel: 1 Miravel: [100, 7, 1] HuaFei: [101, 8, 2] HuangHou: [102, 9, 3, 99] Exp: 10 }
    row { QingAnLevel: 2 Miravel: [200, 7, 1] HuaFei: [201, 8, 2] HuangHou: [202, 9, 3] Exp: 20 }
    row { QingAnLevel: 3 Miravel: [300, 7, 1] HuaFei: [301, 8, 2] HuangHou: [302, 9, 3] Exp: 30 }
  )");
  Open({"QingAnGiftConfig"});
  auto& gifts = Proto<QingAnGiftConfig>();
  const auto* second = gifts.getQingAnConfigData(2);
  ASSERT_TRUE(second);
  ASSERT_EQ(second->size(), 3u);
  // Target 2 takes its gifts from HuaFei, whose numbers 101, 8, 2 are item, type and number.
  EXPECT_EQ((*second)[0].ItemId, 101);
  EXPECT_EQ((*second)[0].ItemType, 8);
  EXPECT_EQ((*second)[0].ItemNum, 2);
  EXPECT_EQ((*second)[0].Level, 1);
  EXPECT_EQ((*second)[0].exp, 10);
  EXPECT_EQ((*gifts.getQingAnConfigData(3))[0].ItemNum, 3);  // a fourth number is ignored
  EXPECT_EQ((*gifts.getQingAnConfigData(1))[2].ItemId, 300);
  // Targets other than 1 to 3 give null, not an empty list.
  EXPECT_FALSE(gifts.getQingAnConfigData(0));
  EXPECT_FALSE(gifts.getQingAnConfigData(4));

  struct Case {
    const char* name;
    int level, exp, maxExp;
  };
  // Level 4 has no row, so its own experience is 0, while the sum still covers all three rows: 10
  // + 20 + 30 = 60.
  const Case cases[] = {{"level 0", 0, 0, 0}, {"level 2", 2, 20, 30}, {"level 3", 3, 30, 60}, {"beyond", 4, 0, 60}};
  for (const Case& c : cases) {
    EXPECT_EQ(gifts.getQingAnExp(c.level), c.exp) << c.name;
    EXPECT_EQ(gifts.getQingAnMaxExp(c.level), c.maxExp) << c.name;
  }
}

TEST_F(GreetingGiftTest, ShortGiftListsReadAsZeroWithAWarning) {
  // Miravel stops after one number and HuangHou is left out altogether.
  AddRows(ConfigFile::qingan_gift_config, R"(row { QingAnLevel: 4 Miravel: [100] HuaFei: [101, 8, 2] Exp: 5 })");
  Open({"QingAnGiftConfig"});
  auto& gifts = Proto<QingAnGiftConfig>();
  const QingAnGiftData& first = (*gifts.getQingAnConfigData(1))[0];
  EXPECT_EQ(first.ItemId, 100);
  EXPECT_EQ(first.ItemType, 0);
  EXPECT_EQ(first.ItemNum, 0);
  // The absent list still produces an entry, with zeros for the item but the row's experience.
  const QingAnGiftData& third = (*gifts.getQingAnConfigData(3))[0];
  EXPECT_EQ(third.ItemId, 0);
  EXPECT_EQ(third.exp, 5);
  // One warning per short list, each naming its column; the full HuaFei list gives none.
  EXPECT_EQ(warningsLogged("qingan_gift_config level 4: Miravel has 1 of its 3 numbers"), 1);
  EXPECT_EQ(warningsLogged("qingan_gift_config level 4: HuangHou has 0 of its 3 numbers"), 1);
  EXPECT_EQ(warningsLogged("HuaFei"), 0);
}

TEST_F(GreetingGiftTest, WithoutTheGiftTableEveryTargetHasNoGifts) {
  Open({"QingAnGiftConfig", "QinganSpecialConfig"});
  // With no rows added, a known target still has a list, only an empty one, so callers can tell it
  // from an unknown target.
  ASSERT_TRUE(Proto<QingAnGiftConfig>().getQingAnConfigData(1));
  EXPECT_TRUE(Proto<QingAnGiftConfig>().getQingAnConfigData(1)->empty());
  EXPECT_EQ(Proto<QingAnGiftConfig>().getQingAnMaxExp(10), 0);
  EXPECT_FALSE(Proto<QinganSpecialConfig>().getGiftData(1));
}

TEST_F(GreetingGiftTest, SpecialGiftsByItemAndByTarget) {
  AddRows(ConfigFile::qingan_special_config, R"(
    row { ItemId: 501 TargetId: 1 }
    row { ItemId: 502 TargetId: 2 }
    row { ItemId: 503 TargetId: 1 }
  )");
  Open({"QinganSpecialConfig"});
  auto& special = Proto<QinganSpecialConfig>();
  ASSERT_TRUE(special.getGiftData(502));
  EXPECT_EQ(special.getGiftData(502)->targetId, 2);
  EXPECT_FALSE(special.getGiftData(504));
  std::vector<QinganSpecialData> first = special.getGiftDatasById(1);
  // Both items of target 1 come back, in table order.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].itemId, 501);
  EXPECT_EQ(first[1].itemId, 503);
  EXPECT_TRUE(special.getGiftDatasById(3).empty());
}

}  // namespace
