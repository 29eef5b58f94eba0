#pragma once
// The attack table of the developer test fight: which hero stands in which
// slot, which one attacks with which skill and which ones are hit. It is a
// text table (see config/text_table.h), not a table of the pack, and its
// wrapper is made by the scene that reads it rather than at start-up.
#include <string>

#include "config/config_cache.h"
#include "config/proto_manager.h"

class ProtoFile;

struct AttackConfigData {
  int index = 0;  // the slot: 1 to 6 own side, 7 and above the enemy's
  std::string heroName;  // the developer's label, as written
  int heroId = 0;
  int attack = 0;    // 1: the attacker
  int attacked = 0;  // 1: hit
  int attackSkill = 0;
};

class AttackConfig : public BaseProtoData {
 public:
  // Takes every row of `file`. A row while a column is missing, a row short of
  // a column's cell (std::out_of_range), a cell of a number column that is not
  // a number or a repeated "Index" (std::invalid_argument) ends the building
  // with that error: no table is made, and nothing is logged.
  explicit AttackConfig(ProtoFile& file);

  // The row of that slot, or null.
  const AttackConfigData* getAttackConfig(int index) const { return mConfigs.find(index); }
  // Every row, in the order read.
  const ConfigCache<int, AttackConfigData>& getAllAttackConfig() const { return mConfigs; }

 private:
  ConfigCache<int, AttackConfigData> mConfigs;
};
