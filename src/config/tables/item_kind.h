#pragma once
// Further data of some item kinds: materials, experience items, other items
// and fragments. Callers choose the table from the item's kind.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "config_rows/fragment_config.pb.h"

class MaterialConfigData : public ItemDataBase {
 public:
  explicit MaterialConfigData(int id) : ItemDataBase(id), materialId(id) {}
  int32_t materialId = 0;
  int32_t type = 0;
  int32_t jexp = 0;  // refining experience the material gives
  int32_t sellAura = 0;
  int32_t sellCoin = 0;
  bool isSpecial = false;
};

class MaterialConfig : public BaseProtoData {
 public:
  MaterialConfig();
  MaterialConfigData* getMaterial(int materialId) { return mConfigs.find(materialId); }
  // The refining materials (experience above 0), in table order.
  const std::vector<int32_t>& getJlmaterials() const { return mJLMaterials; }

 private:
  ConfigCache<int32_t, MaterialConfigData> mConfigs;
  std::vector<int32_t> mJLMaterials;
};

class ExpItemConfigData : public ItemDataBase {
 public:
  explicit ExpItemConfigData(int id) : ItemDataBase(id), expItemId(id) {}
  int32_t expItemId = 0;
  int32_t exp = 0;
};

class ExpItemConfig : public BaseProtoData {
 public:
  ExpItemConfigData* getExpItemData(int itemId);

 private:
  std::unordered_map<int32_t, ExpItemConfigData> mConfigs;
};

enum class OtherType : int32_t {
  None = -1,
  Default = 0,
  Consume = 1,
  Plunder = 2,
  ShopRefresh = 3,
  Recruit = 4,
  EvolutionPill = 5,
  SweepPapaer = 6,
  QingAnSpecil = 7,
  FaceTicket = 8,
  FaceTicketFrag = 9,
  TurnCardFlow = 10,
  ExpPill = 11,
  Box = 12,
  Xinji = 13,
  JingL = 14,
  ForbiddenCity = 15,
  KungfuShop = 16,
  ArenaShop = 17,
  GuildShop = 18,
  LoudSpeaker = 19,
  Qinpu = 20,
  RedBag = 99,
};

class OtherConfigData : public ItemDataBase {
 public:
  explicit OtherConfigData(int id) : ItemDataBase(id), otherId(id) {}
  int32_t otherId = 0;
  int32_t sellCoin = 0;
  int32_t related = 0;
  OtherType otherType = OtherType::Default;
};

class OtherConfig : public BaseProtoData {
 public:
  OtherConfigData* getOtherData(int otherId);

 private:
  std::unordered_map<int32_t, OtherConfigData> mConfigs;
};

class FragmentData {
 public:
  int32_t fragmentId = 0;
  int32_t itemId = 0;  // the item the fragment belongs to
  std::string fragmentName;
  std::string fragmentDescription;
  std::string iconPath;  // the big icon of the item it belongs to
};

class FragmentConfig : public BaseProtoData {
 public:
  FragmentConfig();
  const FragmentData* getFragmentData(int fragmentId);
  // Ids of the cached fragments of an item, in the order they were cached.
  std::vector<int32_t> getFragmentIdsByItemId(int itemId) const;

 private:
  FragmentData transitionClass(const config::fragment_config& row) const;

  ConfigCache<int32_t, FragmentData> mConfigs;
  ItemConfig* mItemConfig = nullptr;  // only while the constructor runs
};
