#pragma once
// Equipment: the pieces themselves, attribute growth, strengthening costs,
// sets, evolution and resonance. The server decides every outcome; these
// tables feed the numbers the client shows and checks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "config_rows/equip_config.pb.h"
#include "config_rows/equip_evo_config.pb.h"
#include "config_rows/equip_join_config.pb.h"
#include "config_rows/equip_resonate_config.pb.h"

class AttrPair {
 public:
  AttrPair(int type_, int value_) : type(type_), value(value_) {}
  int32_t type = 0;  // the attribute kind
  int32_t value = 0;
  friend bool operator==(const AttrPair&, const AttrPair&) = default;
};

class GrowData {
 public:
  GrowData(int growId_, int growFactor_) : growId(growId_), growFactor(growFactor_) {}
  int32_t growId = 0;
  int32_t growFactor = 0;
  friend bool operator==(const GrowData&, const GrowData&) = default;
};

class Stuff {
 public:
  Stuff(int stuffId_, int stuffNum_) : stuffId(stuffId_), stuffNum(stuffNum_) {}
  int32_t stuffId = 0;  // a material item id
  int32_t stuffNum = 0;
  friend bool operator==(const Stuff&, const Stuff&) = default;
};

class EquipConfigData : public ItemDataBase {
 public:
  explicit EquipConfigData(int id) : ItemDataBase(id), equipId(id) {}
  int32_t equipId = 0;
  int32_t pos = 0;
  int32_t equipQuality = 0;
  int32_t maxProps = 0;
  int32_t level = 0;
  int32_t unlockLevel = 0;
  int32_t evolution = 0;
  int32_t maxStars = 0;
  int32_t costParm = 0;  // strengthening cost factor in 1/10000
  int32_t qualityLevel = 0;
  std::vector<GrowData> growDataList;    // looked up at the equipment's level
  std::vector<GrowData> refineGrowList;  // looked up at its refine stars
};

class EquipConfig : public BaseProtoData {
 public:
  EquipConfigData* getEquipConfigData(int equipId);
  static EquipConfigData transitionClass(const config::equip_config& row);

 private:
  std::unordered_map<int32_t, EquipConfigData> mConfigs;
};

class EquipGrowConfig : public BaseProtoData {
 public:
  std::optional<AttrPair> GetAttrPair(int growId, int level);
  // Growth ids asked for so far (tests).
  bool knowsGrowId(int growId) const { return mConfigs.count(growId) != 0; }

 private:
  std::unordered_map<int32_t, std::unordered_map<int32_t, AttrPair>> mConfigs;
};

class EquipUpgradeCostConfig : public BaseProtoData {
 public:
  EquipUpgradeCostConfig();
  // The silver a strengthening step costs for the cost type and level, scaled
  // by the cost factor of equipment `itemId` (unscaled when that has no row).
  // None when the table has no cost for the type and level: the step cannot be
  // priced, and must not look affordable.
  std::optional<int> GetCostSilver(int equipType, int level, int itemId) const;

 private:
  std::unordered_map<int32_t, std::unordered_map<int32_t, int32_t>> mConfigs;
};

class EquipJoinConfig : public BaseProtoData {
 public:
  const config::equip_join_config* getEquipJoinConfigData(int setId);

 private:
  std::unordered_map<int32_t, config::equip_join_config> mConfigs;
};

class EquipEvoData {
 public:
  int32_t equipId = 0;
  int32_t evo = 0;
  int32_t nextEquipId = 0;
  int32_t cost = 0;
  std::vector<Stuff> stuffList;
};

class EquipEvoConfig : public BaseProtoData {
 public:
  const EquipEvoData* GetEquipEvoData(int equipId);
  static EquipEvoData transitionClass(const config::equip_evo_config& row);

 private:
  std::unordered_map<int32_t, EquipEvoData> mConfigs;
};

class EquipResonateData {
 public:
  int32_t resonateLevel = 0;
  int32_t equipLevel = 0;
  std::vector<AttrPair> attrPairs;
};

class EquipResonateConfig : public BaseProtoData {
 public:
  const EquipResonateData* GetEquipResonateData(int resonateLevel);
  // The resonance level an equipment level reaches (0 for none); reads the
  // table whole on first use.
  int getResonateLevel(int equipLevel);
  static EquipResonateData transitionClass(const config::equip_resonate_config& row);

 private:
  std::unordered_map<int32_t, EquipResonateData> mConfigs;
  std::vector<EquipResonateData> eData;  // table order
};
