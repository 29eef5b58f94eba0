#pragma once
// Where items can be obtained, the sources themselves, tiered goods prices,
// the shop order of items and the bag's tabs.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "config_rows/goods_config.pb.h"
#include "config_rows/item_drop_config.pb.h"
#include "config_rows/pack_tab_config.pb.h"

// The kinds of item sources.
enum class DropItemType : int32_t {
  None = 0,
  CommonFB = 1,
  ActiveFB = 2,
  Shop = 3,
  FBSelect = 4,
  Task = 5,
  SelectHero = 6,
  Palace = 7,
  Charge = 8,
  Plunder = 9,
  Vip = 10,
  OnLine = 11,
  KundFu = 12,
  Arena = 13,
};

class ItemDropConfigData {
 public:
  // One source kind of an item with its ids (the battle tables' drop slot is
  // another class, BattleConfigData::DropData).
  class DropData {
   public:
    DropItemType mType = DropItemType::None;
    std::vector<int32_t> mDrops;
  };

  int32_t mItemId = 0;
  std::vector<DropData> mListDropDatas;
};

class ItemDropConfig : public BaseProtoData {
 public:
  const ItemDropConfigData* getItemDropConfigData(int itemId);
  static ItemDropConfigData transitionClass(const config::item_drop_config& row);

 private:
  std::unordered_map<int32_t, ItemDropConfigData> mConfigs;
};

class DropInfoData {
 public:
  int32_t mType = 0;
  int32_t mParmId = 0;
  int32_t expParm = 0;
  std::string mPath;
  std::string mBattleName;
  std::string mDes;
};

class DropInfoConfig : public BaseProtoData {
 public:
  const DropInfoData* getDropInfoData(int type, int id);

 private:
  std::map<std::pair<int32_t, int32_t>, DropInfoData> mDicDrops;
};

class GoodsConfig : public BaseProtoData {
 public:
  GoodsConfig();
  // The price of the Num-th unit bought: the last row in table order whose
  // sale number is at most Num; 0 when there is none.
  int getGoodsConsume(int goodsId, int Num) const;

 private:
  std::unordered_map<int32_t, std::vector<config::goods_config>> mDicDrops;
};

class ShopSortData {
 public:
  int32_t itemID = 0;
  int32_t itemPos = 0;
  int32_t IsVipItem = 0;
};

class ShopSortConfig : public BaseProtoData {
 public:
  const ShopSortData* getSortData(int itemId);

 private:
  std::unordered_map<int32_t, ShopSortData> mConfigs;
};

class PackTabConfig : public BaseProtoData {
 public:
  PackTabConfig();
  // The tabs by tab index.
  const std::vector<config::pack_tab_config>& getTab() const { return mConfigs; }
  // The item kinds the tab shows, or null when there is no such tab.
  const google::protobuf::RepeatedField<int32_t>* getTabContentTypes(int tabIndex) const;
  // The first tab showing the item kind, or -1.
  int checkItemPack(int itemType) const;
  int checkItemPack(ItemType itemType) const { return checkItemPack(static_cast<int>(itemType)); }

 private:
  std::vector<config::pack_tab_config> mConfigs;
};
