/*
 * Turns pet, xinji and attribute tables into lookups for the rest of the program. The pet, pet
 * experience, unlock and attribute wrappers read their whole table in the constructor and answer
 * from a map that stays unchanged afterwards. The xinji level and skill wrappers start empty and
 * fetch a row through ReadCached when it is first asked for, so their getters are not const. An id
 * without a row gives a null pointer, or 0 for an unlock level.
 */
#include "config/tables/pet_xinji.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/properity_config.pb.h"
#include "config_rows/xinji_unlock_config.pb.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER_APART(ProperityConfig, 68);
REGISTER_CONFIG_WRAPPER(XinjiLevelConfig, 72);
REGISTER_CONFIG_WRAPPER(XinjiSkillConfig, 73);
REGISTER_CONFIG_WRAPPER_APART(XinjiUnlockConfig, 74);
REGISTER_CONFIG_WRAPPER_APART(PetConfig, 103);
REGISTER_CONFIG_WRAPPER_APART(PetExpConfig, 104);

using wrapper_support::Find;
using wrapper_support::ReadWholeTable;

PetConfig::PetConfig() {
  // try_emplace keeps the first of two rows with the same pet id and drops the later one.
  for (const auto& row : ReadWholeTable<config::pet_config>(ConfigFile::pet_config))
    mConfigs.try_emplace(row.petid(), transitionClass(row));
}

const PetDetailData* PetConfig::getPetDetailById(int petId) const { return Find(mConfigs, petId); }

PetDetailData PetConfig::transitionClass(const config::pet_config& row) {
  PetDetailData d;
  d.petId = row.petid();
  d.petColor = row.petcolor();
  d.maxLevel = row.maxlevel();
  d.skillId = row.skillid();
  d.petName = row.petname();
  // The prefix is joined on without a check: "cat" becomes "textures/heros/cat", and an empty name
  // leaves the bare folder path.
  d.ImageName = "textures/heros/" + row.imagename();
  d.BattleImg = "textures/heros/" + row.battleimg();
  d.BackImg = "textures/heros/" + row.backimg();
  return d;
}

PetExpConfig::PetExpConfig() {
  // The key is the row's next level, so a row with NextLevel 2 and Exp 40 answers
  // getPetExpByLevel(2), not a query for level 1.
  for (const auto& row : ReadWholeTable<config::pet_exp_config>(ConfigFile::pet_exp_config))
    mConfigs.try_emplace(row.nextlevel(), transitionClass(row));
}

const PetExpData* PetExpConfig::getPetExpByLevel(int level) const { return Find(mConfigs, level); }

PetExpData PetExpConfig::transitionClass(const config::pet_exp_config& row) { return {row.nextlevel(), row.exp()}; }

XinjiLevelData::XinjiLevelData(const config::xinji_level_config& row)
    : XinjiId(row.xinjiid()),
      XinjiLevel(row.xinjilevel()),
      XinjiExp(row.xinjiexp()),
      XinjiValueType(row.xinjivaluetype()),
      XinjiValue(row.xinjivalue()),
      XinjiSkillId(row.xinjiskillid()),
      XinjiSkillValue(row.xinjiskillvalue()) {
  // isSkill follows the raw text, not the parse result: "x-1" sets it and still leaves an empty
  // list in skillValue.
  isSkill = !XinjiSkillValue.empty();
  if (isSkill) skillValue = ParseSkillValues(XinjiSkillValue);
}

std::vector<SkillValueData> XinjiLevelData::ParseSkillValues(const std::string& text) {
  std::vector<SkillValueData> values;
  for (const std::string& item : textutil::Split(text, ',')) {
    std::vector<std::string> pieces = textutil::Split(item, '-');
    // Pieces after the second are ignored, so "10-1-3" reads as 10 with flag "1". A leading minus
    // makes the first piece empty, which drops "-5-1" at the parse below.
    if (pieces.size() < 2) continue;
    std::optional<int32_t> value = textutil::TryParseInt32(pieces[0]);
    if (!value) continue;
    // Any flag other than "1" means a plain number: "7-2" gives 7, not a percentage.
    values.push_back({pieces[1] == "1", *value});
  }
  return values;
}

const XinjiLevelData* XinjiLevelConfig::getXinjiLevelConfig(int xinjiId, int xinjiLevel) {
  // The pair keeps (1, 23) and (12, 3) apart, which digits joined to 123 would not.
  return wrapper_support::ReadCached<config::xinji_level_config>(
      mConfigs, ConfigFile::xinji_level_config, std::make_pair(xinjiId, xinjiLevel),
      [](const config::xinji_level_config& row) { return XinjiLevelData(row); });
}

const config::xinji_skill_config* XinjiSkillConfig::getXinjiSkillConfig(int xinjiSkillId) {
  return wrapper_support::ReadCached<config::xinji_skill_config>(
      mConfigs, ConfigFile::xinji_skill_config, xinjiSkillId, &wrapper_support::MoveRow<config::xinji_skill_config>);
}

XinjiUnlockConfig::XinjiUnlockConfig() {
  for (const auto& row : ReadWholeTable<config::xinji_unlock_config>(ConfigFile::xinji_unlock_config))
    mConfigs.try_emplace(row.xinjiindex(), row.rolelevel());
}

int XinjiUnlockConfig::getXinjiUnlockLevel(int index) const {
  // The range is tested before the map, so a row stored under index 5 could not be reached from
  // here.
  if (index < 1 || index > kSlotCount) {
    engine::Debug::LogError(" the XinJi index is Errow : " + std::to_string(index));
    return 0;
  }
  const int32_t* level = Find(mConfigs, index);
  return level ? *level : 0;
}

ProperityConfig::ProperityConfig() {
  for (const auto& row : ReadWholeTable<config::properity_config>(ConfigFile::properity_config)) {
    ProperityConfigData d{row.properityid(), row.properityname(), row.properityicon(), row.percentage()};
    // The id is appended just when the insert succeeds, so ids 3, 1, 3 give the order 3, 1. The
    // separate vector is needed because an unordered_map does not keep table order.
    if (mConfigs.try_emplace(d.properityId, d).second) mPropertySort.push_back(d.properityId);
  }
}

const ProperityConfigData* ProperityConfig::getProperity(int properityId) const {
  return Find(mConfigs, properityId);
}
