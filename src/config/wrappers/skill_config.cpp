/*
 * Serves skill, skill description, buff and fight skip rows by id, reading each on first request
 * and answering from its map afterwards. Skills and descriptions are stored under the id asked
 * for, buffs under the id in the row. An id without a row gives null; only FightSkipConfig
 * remembers that, the others read again next time.
 */
#include "config/wrappers/skill_config.h"

#include "config/wrapper_registry.h"
#include "config/wrappers/wrapper_support.h"

REGISTER_CONFIG_WRAPPER(SkillConfig, 10);
REGISTER_CONFIG_WRAPPER(SkillDescConfig, 11);
REGISTER_CONFIG_WRAPPER(BuffConfig, 41);
REGISTER_CONFIG_WRAPPER(FightSkipConfig, 107);

using wrapper_support::ReadRow;

const SkillConfigData* SkillConfig::getSkill(int skillId) {
  auto it = mConfigs.find(skillId);
  if (it != mConfigs.end()) return &it->second;
  auto row = ReadRow<config::skill_config>(ConfigFile::skill_config, skillId);
  if (!row) return nullptr;
  return &mConfigs.emplace(skillId, transitionClass(*row)).first->second;
}

SkillConfigData SkillConfig::transitionClass(const config::skill_config& row) {
  // The values fill the struct by position, so their order must match its fields. A sprite named
  // "fire" becomes "textures/skill_name/fire".
  return {row.skillid(),    row.skillname(),     "textures/skill_name/" + row.skillsprite(),
          row.cardaction(), row.bulletaction(), row.attackedaction()};
}

const SkillDescConfigData* SkillDescConfig::getSkill(int skillId) {
  auto it = mConfigs.find(skillId);
  if (it != mConfigs.end()) return &it->second;
  auto row = ReadRow<config::skill_desc_config>(ConfigFile::skill_desc_config, skillId);
  if (!row) return nullptr;
  SkillDescConfigData d{row->seriesid(), row->skilltype(), row->name(), row->desc(), row->skillicon()};
  return &mConfigs.emplace(skillId, std::move(d)).first->second;
}

const BuffConfigData* BuffConfig::getBuff(int buffId) {
  auto it = mConfigs.find(buffId);
  if (it != mConfigs.end()) return &it->second;
  auto row = ReadRow<config::buff_config>(ConfigFile::buff_config, buffId);
  if (!row) return nullptr;
  // If key 7 held a row naming 9, it would be stored under 9, a later request for 7 would read
  // again, and try_emplace would keep the first entry of 9.
  return &mConfigs.try_emplace(row->bufftplid(), transitionClass(*row)).first->second;
}

BuffConfigData BuffConfig::transitionClass(const config::buff_config& row) {
  return {row.bufftplid(), row.buffname(), row.status(), row.effectid(), row.attackedeffectname1(),
          row.attackedeffectname2()};
}

const config::fight_skip_config* FightSkipConfig::getFightSkipConfig(int index) {
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::fight_skip_config, index);
}
