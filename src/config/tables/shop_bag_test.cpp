/*
 * Checks the item source, goods price, shop order and bag tab lookups against small tables built
 * in SetUp, which runs before each test. Besides the values, the tests compare returned pointers
 * and the fixture's lookup and read counters, which shows what is served from the cache and what
 * goes back to the table.
 */
#include "config/tables/shop_bag.h"

#include "config/config_test_support.h"

namespace {

class ShopBagTest : public WrapperTest {
 protected:
  void SetUp() override {
    // Pair 2 has ids but kind 0, pair 3 has a kind but no ids, and pairs 4 to 9 are unset, so only
    // pairs 1, 3 and 10 should survive.
    AddRows(ConfigFile::item_drop_config, R"(
      row { itemId: 2001 dropType1: 1 dropIds1: 100101 dropIds1: 100102 dropType2: 0 dropIds2: 5 dropType3: 9 dropType10: 3 dropIds10: 7 })");
    AddRows(ConfigFile::drop_infos_config, R"(
      row { type: 1 parmId: 23 icon: "icons/gate" battleName: "Gate 23" desName: "first chapter" expParm: 2 }
      row { type: 12 parmId: 3 battleName: "Kungfu 3" })");
    // Goods 1 has its sale numbers in rising order; goods 2 has the same tiers shuffled, which
    // makes the effect of row order visible.
    AddRows(ConfigFile::goods_config, R"(
      row { GoodsId: 1 SaleNum: 0 Consume: 50 }
      row { GoodsId: 1 SaleNum: 10 Consume: 80 }
      row { GoodsId: 1 SaleNum: 20 Consume: 100 }
      row { GoodsId: 2 SaleNum: 20 Consume: 100 }
      row { GoodsId: 2 SaleNum: 0 Consume: 50 }
      row { GoodsId: 2 SaleNum: 10 Consume: 80 })");
    AddRows(ConfigFile::shop_sort_config, R"(row { itemID: 2001 itemPos: 4 IsVipItem: 1 })");
    // The tabs are out of index order, and kind 2 is in both tab 3 and tab 2, so an unsorted
    // search would find tab 3 first.
    AddRows(ConfigFile::pack_tab_config, R"(
      row { PackTabIndex: 3 PackTabName: "Other" PackContentItemType: 2 PackContentItemType: 14 }
      row { PackTabIndex: 1 PackTabName: "Equip" PackContentItemType: 3 }
      row { PackTabIndex: 2 PackTabName: "Items" PackContentItemType: 2 })");
    Read({WRAPPER_ENTRY(ShopSortConfig), WRAPPER_ENTRY(ItemDropConfig), WRAPPER_ENTRY(DropInfoConfig),
          WRAPPER_ENTRY(GoodsConfig), WRAPPER_ENTRY(PackTabConfig)});
  }
};

TEST_F(ShopBagTest, ItemSourcesSkipEmptyPairs) {
  const ItemDropConfigData* drops = Proto<ItemDropConfig>().getItemDropConfigData(2001);
  ASSERT_TRUE(drops);
  ASSERT_EQ(drops->mListDropDatas.size(), 3u);
  EXPECT_EQ(drops->mListDropDatas[0].mType, DropItemType::CommonFB);
  EXPECT_EQ(drops->mListDropDatas[0].mDrops, (std::vector<int32_t>{100101, 100102}));
  EXPECT_EQ(drops->mListDropDatas[1].mType, DropItemType::Plunder);
  EXPECT_TRUE(drops->mListDropDatas[1].mDrops.empty());
  EXPECT_EQ(drops->mListDropDatas[2].mType, DropItemType::Shop);
  EXPECT_EQ(Proto<ItemDropConfig>().getItemDropConfigData(2001), drops);
  EXPECT_EQ(Proto<ItemDropConfig>().getItemDropConfigData(2002), nullptr);
  EXPECT_EQ(Proto<ItemDropConfig>().getItemDropConfigData(2002), nullptr);
  // One lookup for the hit on 2001, whose repeat came from the cache, and two for 2002, because a
  // miss is not remembered.
  EXPECT_EQ(lookups(ConfigFile::item_drop_config), 3);
}

TEST_F(ShopBagTest, SourceInfoByKindAndId) {
  const DropInfoData* a = Proto<DropInfoConfig>().getDropInfoData(1, 23);
  const DropInfoData* b = Proto<DropInfoConfig>().getDropInfoData(12, 3);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->mPath, "icons/gate");
  EXPECT_EQ(a->mDes, "first chapter");
  EXPECT_EQ(b->mBattleName, "Kungfu 3");
  EXPECT_EQ(Proto<DropInfoConfig>().getDropInfoData(1, 23), a);
  EXPECT_EQ(Proto<DropInfoConfig>().getDropInfoData(1, 24), nullptr);
  // Only the two rows found count as reads: the repeated ask for (1, 23) is cached, and (1, 24)
  // has no row to read.
  EXPECT_EQ(reads(ConfigFile::drop_infos_config), 2);
}

TEST_F(ShopBagTest, GoodsPrices) {
  struct Case {
    int goods;
    int num;
    int price;
  };
  // For goods 1, 20 reaches its tier exactly and -1 lies below every tier. Goods 3 has no rows.
  // For goods 2 the last row has sale number 10, so 25 stops there at 80 and never reaches the row
  // with 20, while 5 falls through to the row with 0.
  const Case cases[] = {{1, 0, 50}, {1, 15, 80}, {1, 20, 100}, {1, -1, 0}, {3, 5, 0}, {2, 25, 80}, {2, 5, 50}};
  for (const Case& c : cases)
    EXPECT_EQ(Proto<GoodsConfig>().getGoodsConsume(c.goods, c.num), c.price) << c.goods << " x" << c.num;
}

TEST_F(ShopBagTest, ShopOrderCachedUnderItsItem) {
  const ShopSortData* sort = Proto<ShopSortConfig>().getSortData(2001);
  ASSERT_TRUE(sort);
  EXPECT_EQ(sort->itemPos, 4);
  EXPECT_EQ(sort->IsVipItem, 1);
  EXPECT_EQ(Proto<ShopSortConfig>().getSortData(2001), sort);
  EXPECT_EQ(Proto<ShopSortConfig>().getSortData(2002), nullptr);
  // The first ask for 2001 and the miss on 2002; the second ask for 2001 adds none.
  EXPECT_EQ(lookups(ConfigFile::shop_sort_config), 2);
}

TEST_F(ShopBagTest, BagTabsSortedAndSearched) {
  PackTabConfig& tabs = Proto<PackTabConfig>();
  const auto& list = tabs.getTab();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].packtabindex(), 1);
  EXPECT_EQ(list[2].packtabindex(), 3);
  // Tabs 2 and 3 both show kind 2, and the lower index wins after sorting.
  EXPECT_EQ(tabs.checkItemPack(2), 2);
  EXPECT_EQ(tabs.checkItemPack(ItemType::Gem), 3);
  EXPECT_EQ(tabs.checkItemPack(ItemType::Soul), -1);
  ASSERT_TRUE(tabs.getTabContentTypes(3));
  EXPECT_EQ(tabs.getTabContentTypes(3)->size(), 2);
  EXPECT_EQ(tabs.getTabContentTypes(4), nullptr);
}

}  // namespace
