/*
 * Looks up skills, skill descriptions, buffs and fight skip rules by id, reading a row when it is
 * first needed and keeping the result in the wrapper's map. A skill or buff id without a row is
 * looked up again on each ask, while the skip rules also remember misses. The list of buff effect
 * ids is separate: it comes from one pass over the whole table and does not fill the buff map.
 */
#include "config/tables/skill.h"

#include <algorithm>

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"

REGISTER_CONFIG_WRAPPER(SkillConfig, 10);
REGISTER_CONFIG_WRAPPER(SkillDescConfig, 11);
REGISTER_CONFIG_WRAPPER(BuffConfig, 41);
REGISTER_CONFIG_WRAPPER(FightSkipConfig, 107);

using wrapper_support::ReadCached;

const SkillConfigData* SkillConfig::getSkill(int skillId) {
  return ReadCached<config::skill_config>(mConfigs, ConfigFile::skill_config, skillId, &transitionClass);
}

SkillConfigData SkillConfig::transitionClass(const config::skill_config& row) {
  // The folder is prepended even to an empty sprite name, so such a skill gets the bare folder
  // path, not an empty string.
  return {row.skillid(),    row.skillname(),     "textures/skill_name/" + row.skillsprite(),
          row.cardaction(), row.bulletaction(), row.attackedaction()};
}

const SkillDescConfigData* SkillDescConfig::getSkill(int skillId) {
  return ReadCached<config::skill_desc_config>(
      mConfigs, ConfigFile::skill_desc_config, skillId, [](const config::skill_desc_config& row) {
        return SkillDescConfigData{row.seriesid(), row.skilltype(), row.name(), row.desc(), row.skillicon()};
      });
}

// The entry is stored under the row's own id, not the id asked for. If key 6 holds a row with id 5
// and buff 5 is already cached, asking for 6 returns the cached buff 5.
const BuffConfigData* BuffConfig::getBuff(int buffId) {
  return ReadCached<config::buff_config>(mConfigs, ConfigFile::buff_config, buffId, &transitionClass,
                                         [](const config::buff_config& row) { return row.bufftplid(); });
}

const std::vector<int>& BuffConfig::effectIds() {
  if (!mEffectIds) {
    // Set before the loop, so a table that yields no ids is remembered as an empty list and not
    // read again.
    mEffectIds.emplace();
    for (const config::buff_config& row : wrapper_support::ReadWholeTable<config::buff_config>(ConfigFile::buff_config))
      if (row.effectid() >= 0 && std::find(mEffectIds->begin(), mEffectIds->end(), row.effectid()) == mEffectIds->end())
        mEffectIds->push_back(row.effectid());
  }
  return *mEffectIds;
}

BuffConfigData BuffConfig::transitionClass(const config::buff_config& row) {
  return {row.bufftplid(), row.buffname(), row.status(), row.effectid(), row.attackedeffectname1(),
          row.attackedeffectname2()};
}

const config::fight_skip_config* FightSkipConfig::getFightSkipConfig(int index) {
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::fight_skip_config, index);
}
