#pragma once
// Pets and their experience curve, the xinji slots, levels and skills, and the
// attribute definitions.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/proto_manager.h"
#include "config_rows/pet_config.pb.h"
#include "config_rows/pet_exp_config.pb.h"
#include "config_rows/xinji_level_config.pb.h"
#include "config_rows/xinji_skill_config.pb.h"

class PetDetailData {
 public:
  int32_t petId = 0;
  int32_t petColor = 0;
  int32_t maxLevel = 0;
  int32_t skillId = 0;
  std::string petName;
  std::string ImageName;
  std::string BattleImg;
  std::string BackImg;
};

class PetConfig : public BaseProtoData {
 public:
  PetConfig();
  const PetDetailData* getPetDetailById(int petId) const;
  static PetDetailData transitionClass(const config::pet_config& row);

 private:
  std::unordered_map<int32_t, PetDetailData> mConfigs;
};

class PetExpData {
 public:
  int32_t nextLevel = 0;
  int32_t needExp = 0;
};

class PetExpConfig : public BaseProtoData {
 public:
  PetExpConfig();
  const PetExpData* getPetExpByLevel(int level) const;
  static PetExpData transitionClass(const config::pet_exp_config& row);

 private:
  std::unordered_map<int32_t, PetExpData> mConfigs;
};

class SkillValueData {
 public:
  bool isPercent = false;
  int32_t value = 0;
  friend bool operator==(const SkillValueData&, const SkillValueData&) = default;
};

// A xinji level row (its seven fields copied) with its skill values parsed.
class XinjiLevelData {
 public:
  explicit XinjiLevelData(const config::xinji_level_config& row);
  // "300-1,25-0": a value and a flag per item, flag "1" for a percentage.
  // Items without a flag or with a value that is not a number are skipped.
  static std::vector<SkillValueData> ParseSkillValues(const std::string& text);

  int32_t XinjiId = 0;
  int32_t XinjiLevel = 0;
  int32_t XinjiExp = 0;
  int32_t XinjiValueType = 0;  // an attribute id
  int32_t XinjiValue = 0;
  int32_t XinjiSkillId = 0;
  std::string XinjiSkillValue;
  std::optional<std::vector<SkillValueData>> skillValue;  // none unless isSkill
  bool isSkill = false;
};

class XinjiLevelConfig : public BaseProtoData {
 public:
  const XinjiLevelData* getXinjiLevelConfig(int xinjiId, int xinjiLevel);

 private:
  std::map<std::pair<int32_t, int32_t>, XinjiLevelData> mConfigs;
};

class XinjiSkillConfig : public BaseProtoData {
 public:
  const config::xinji_skill_config* getXinjiSkillConfig(int xinjiSkillId);

 private:
  std::unordered_map<int32_t, config::xinji_skill_config> mConfigs;
};

class XinjiUnlockConfig : public BaseProtoData {
 public:
  static constexpr int kSlotCount = 4;

  XinjiUnlockConfig();
  // The role level that unlocks slot 1 to 4; 0 for another index (logged) or a
  // slot without a row.
  int getXinjiUnlockLevel(int index) const;

 private:
  std::unordered_map<int32_t, int32_t> mConfigs;
};

class ProperityConfigData {
 public:
  int32_t properityId = 0;
  std::string properityName;
  std::string ProperityIcon;
  int32_t properityPercentage = 0;  // non-zero: values are percentages
};

class ProperityConfig : public BaseProtoData {
 public:
  ProperityConfig();
  const ProperityConfigData* getProperity(int properityId) const;
  // Attribute ids in table order, the order the equipment screens list them.
  const std::vector<int32_t>& getPropertySort() const { return mPropertySort; }

 private:
  std::unordered_map<int32_t, ProperityConfigData> mConfigs;
  std::vector<int32_t> mPropertySort;
};
