/*
 * Checks materials, experience items, other items and fragments together with the item table they
 * lean on. The item rows supply names, colours and icons, so SetUp reads ItemConfig along with the
 * four wrappers under test. Materials and fragments are loaded at start-up, while the other two
 * are read on request, which is why the tests count whole reads for one sort and single lookups
 * for the other.
 */
#include "config/tables/item_kind.h"

#include "config/config_test_support.h"

namespace {

class ItemKindTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::item_config, R"(
      row { ItemId: 2001 ItemName: "Iron" ItemColor: 2 }
      row { ItemId: 3001 ItemName: "Scroll" }
      row { ItemId: 50 ItemName: "Sword" ItemResBig: "sword" }
      row { ItemId: 51 ItemName: "Sword shard A" ItemDescription: "part of a sword" }
      row { ItemId: 52 ItemName: "Sword shard B" })");
    // The Jexp values 10, 0, -3 and 5 lie on both sides of the "above 0" rule, and Special: 2
    // checks that only 1 counts as special.
    AddRows(ConfigFile::material_config, R"(
      row { MaterialId: 2001 MaterialType: 1 Jexp: 10 SellAura: 3 SellCoin: 4 Special: 1 }
      row { MaterialId: 2002 Jexp: 0 Special: 2 }
      row { MaterialId: 2003 Jexp: -3 }
      row { MaterialId: 2004 Jexp: 5 })");
    AddRows(ConfigFile::exp_item_config, R"(row { expItemId: 3001 exp: 500 SellCoin: 9 })");
    AddRows(ConfigFile::other_config, R"(row { OtherId: 4001 OtherType: 99 SellCoin: 6 Related: 7 })");
    // Fragment 60 stands between the two fragments of item 50, and neither 60 nor its item 70 has
    // an item row.
    AddRows(ConfigFile::fragment_config, R"(
      row { FragmentId: 51 ItemId: 50 }
      row { FragmentId: 60 ItemId: 70 }
      row { FragmentId: 52 ItemId: 50 })");
    // The FragmentConfig constructor looks up ItemConfig, which therefore has to exist by then.
    Read({WRAPPER_ENTRY(ItemConfig), WRAPPER_ENTRY(ExpItemConfig), WRAPPER_ENTRY(FragmentConfig),
          WRAPPER_ENTRY(MaterialConfig), WRAPPER_ENTRY(OtherConfig)});
  }
};

TEST_F(ItemKindTest, MaterialsAndRefiningMaterials) {
  MaterialConfig& materials = Proto<MaterialConfig>();
  MaterialConfigData* iron = materials.getMaterial(2001);
  ASSERT_TRUE(iron);
  EXPECT_TRUE(iron->isSpecial);
  EXPECT_EQ(iron->sellAura, 3);
  EXPECT_EQ(iron->name(), "Iron");  // from the item table
  EXPECT_EQ(iron->color(), 2);
  ASSERT_TRUE(materials.getMaterial(2002));
  EXPECT_FALSE(materials.getMaterial(2002)->isSpecial);
  ASSERT_TRUE(materials.getMaterial(2003));
  // 2002 and 2003 are materials but not refining ones, as their experience is 0 and -3.
  EXPECT_EQ(materials.getJlmaterials(), (std::vector<int32_t>{2001, 2004}));
  EXPECT_EQ(materials.getMaterial(2005), nullptr);
}

TEST_F(ItemKindTest, ExperienceAndOtherItemsReadOnce) {
  ExpItemConfigData* scroll = Proto<ExpItemConfig>().getExpItemData(3001);
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->exp, 500);
  EXPECT_EQ(scroll->name(), "Scroll");
  EXPECT_EQ(Proto<ExpItemConfig>().getExpItemData(3001), scroll);
  // Counted before 3002 is requested, so the single lookup is the one for 3001.
  EXPECT_EQ(lookups(ConfigFile::exp_item_config), 1);
  EXPECT_EQ(reads(ConfigFile::exp_item_config), 1);
  EXPECT_EQ(Proto<ExpItemConfig>().getExpItemData(3002), nullptr);
  OtherConfigData* other = Proto<OtherConfig>().getOtherData(4001);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->otherType, OtherType::RedBag);
  EXPECT_EQ(other->related, 7);
  EXPECT_EQ(Proto<OtherConfig>().getOtherData(4001), other);
  EXPECT_EQ(lookups(ConfigFile::other_config), 1);
  EXPECT_EQ(Proto<OtherConfig>().getOtherData(4002), nullptr);
  EXPECT_EQ(Proto<OtherConfig>().getOtherData(4002), nullptr);
  // 4001 took one lookup; the missing 4002 is not remembered and took two more.
  EXPECT_EQ(lookups(ConfigFile::other_config), 3);
}

TEST_F(ItemKindTest, FragmentsTakeNamesAndTheirItemsIcon) {
  FragmentConfig& fragments = Proto<FragmentConfig>();
  const FragmentData* a = fragments.getFragmentData(51);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->fragmentName, "Sword shard A");
  EXPECT_EQ(a->fragmentDescription, "part of a sword");
  // The icon comes from item 50, the whole sword, while the name above comes from item 51.
  EXPECT_EQ(a->iconPath, "textures/item/sword");
  // Fragment 60 and its item have no item rows: empty texts, not another item's.
  const FragmentData* orphan = fragments.getFragmentData(60);
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->fragmentName, "");
  EXPECT_EQ(orphan->iconPath, "");
  // Fragment 60 is skipped, and 51 and 52 keep their table order.
  EXPECT_EQ(fragments.getFragmentIdsByItemId(50), (std::vector<int32_t>{51, 52}));
  EXPECT_TRUE(fragments.getFragmentIdsByItemId(99).empty());
}

TEST_F(ItemKindTest, FragmentMissingAtStartIsNeverFound) {
  // The table was read at start-up, before any fragment was asked for.
  EXPECT_EQ(wholeReads(ConfigFile::fragment_config), 1);
  EXPECT_EQ(Proto<FragmentConfig>().getFragmentData(53), nullptr);
  EXPECT_EQ(Proto<FragmentConfig>().getFragmentData(53), nullptr);
}

}  // namespace
