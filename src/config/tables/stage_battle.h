#pragma once
// The campaign and its fights: stages, stage chests, battles (gates), the
// paths drawn between gates, areas and the backgrounds of battle scenes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config_rows/area_config.pb.h"
#include "config_rows/battle_bezier_config.pb.h"
#include "config_rows/battle_info_config.pb.h"
#include "config_rows/battle_scene_config.pb.h"
#include "config_rows/stage_box_config.pb.h"
#include "config_rows/stage_info_config.pb.h"
#include "engine/math.h"

// The key of the battle scene table.
enum class BattleMapIdType : int32_t {
  None = 0,
  ArenaBattle = 1,
  PlunderBattle = 2,
  ZhenFuBattle = 10,
  HuangGongBattle = 11,
  SuiYuXuanBattle = 12,
  YiKunGongBattle = 13,
  ZhuLinBattle = 14,
  YuHuaYuanBattle = 15,
  HuangGongBattle2 = 16,
  ZhenFuBattle02 = 17,
};

// The kinds of areas and stages of the campaign map (the fight kinds are
// another enumeration, fight::BattleType, which the
// presentation names FightData::BattleType).
enum class BattleType : int32_t { Normal = 0, Elite = 1, Activity = 2, FragementDrop = 3, WhereGo = 4 };

class StageConfigData {
 public:
  int32_t stageId = 0;
  int32_t stageType = 0;
  int32_t areaId = 0;  // stage rows carry no area
  int32_t unlockLevel = 0;
  std::string areaBG;
  std::string lanternBg;
  std::string name;
  std::string avatarPath;
  std::string lockTip;
  std::optional<std::string> mapIcon;  // never filled from the row
  engine::Vector2 mapPosition;
  engine::Rect imageUV;
  engine::Rect avatarRect;
  bool cacheImage = false;
  std::string dramaTitle;
  std::string dramaContent;
  engine::Vector3 heDengPos;
  int32_t heDengColor = 0;
};

class StageConfig : public BaseProtoData {
 public:
  StageConfig();
  const StageConfigData* getStageConfigData(int stageId) const { return mConfigs.find(stageId); }
  std::vector<const StageConfigData*> getStagesByType(int type) const;
  std::vector<const StageConfigData*> getAreaStageData(int areaId) const;
  static StageConfigData transitionClass(const config::stage_info_config& row);

 private:
  // By stage id, enumerated in table order.
  ConfigCache<int32_t, StageConfigData> mConfigs;
};

class StageBoxConfig : public BaseProtoData {
 public:
  const config::DBStageBoxConfig* GetStageBoxConfig(int id);

 private:
  std::unordered_map<int32_t, config::DBStageBoxConfig> mConfigs;
};

class BattleConfigData {
 public:
  // A drop slot of a battle.
  class DropData {
   public:
    DropData() = default;
    DropData(int id, int type) : dropId(id), dropType(type) {}
    int32_t dropId = 0;
    int32_t dropType = 0;
  };

  int32_t battleId = 0;
  int32_t areaId = 0;
  int32_t stageId = 0;
  int32_t battleColor = 0;
  int32_t battleEnergy = 0;
  int32_t imageResId = 0;
  float imageOffset = 0;
  std::vector<int32_t> npcHeroIds;
  int32_t operaId = 0;
  std::string battleName;
  std::string talk;
  engine::Vector3 pos;
  std::vector<DropData> drops;
  int32_t BossId = 0;
  int32_t aniNum = 0;
  std::string backGround;
  std::string gateBg;
  int32_t rightPower = 0;
};

class BattleConfig : public BaseProtoData {
 public:
  BattleConfig();
  const BattleConfigData* getBattleConfigData(int battleId) const { return mConfigs.find(battleId); }
  std::vector<const BattleConfigData*> getStageBattles(int stageId) const;
  std::vector<const BattleConfigData*> getAreaStageBattles(int areaId, int stageId) const;
  static BattleConfigData transitionClass(const config::battle_info_config& row);

 private:
  // By battle id, enumerated in table order.
  ConfigCache<int32_t, BattleConfigData> mConfigs;
};

class BattleSceneConfigData {
 public:
  BattleMapIdType mapType = BattleMapIdType::None;
  std::string background;
};

class BattleSceneConfig : public BaseProtoData {
 public:
  const BattleSceneConfigData* getBattleSceneData(BattleMapIdType type);
  static BattleSceneConfigData transitionClass(const config::battle_scene_config& row);

 private:
  std::unordered_map<int32_t, BattleSceneConfigData> mConfigs;
};

class BattleBezierConfig : public BaseProtoData {
 public:
  const config::battle_bezier_config* getBattleBezier(int battleId);

 private:
  std::unordered_map<int32_t, config::battle_bezier_config> mConfigs;
};

class AreaConfigData {
 public:
  int32_t areaId = 0;
  int32_t level = 0;
  BattleType areaType = BattleType::Normal;
  std::string areaName;
  std::string spriteName;
  std::string areaBG;
  std::optional<std::string> MapIcon;  // only for areas of kind Normal
  engine::Vector2 MapPosition;
};

class AreaConfig : public BaseProtoData {
 public:
  AreaConfig();
  const AreaConfigData* getAreaConfigData(int areaId) const { return mConfigs.find(areaId); }
  std::vector<const AreaConfigData*> getAreaConfigDatas(BattleType type) const;
  std::unordered_map<int32_t, const AreaConfigData*> GetAreaDataDict(BattleType type) const;
  // "3,4" gives (3, 4); anything but two parts, or parts that are not
  // integers, gives (0, 0).
  static engine::Vector2 GetVector2Value(const std::string* str);
  static AreaConfigData transitionClass(const config::area_config& row);

 private:
  ConfigCache<int32_t, AreaConfigData> mConfigs;
};
