/*
 * Checks the gem and glyph wrappers against one shared set of rows, which the fixture adds and
 * reads before each test. Besides the values, the tests compare lookup counts, and some compare
 * returned pointers, to pin down which answers are kept and which are fetched again. One test
 * replaces the shared tables with its own, because it needs a category table without category 1.
 */
#include "config/tables/gem_glyph.h"

#include "config/config_test_support.h"

namespace {

class GemGlyphTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::gem_config, R"(row { GemID: 14001 Level: 1 GemType: 2 AttrType: 3 AttrValue: 40 NextGemID: 14002 })");
    // VIP 3 stands here twice, with different categories, so that the choice between equal rows
    // shows.
    AddRows(ConfigFile::gem_shop_vip_limit, R"(
      row { VipLevel: 0 GemCategoryIds: 1 }
      row { VipLevel: 3 GemCategoryIds: 1 GemCategoryIds: 2 }
      row { VipLevel: 3 GemCategoryIds: 9 }
      row { VipLevel: 6 GemCategoryIds: 1 GemCategoryIds: 2 GemCategoryIds: 3 })");
    AddRows(ConfigFile::gem_shop_category_config, R"(
      row { GemCategoryID: 1 GemID: 14001 Name: "Red" Desc: "attack" }
      row { GemCategoryID: 2 GemID: 14002 Name: "Blue" })");
    // Level 1 also fills the second pair, which must not reach the result.
    AddRows(ConfigFile::glyph_config, R"(
      row { GlyphId: 5 Level: 1 SeriesId: 2 Type1: 0 Value1: 0 Type2: 4 Value2: 9 UpgradeNeedReiki: 100 }
      row { GlyphId: 5 Level: 2 Type1: 3 Value1: 12 })");
    AddRows(ConfigFile::glyph_icon_config, R"(
      row { GlyphId: 5 Name: "Moon" Color: 3 SmallIcon: "moon_s" GlyphFlag: 1 })");
    AddRows(ConfigFile::glyph_unlock_config, R"(row { GlyphIndex: 1 RequireRoleLevel: 15 } row { GlyphIndex: 2 RequireRoleLevel: 30 })");
    Read({WRAPPER_ENTRY(GlyphConfig), WRAPPER_ENTRY(GlyhpUnlockConfig), WRAPPER_ENTRY(GlyphIconConfig),
          WRAPPER_ENTRY(GemConfig), WRAPPER_ENTRY(GemShopConfig), WRAPPER_ENTRY(GemShopCategory)});
  }
};

TEST_F(GemGlyphTest, GemsAndTheirAttribute) {
  const config::DBGemItem* gem = Proto<GemConfig>().GetGemItem(14001);
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->nextgemid(), 14002);
  EXPECT_EQ(Proto<GemConfig>().getAttrPairs(14001), (std::vector<AttrPair>{{3, 40}}));
  EXPECT_EQ(reads(ConfigFile::gem_config), 1);
  EXPECT_TRUE(Proto<GemConfig>().getAttrPairs(14009).empty());
  EXPECT_EQ(Proto<GemConfig>().GetGemItem(14009), nullptr);
  // One lookup for 14001, whose second and later uses come from memory, and two for 14009:
  // getAttrPairs goes through GetGemItem, and a missing gem is not kept.
  EXPECT_EQ(lookups(ConfigFile::gem_config), 3);
}

TEST_F(GemGlyphTest, VipCategories) {
  struct Case {
    int vip;
    std::vector<int32_t> expected;
  };
  log_.Clear();  // what the reading logged
  // VIP 4 and 2 fall between rows and take the next lower one, 10 lies above the last row, and 3
  // must give the first of its two rows, not {9}.
  const Case cases[] = {{4, {1, 2}}, {2, {1}}, {10, {1, 2, 3}}, {3, {1, 2}}, {0, {1}}};
  for (const Case& c : cases) EXPECT_EQ(Proto<GemShopConfig>().GetShopCategory(c.vip), c.expected) << c.vip;
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0);
  // The lowest row is VIP 0, so -1 has nothing to fall back on and logs an error.
  EXPECT_TRUE(Proto<GemShopConfig>().GetShopCategory(-1).empty());
  EXPECT_EQ(errorsLogged("Cannot find in gem_shop_vip_limit : vip = -1"), 1);
}

TEST_F(GemGlyphTest, MissingCategoryShowsCategoryOneFromThenOn) {
  GemShopCategory& categories = Proto<GemShopCategory>();
  const config::DBGemCategory* seven = categories.GetGemCategory(7);
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->name(), "Red");
  EXPECT_EQ(categories.GetGemCategory(7), seven);
  // The first ask looked up 7 and then 1; the second was served from memory. The count is taken
  // here, before category 2 adds a lookup of its own.
  EXPECT_EQ(lookups(ConfigFile::gem_shop_category_config), 2);
  ASSERT_TRUE(categories.GetGemCategory(2));
  EXPECT_EQ(categories.GetGemCategory(2)->name(), "Blue");
}

TEST_F(GemGlyphTest, MissingCategoryOneAnswersNothingFromThenOn) {
  // The fixture has already read a table that holds category 1, so that state is dropped before
  // the new pack is written and read.
  ConfigTestFolders::ResetConfigState();
  config_pack::PackBuilder pack;
  std::string error;
  ASSERT_TRUE(config_pack::AddTableSource(pack, ConfigFile::gem_shop_category_config,
                                          R"(row { GemCategoryID: 2 GemID: 14002 Name: "Blue" })", &error))
      << error;
  folders_.WritePack(pack);
  ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(GemShopCategory)}, false);
  GemShopCategory& categories = Proto<GemShopCategory>();
  EXPECT_EQ(categories.GetGemCategory(7), nullptr);
  EXPECT_EQ(categories.GetGemCategory(7), nullptr);
  // Again 7 and then 1, both missing. The null is kept, so the second ask adds no lookup.
  EXPECT_EQ(lookups(ConfigFile::gem_shop_category_config), 2);
}

TEST_F(GemGlyphTest, GlyphLevelsHoldOnlyTheFirstPair) {
  const GlyphData* one = Proto<GlyphConfig>().GetGlyphData(5, 1);
  ASSERT_TRUE(one);
  // A pair of zeros is still stored, so the list has one entry and is not empty.
  EXPECT_EQ(one->pairValues, (std::vector<AttrPair>{{0, 0}}));
  EXPECT_EQ(one->upgradeNeedReiki, 100);
  EXPECT_EQ(Proto<GlyphConfig>().GetGlyphData(5, 1), one);
  ASSERT_TRUE(Proto<GlyphConfig>().GetGlyphData(5, 2));
  EXPECT_EQ(Proto<GlyphConfig>().GetGlyphData(5, 2)->pairValues, (std::vector<AttrPair>{{3, 12}}));
  EXPECT_EQ(Proto<GlyphConfig>().GetGlyphData(5, 3), nullptr);
  EXPECT_EQ(Proto<GlyphConfig>().GetGlyphData(5, 3), nullptr);
  // Levels 1 and 2 cost one lookup each however often they are asked; the missing level 3 costs
  // one for each of its two asks.
  EXPECT_EQ(lookups(ConfigFile::glyph_config), 4);
}

TEST_F(GemGlyphTest, GlyphIcons) {
  const GlyphIconData* moon = Proto<GlyphIconConfig>().GetIconData(5);
  ASSERT_TRUE(moon);
  // The row sets no effect icon, so the folder prefix stands alone.
  EXPECT_EQ(moon->effectIcon, "effects/UI/");
  EXPECT_EQ(moon->smallIcon, "moon_s");
  EXPECT_EQ(moon->flag, GlyphIconConfig::GLYPH_COMMON);
  EXPECT_EQ(Proto<GlyphIconConfig>().GetIconData(5), moon);
  EXPECT_EQ(Proto<GlyphIconConfig>().GetIconData(6), nullptr);
  EXPECT_EQ(lookups(ConfigFile::glyph_icon_config), 2);
}

TEST_F(GemGlyphTest, SlotUnlockLevels) {
  GlyhpUnlockConfig& unlock = Proto<GlyhpUnlockConfig>();
  // Nothing is read when the wrapper is built; the first question below triggers the read.
  EXPECT_EQ(wholeReads(ConfigFile::glyph_unlock_config), 0);
  EXPECT_EQ(unlock.GetRequireRoleLevel(2), 30);
  EXPECT_EQ(unlock.GetRequireRoleLevel(2), 30);
  EXPECT_EQ(unlock.GetRequireRoleLevel(1), 15);
  // Slot 2 brought in slot 1 as well. The count is checked before slot 3, because a slot without a
  // row makes the wrapper read the table again.
  EXPECT_EQ(wholeReads(ConfigFile::glyph_unlock_config), 1);
  EXPECT_EQ(unlock.GetRequireRoleLevel(3), 0);
  EXPECT_EQ(unlock.GetRequireRoleLevel(3), 0);
}

}  // namespace
