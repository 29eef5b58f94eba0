/*
 * Turns equipment tables into item data, growth attributes, upgrade prices, set rows, evolution
 * steps and resonance levels. Most rows are read by key when first asked for and then kept, but
 * upgrade prices are loaded whole at construction and the resonance table on the first search by
 * equipment level. The price query also needs EquipConfig, which it fetches through ProtoManager
 * to scale the table's price for one item.
 */
#include "config/tables/equip.h"

#include <cmath>

#include "config/config_log.h"
#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/equip_grow_config.pb.h"
#include "config_rows/equip_upgrade_cost.pb.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(EquipConfig, 33);
REGISTER_CONFIG_WRAPPER(EquipJoinConfig, 34);
REGISTER_CONFIG_WRAPPER(EquipEvoConfig, 35);
REGISTER_CONFIG_WRAPPER_APART(EquipUpgradeCostConfig, 60);
REGISTER_CONFIG_WRAPPER(EquipGrowConfig, 61);
REGISTER_CONFIG_WRAPPER(EquipResonateConfig, 70);

using wrapper_support::ReadCached;
using wrapper_support::ReadRow;

namespace {

void AddGrow(std::vector<GrowData>& list, int growId, int factor) {
  // Both numbers must be positive. Unused columns leave no gap, so a list position does not tell
  // which column an entry came from.
  if (growId > 0 && factor > 0) list.emplace_back(growId, factor);
}

}  // namespace

EquipConfigData* EquipConfig::getEquipConfigData(int equipId) {
  // The result is not const and points at the cached entry, so a change made by one caller is seen
  // by those who ask for the same item later.
  return ReadCached<config::equip_config>(mConfigs, ConfigFile::equip_config, equipId, &transitionClass,
                                          [](const config::equip_config& row) { return row.equipid(); });
}

EquipConfigData EquipConfig::transitionClass(const config::equip_config& row) {
  EquipConfigData d(row.equipid());
  d.pos = row.pos();
  d.equipQuality = row.equipquality();
  d.maxProps = row.maxlevel();
  d.maxStars = row.maxstars();
  d.costParm = row.costparm();
  d.qualityLevel = row.qualitylevel();
  // Growth columns 1 to 3 go into growDataList and 4 to 6 into refineGrowList, so each list holds
  // from none to three entries.
  AddGrow(d.growDataList, row.growid1(), row.growfactor1());
  AddGrow(d.growDataList, row.growid2(), row.growfactor2());
  AddGrow(d.growDataList, row.growid3(), row.growfactor3());
  AddGrow(d.refineGrowList, row.growid4(), row.growfactor4());
  AddGrow(d.refineGrowList, row.growid5(), row.growfactor5());
  AddGrow(d.refineGrowList, row.growid6(), row.growfactor6());
  return d;
}

std::optional<AttrPair> EquipGrowConfig::GetAttrPair(int growId, int level) {
  // Values are cached by growth id and then by level. This creates the inner map even if the read
  // below fails, but the level itself is not stored then, so the next call reads again.
  auto& levels = mConfigs[growId];
  auto it = levels.find(level);
  if (it != levels.end()) return it->second;
  auto row = ReadRow<config::equip_grow_config>(ConfigFile::equip_grow_config, growId, level);
  if (!row) return std::nullopt;
  return levels.try_emplace(level, row->attrtype(), row->attrvalue()).first->second;
}

EquipUpgradeCostConfig::EquipUpgradeCostConfig() {
  for (const auto& row : wrapper_support::ReadWholeTable<config::equip_upgrade_cost>(ConfigFile::equip_upgrade_cost)) {
    // The first price of a type and level is kept; a repeated row is only reported.
    if (!mConfigs[row.equiptype()].try_emplace(row.level(), row.costsilver()).second)
      config_log::Error("@VeZaz equip_upgrade_cost.txt error! EquipType : " + std::to_string(row.equiptype()) +
                        ", Level : " + std::to_string(row.level()));
  }
}

// Without a price for the type and level the result is empty. If only the item is unknown, the
// unscaled price is returned, so a caller cannot tell from the value that the item's factor was
// missing.
std::optional<int> EquipUpgradeCostConfig::GetCostSilver(int equipType, int level, int itemId) const {
  std::optional<int> raw;
  auto type = mConfigs.find(equipType);
  if (type != mConfigs.end()) {
    auto cost = type->second.find(level);
    if (cost != type->second.end()) raw = cost->second;
  }
  if (!raw) {
    // A type without that level counts as unknown as well.
    engine::Debug::LogError("Can not find the cost by, EquipType : " + std::to_string(equipType) +
                            ", level : " + std::to_string(level));
    return std::nullopt;
  }
  // EquipConfig itself may be unavailable, which is handled like an unknown item.
  EquipConfig* equips = ProtoManager::Instance().getProto<EquipConfig>();
  const EquipConfigData* equip = equips ? equips->getEquipConfigData(itemId) : nullptr;
  if (!equip) {
    engine::Debug::LogError(" can not find equip_config  CostParm , equipId: " + std::to_string(itemId));
    return raw;
  }
  // Single precision, rounded down, as the shown prices were computed.
  float factor = static_cast<float>(equip->costParm) / 10000.0f;
  // costParm counts in ten-thousandths: with 12500 the factor is 1.25, and a table price of 101
  // gives 126.25, which becomes 126.
  return static_cast<int>(std::floor(factor * static_cast<float>(*raw)));
}

const config::equip_join_config* EquipJoinConfig::getEquipJoinConfigData(int setId) {
  return ReadCached<config::equip_join_config>(mConfigs, ConfigFile::equip_join_config, setId,
                                               &wrapper_support::MoveRow<config::equip_join_config>,
                                               [](const config::equip_join_config& row) { return row.equipjoinid(); });
}

const EquipEvoData* EquipEvoConfig::GetEquipEvoData(int equipId) {
  return ReadCached<config::equip_evo_config>(mConfigs, ConfigFile::equip_evo_config, equipId, &transitionClass,
                                              [](const config::equip_evo_config& row) { return row.equipid(); });
}

EquipEvoData EquipEvoConfig::transitionClass(const config::equip_evo_config& row) {
  EquipEvoData d;
  d.equipId = row.equipid();
  d.evo = row.evolution();
  d.nextEquipId = row.nextequipid();
  // Returning here leaves cost and stuffList at their defaults, even if the row has values in
  // those columns.
  if (d.nextEquipId < 1) return d;  // the last stage
  d.cost = row.cost();
  const std::pair<int32_t, int32_t> materials[] = {{row.material0(), row.num0()},
                                                   {row.material1(), row.num1()},
                                                   {row.material2(), row.num2()},
                                                   {row.material3(), row.num3()},
                                                   {row.material4(), row.num4()}};
  for (const auto& [id, num] : materials)
    if (id > 0) d.stuffList.emplace_back(id, num);
  return d;
}

const EquipResonateData* EquipResonateConfig::GetEquipResonateData(int resonateLevel) {
  return ReadCached<config::equip_resonate_config>(
      mConfigs, ConfigFile::equip_resonate_config, resonateLevel, &transitionClass,
      [](const config::equip_resonate_config& row) { return row.resonatelevel(); });
}

int EquipResonateConfig::getResonateLevel(int equipLevel) {
  // The list stays empty when the table cannot be read, so a later call tries again, and until
  // then the level is 0.
  if (eData.empty()) {
    auto rows = wrapper_support::TryReadWholeTable<config::equip_resonate_config>(ConfigFile::equip_resonate_config);
    if (!rows) return 0;
    for (const auto& row : *rows) {
      EquipResonateData d = transitionClass(row);
      // GetEquipResonateData may already have cached this level. try_emplace leaves that entry
      // alone, so pointers handed out earlier still show the same data. The copy has to come
      // before d is moved into eData.
      mConfigs.try_emplace(d.resonateLevel, d);
      eData.push_back(std::move(d));
    }
  }
  for (size_t i = 0; i < eData.size(); ++i) {
    // The first row that asks for more than equipLevel ends the search, and the row before it
    // supplies the answer, so the table must be in ascending order of equipLevel. With rows asking
    // for 10 and 20 for levels 1 and 2, equipment level 15 gives 1 and 5 gives 0.
    if (eData[i].equipLevel > equipLevel) return i == 0 ? 0 : eData[i - 1].resonateLevel;
  }
  return 0;
}

EquipResonateData EquipResonateConfig::transitionClass(const config::equip_resonate_config& row) {
  EquipResonateData d;
  d.resonateLevel = row.resonatelevel();
  d.equipLevel = row.equiplevel();
  const std::pair<int32_t, int32_t> pairs[] = {{row.properity1(), row.value1()},
                                               {row.properity2(), row.value2()},
                                               {row.properity3(), row.value3()},
                                               {row.properity4(), row.value4()}};
  // Only the attribute kind decides whether a pair is kept; a value of 0 is passed on.
  for (const auto& [kind, value] : pairs)
    if (kind > 0) d.attrPairs.emplace_back(kind, value);
  return d;
}
