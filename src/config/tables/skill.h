#pragma once
// What the battle presentation and the hero screens show of skills and buffs,
// and per fight kind the rule of the fight's skip button.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config_rows/buff_config.pb.h"
#include "config_rows/fight_skip_config.pb.h"
#include "config_rows/skill_config.pb.h"
#include "config_rows/skill_desc_config.pb.h"

class SkillConfigData {
 public:
  int32_t skillId = 0;
  std::string skillName;
  std::string skillSpriteName;
  int32_t cardActionId = 0;
  int32_t bulletActionId = 0;
  int32_t attackedActionId = 0;
};

class SkillConfig : public BaseProtoData {
 public:
  const SkillConfigData* getSkill(int skillId);
  static SkillConfigData transitionClass(const config::skill_config& row);

 private:
  std::unordered_map<int32_t, SkillConfigData> mConfigs;
};

class SkillDescConfigData {
 public:
  int32_t skillId = 0;
  int32_t skillType = 0;
  std::string skillName;
  std::string skillDesc;
  std::string skillIcon;
};

class SkillDescConfig : public BaseProtoData {
 public:
  const SkillDescConfigData* getSkill(int skillId);

 private:
  std::unordered_map<int32_t, SkillDescConfigData> mConfigs;
};

class BuffConfigData {
 public:
  int32_t BuffId = 0;
  std::string BuffName;
  int32_t Status = 0;
  int32_t EffectId = 0;
  std::string AttackedEffectName1;
  std::string AttackedEffectName2;
};

class BuffConfig : public BaseProtoData {
 public:
  const BuffConfigData* getBuff(int buffId);
  static BuffConfigData transitionClass(const config::buff_config& row);
  // Every row's effect id (none below 0), each once in the table's order: read at the first ask.
  const std::vector<int>& effectIds();

 private:
  std::unordered_map<int32_t, BuffConfigData> mConfigs;
  std::optional<std::vector<int>> mEffectIds;
};

class FightSkipConfig : public BaseProtoData {
 public:
  // The skip rule of a fight kind, or null; a kind without a row is read once.
  const config::fight_skip_config* getFightSkipConfig(int index);

 private:
  std::unordered_map<int32_t, std::unique_ptr<config::fight_skip_config>> mConfigs;
};
