/*
 * Works out a piece's attributes and its advance status from config tables, reading the bag only
 * for the status. The attribute lists take growth elements from the piece's row, pass each through
 * Scaled and append the result; the combined list then merges equal types. A failed lookup
 * shortens or empties a list instead of stopping the caller.
 */
#include "equip/equip_config_data_tool.h"

#include <string>
#include <unordered_map>

#include "config/proto_manager.h"
#include "engine/debug.h"
#include "player/model/pack_data.h"

EquipGrowConfig* EquipConfigDataTool::Grow() { return ProtoManager::Instance().getProto<EquipGrowConfig>(); }
EquipEvoConfig* EquipConfigDataTool::Evo() { return ProtoManager::Instance().getProto<EquipEvoConfig>(); }

EquipConfigData* EquipConfigDataTool::Row(int equipId) {
  EquipConfig* equips = ProtoManager::Instance().getProto<EquipConfig>();
  EquipConfigData* row = equips ? equips->getEquipConfigData(equipId) : nullptr;
  if (!row) engine::Debug::LogError("Can not find the equipId : " + std::to_string(equipId) + ", @equip_config");
  return row;
}

std::optional<AttrPair> EquipConfigDataTool::Scaled(EquipGrowConfig* grow, const GrowData& data, int level) {
  std::optional<AttrPair> pair = grow ? grow->GetAttrPair(data.growId, level) : std::nullopt;
  if (!pair) {
    engine::Debug::LogError("Can not find the attrPair, GrowId : " + std::to_string(data.growId) +
                            ", level : " + std::to_string(level));
    return std::nullopt;
  }
  // A table value of 333 with growFactor 5000 gives about 166.5, and the cast drops the fraction
  // to leave 166. Because of that cut, changing the order or precision of the products can shift a
  // result by one.
  const float product = static_cast<float>(pair->value) * DIVIDE_TEN_THOUSAND;
  return AttrPair(pair->type, static_cast<int>(product * static_cast<float>(data.growFactor)));
}

void EquipConfigDataTool::AddScaled(std::vector<AttrPair>& out, const std::vector<GrowData>& list, int level) {
  for (const GrowData& data : list) {
    if (std::optional<AttrPair> pair = Scaled(Grow(), data, level)) out.push_back(*pair);
  }
}

std::vector<AttrPair> EquipConfigDataTool::GetBasicAttrList(int equipId, int equipLevel) {
  std::vector<AttrPair> out;
  if (EquipConfigData* row = Row(equipId)) AddScaled(out, row->growDataList, equipLevel);
  return out;
}

std::vector<AttrPair> EquipConfigDataTool::GetRefineAttrList(int equipId, int starLevel) {
  std::vector<AttrPair> out;
  if (EquipConfigData* row = Row(equipId)) AddScaled(out, row->refineGrowList, starLevel);
  return out;
}

std::vector<AttrPair> EquipConfigDataTool::GetAllAttrList(int equipId, int equipLevel, int starLevel) {
  std::vector<AttrPair> out;
  EquipConfigData* row = Row(equipId);
  if (!row) return out;
  AddScaled(out, row->growDataList, equipLevel);
  AddScaled(out, row->refineGrowList, starLevel);
  return CombineAttrPairs(out);
}

std::vector<AttrPair>& EquipConfigDataTool::CombineAttrPairs(std::vector<AttrPair>& retList) {
  for (size_t i = 0; i < retList.size(); ++i) {
    // After an erase j stays put, since the next pair has moved into its place. Types 1, 2, 1
    // worth 10, 5, 3 end as 13 and 5.
    for (size_t j = i + 1; j < retList.size();) {
      if (retList[j].type == retList[i].type) {
        retList[i] = AttrPair(retList[i].type, retList[i].value + retList[j].value);
        retList.erase(retList.begin() + static_cast<std::ptrdiff_t>(j));
      } else {
        ++j;
      }
    }
  }
  return retList;
}

int EquipConfigDataTool::GetEquipEvoStatus(int equipId) {
  EquipEvoConfig* evos = Evo();
  const EquipEvoData* evo = evos ? evos->GetEquipEvoData(equipId) : nullptr;
  // The next piece needs a row of its own in this table too; a nextEquipId without one gives -1.
  if (!evo || evo->nextEquipId < 1 || !evos->GetEquipEvoData(evo->nextEquipId)) return -1;
  PackData& pack = PackData::Instance();
  // A bag not yet filled gives 0, the same answer as a missing first material.
  if (!pack.isFilled()) return 0;
  std::unordered_map<int32_t, int64_t> held;
  for (const ConstGridPtr& grid : pack.GetStuffAndBlueprintProps(true)) {
    const auto& info = grid->props().props_info();
    // Stacks of one item are added up, so grids of 3 and 4 count as 7.
    held[info.props_info_id()] += info.props_num();
  }
  // The first shortfall in list order decides the status, and an empty material list falls through
  // to 2.
  for (size_t i = 0; i < evo->stuffList.size(); ++i) {
    const Stuff& stuff = evo->stuffList[i];
    auto it = held.find(stuff.stuffId);
    // The first material only needs to be there at all.
    if (i == 0) {
      if (it == held.end()) return 0;
      continue;
    }
    if (it == held.end() || it->second < stuff.stuffNum) return 1;
  }
  return 2;
}
