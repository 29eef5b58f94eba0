#pragma once
// What the equipment screens show of a piece from the config tables alone:
// its attributes at a strengthening level and at a refine level, both summed
// by attribute, and how far the bag is from advancing it. Nothing here sends
// anything; the server decides every outcome.
#include <cstdint>
#include <vector>

#include "config/tables/equip.h"
#include "core/singleton.h"
#include "player/player_services.h"

class EquipConfigDataTool : public Singleton<EquipConfigDataTool> {
 public:
  // The nearest single to 0.0001: growth factors are rates in ten-thousandths.
  static constexpr float DIVIDE_TEN_THOUSAND = 9.99999975e-05f;

  std::vector<AttrPair> GetBasicAttrList(int equipId, int equipLevel);
  std::vector<AttrPair> GetRefineAttrList(int equipId, int starLevel);
  // Basic then refine, one pair per attribute type.
  std::vector<AttrPair> GetAllAttrList(int equipId, int equipLevel, int starLevel);
  // Pairs of one type summed at the first one's place; the list is changed and returned.
  static std::vector<AttrPair>& CombineAttrPairs(std::vector<AttrPair>& retList);
  // -1 without a complete advance chain, 0 when the first material is not held
  // at all, 1 when another one is short, 2 when everything is in the bag.
  int GetEquipEvoStatus(int equipId);

  // One growth element at a level, in single precision as the shown numbers
  // were computed; none (logged) without its growth row.
  static std::optional<AttrPair> Scaled(EquipGrowConfig* grow, const GrowData& data, int level);

 private:
  void AddScaled(std::vector<AttrPair>& out, const std::vector<GrowData>& list, int level);
  EquipConfigData* Row(int equipId);
  // The wrappers are asked for on each use: their caches hold the rows, and
  // a config reload (tests, a new login) must not leave stale ones here.
  static EquipGrowConfig* Grow();
  static EquipEvoConfig* Evo();
};

// The player state's question about advancing, answered from the tables and the bag.
class EquipEvolutionService final : public EquipEvolution {
 public:
  int32_t GetEquipEvoStatus(int32_t equipId) override { return EquipConfigDataTool::Instance().GetEquipEvoStatus(equipId); }
};
