/*
 * Answers lookups on five config tables in two ways. Item sources, source details and shop order
 * are read by key when asked for, turned into plain data objects and kept in a map, so a repeated
 * ask returns the same pointer, and a key without a row gives null. Goods prices and bag tabs are
 * read whole in the constructors, and their const lookups then search only what is in memory.
 */
#include "config/tables/shop_bag.h"

#include <algorithm>

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/drop_infos_config.pb.h"
#include "config_rows/shop_sort_config.pb.h"

REGISTER_CONFIG_WRAPPER(ShopSortConfig, 40);
REGISTER_CONFIG_WRAPPER(ItemDropConfig, 79);
REGISTER_CONFIG_WRAPPER(DropInfoConfig, 80);
REGISTER_CONFIG_WRAPPER_APART(GoodsConfig, 86);
REGISTER_CONFIG_WRAPPER_APART(PackTabConfig, 88);

using wrapper_support::ReadWholeTable;

const ItemDropConfigData* ItemDropConfig::getItemDropConfigData(int itemId) {
  return wrapper_support::ReadCached<config::item_drop_config>(mConfigs, ConfigFile::item_drop_config, itemId,
                                                               &transitionClass);
}

ItemDropConfigData ItemDropConfig::transitionClass(const config::item_drop_config& row) {
  const std::pair<int32_t, const google::protobuf::RepeatedField<int32_t>*> sources[] = {
      {row.droptype1(), &row.dropids1()}, {row.droptype2(), &row.dropids2()}, {row.droptype3(), &row.dropids3()},
      {row.droptype4(), &row.dropids4()}, {row.droptype5(), &row.dropids5()}, {row.droptype6(), &row.dropids6()},
      {row.droptype7(), &row.dropids7()}, {row.droptype8(), &row.dropids8()}, {row.droptype9(), &row.dropids9()},
      {row.droptype10(), &row.dropids10()}};
  ItemDropConfigData d;
  d.mItemId = row.itemid();
  for (const auto& [type, ids] : sources) {
    if (type <= 0) continue;  // an empty source pair; later pairs still count
    // A kind above 0 is kept even when its id list is empty. The ids are copied because the source
    // pairs only point into the row.
    d.mListDropDatas.push_back({static_cast<DropItemType>(type), wrapper_support::ToVector(*ids)});
  }
  return d;
}

const DropInfoData* DropInfoConfig::getDropInfoData(int type, int id) {
  // Kind and id form the key together: (1, 3) and (12, 3) are separate entries.
  return wrapper_support::ReadCached<config::drop_infos_config>(
      mDicDrops, ConfigFile::drop_infos_config, std::make_pair(type, id), [](const config::drop_infos_config& row) {
        // The values are matched to the members by position, so the order here must follow
        // DropInfoData; the row's icon ends up in mPath.
        return DropInfoData{row.type(), row.parmid(), row.expparm(), row.icon(), row.battlename(), row.desname()};
      });
}

GoodsConfig::GoodsConfig() {
  for (auto& row : ReadWholeTable<config::goods_config>(ConfigFile::goods_config)) {
    int32_t id = row.goodsid();
    mDicDrops[id].push_back(std::move(row));
  }
}

int GoodsConfig::getGoodsConsume(int goodsId, int Num) const {
  auto it = mDicDrops.find(goodsId);
  if (it == mDicDrops.end()) return 0;
  // Searches from the last row back and stops at the first fit, so row order decides, not the
  // highest sale number. Sale numbers 0, 10, 20 with Num 15: 20 fails, 10 fits. Rows ordered 20,
  // 0, 10 with Num 25 give the price of row 10.
  for (auto row = it->second.rbegin(); row != it->second.rend(); ++row)
    if (row->salenum() <= Num) return row->consume();
  return 0;
}

const ShopSortData* ShopSortConfig::getSortData(int itemId) {
  return wrapper_support::ReadCached<config::shop_sort_config>(
      mConfigs, ConfigFile::shop_sort_config, itemId,
      [](const config::shop_sort_config& row) { return ShopSortData{row.itemid(), row.itempos(), row.isvipitem()}; },
      [](const config::shop_sort_config& row) { return row.itemid(); });
}

PackTabConfig::PackTabConfig() : mConfigs(ReadWholeTable<config::pack_tab_config>(ConfigFile::pack_tab_config)) {
  // The lookups below return the first match, so this order decides which tab wins; tabs with
  // equal indexes stay in table order.
  std::stable_sort(mConfigs.begin(), mConfigs.end(), [](const config::pack_tab_config& a, const config::pack_tab_config& b) {
    return a.packtabindex() < b.packtabindex();
  });
}

const google::protobuf::RepeatedField<int32_t>* PackTabConfig::getTabContentTypes(int tabIndex) const {
  for (const auto& tab : mConfigs)
    if (tab.packtabindex() == tabIndex) return &tab.packcontentitemtype();
  return nullptr;
}

int PackTabConfig::checkItemPack(int itemType) const {
  for (const auto& tab : mConfigs) {
    const auto& types = tab.packcontentitemtype();
    if (std::find(types.begin(), types.end(), itemType) != types.end()) return tab.packtabindex();
  }
  return -1;
}
