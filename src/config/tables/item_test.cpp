/*
 * Checks the item table from icon text to cached lookup, and the two helpers built on it,
 * ItemDataBase and ItemTypeIDs. Three rows cover a fully filled item, one whose icon is a hero id
 * and one with most columns unset. Counts of lookups and logged errors tell the wrapper, which
 * asks again for a missing item, from ItemDataBase, which remembers that it found none.
 */
#include "config/tables/item.h"

#include "config/config_test_support.h"

namespace {

class ItemTest : public WrapperTest {
 protected:
  void SetUp() override {
    // Items 5 and 7 carry the same description on purpose, for the test of shared texts.
    AddRows(ConfigFile::item_config, R"(
      row { ItemId: 5 ItemType: 2 ItemName: "Pill" ItemColor: 3 ItemRes: "pill" ItemResBig: "pill_big" ItemResSmall: "pill_s"
            DropBattleIDs: 101 DropBattleIDs: 102 ItemDescription: "heals" }
      row { ItemId: 7 ItemType: 3 ItemName: "Sword" ItemRes: "0012" ItemDescription: "heals" }
      row { ItemId: 9 ItemType: 14 ItemName: "Gem" })");
    Read({WRAPPER_ENTRY(ItemConfig)});
  }
  ItemConfig& items() { return Proto<ItemConfig>(); }
};

TEST_F(ItemTest, IconTexts) {
  struct Case {
    const char* res;
    const char* expected;
  };
  // Text that parses as a 32-bit number is printed back in plain form, and other text becomes a
  // path. 99999999999 is all digits but above 2147483647, so it is treated as a name.
  const Case cases[] = {
      {"12", "12"},
      {"0012", "12"},
      {"-5", "-5"},
      {" 7 ", "7"},
      {"abc", "textures/icons/item/abc"},
      {"", "textures/icons/item/"},
      {"99999999999", "textures/icons/item/99999999999"},
  };
  // The input is added to the failure message, because all cases share this one line.
  for (const Case& c : cases) EXPECT_EQ(ItemConfig::ConvertItemRes(c.res), c.expected) << c.res;
}

TEST_F(ItemTest, RowConversion) {
  const ItemConfigData* pill = items().getItemConfigData(5);
  ASSERT_TRUE(pill);
  EXPECT_EQ(pill->ItemName, "Pill");
  EXPECT_EQ(pill->ItemType, 2);
  EXPECT_EQ(pill->ItemColor, 3);
  EXPECT_EQ(pill->ItemRes, "textures/icons/item/pill");
  EXPECT_EQ(pill->ItemResBig, "textures/item/pill_big");
  // The small icon is kept as the row gives it, while the other two icons get a folder in front.
  EXPECT_EQ(pill->ItemResSmall, "pill_s");
  EXPECT_EQ(pill->drops, (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(pill->ItemDescription(), "heals");
  const ItemConfigData* gem = items().getItemConfigData(9);
  ASSERT_TRUE(gem);
  // Item 9 names no big icon, so the folder is left standing alone.
  EXPECT_EQ(gem->ItemResBig, "textures/item/");
}

TEST_F(ItemTest, EqualDescriptionsShareOneText) {
  const ItemConfigData* a = items().getItemConfigData(5);
  const ItemConfigData* b = items().getItemConfigData(7);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->hsDesc.index(), b->hsDesc.index());
  // Same address, not just equal text: the description is stored once for both items.
  EXPECT_EQ(&a->ItemDescription(), &b->ItemDescription());
}

TEST_F(ItemTest, FoundItemIsReadOnce) {
  const ItemConfigData* a = items().getItemConfigData(5);
  EXPECT_EQ(items().getItemConfigData(5), a);
  EXPECT_EQ(reads(ConfigFile::item_config), 1);
}

TEST_F(ItemTest, MissingItemIsNoneAndLoggedOnEveryLookup) {
  ASSERT_TRUE(items().getItemConfigData(5));
  ASSERT_TRUE(items().getItemConfigData(7));
  EXPECT_EQ(items().getItemConfigData(8), nullptr);
  EXPECT_EQ(items().getItemConfigData(8), nullptr);
  EXPECT_EQ(errorsLogged("@Vezaz, can not find the item : 8 in item_config.txt"), 2);
  // 5 and 7 take one lookup each and the missing 8 takes two: 1 + 1 + 2 = 4.
  EXPECT_EQ(lookups(ConfigFile::item_config), 4);
}

TEST_F(ItemTest, KindsAndTheItemBase) {
  EXPECT_EQ(ItemTypeIDs::getItemType(7), ItemType::Equip);
  EXPECT_EQ(ItemTypeIDs::getItemType(9), ItemType::Gem);
  EXPECT_EQ(ItemTypeIDs::getItemType(8), ItemType::None);
  ItemDataBase pill(5);
  // Constructing the object looks nothing up; the first name() below does.
  EXPECT_EQ(pill.mItemData, nullptr);
  EXPECT_EQ(pill.name(), "Pill");
  EXPECT_EQ(pill.color(), 3);
  EXPECT_EQ(pill.mItemData, items().getItemConfigData(5));
  ItemDataBase missing(8);
  // Item 8 was already looked up and logged by getItemType above, so the checks below compare
  // differences and not totals.
  int lookupsBefore = lookups(ConfigFile::item_config);
  int loggedBefore = errorsLogged("can not find the item : 8");
  EXPECT_EQ(missing.name(), "");
  EXPECT_EQ(missing.color(), 0);
  EXPECT_EQ(missing.name(), "");
  // A missing item is looked up, and logged, once.
  EXPECT_EQ(lookups(ConfigFile::item_config) - lookupsBefore, 1);
  EXPECT_EQ(errorsLogged("can not find the item : 8") - loggedBefore, 1);
}

TEST_F(ItemTest, WholeReadListsInTableOrderAndKeepsTheIndex) {
  // Caches item 7 first, so the order 5, 7, 9 below can come only from the table and not from the
  // cache.
  ASSERT_TRUE(items().getItemConfigData(7));
  auto all = items().getAllItemConfigData();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[0].ItemId, 5);
  EXPECT_EQ((*all)[2].ItemId, 9);
  EXPECT_TRUE(items().getItemConfigData(7));      // cached before
  EXPECT_TRUE(items().getItemConfigData(5));  // still in the index
  auto again = items().getAllItemConfigData();
  ASSERT_TRUE(again);
  // A second whole read still gives all three rows, so the first one did not use them up.
  EXPECT_EQ(again->size(), 3u);
}

}  // namespace
