/*
 * Declares plain row structs for the battle activity screens and the wrappers that own them. Four
 * wrappers declare a constructor and offer const access to what it leaves behind;
 * ActiveBattleListConfig instead looks an activity up when asked, so its lookup is not const.
 * Single lookups hand out pointers into the wrapper's own storage, while the award lists are
 * returned by value.
 */
#pragma once
// Battle activities: their pages, the three battles of each, the cool-platform
// battles and the award lists of two activities' award popups.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/active_battle_config.pb.h"
#include "config_rows/active_battle_list_config.pb.h"
#include "config_rows/active_challenge_award_description_config.pb.h"
#include "config_rows/active_coolpltaform_battle_config.pb.h"
#include "config_rows/qlt_award_description_config.pb.h"

// Battle activities with a screen template of their own; other activity ids
// pass through unchanged.
enum class ActiveType : int32_t {
  NeiWuFu = 3,
  Kitchen = 4,
  WhereGo = 24,
  CoolPlatform = 31,
  ChallengeMoge = 32,
  JingHongWu = 33,
};

// None is 0 so that a row leaving the column out, which protobuf reads as 0, means no
// recommendation.
enum class ReconmendType : int32_t { None = 0, Power = 1, Level = 2 };

class ActiveBattleData {
 public:
  // The prefix is added even when the row names no texture, so such a field holds
  // "textures/active/" alone and testing it for empty does not reveal a missing texture.
  static constexpr const char* kPanelPrefix = "textures/active/";
  static constexpr const char* kBackgroundPrefix = "textures/backgrounds/";

  ::ActiveType ActiveType{};
  int ActiveBattleId = 0;
  int ActiveMaxNum = 0;
  int ActiveSort = 0;
  int AudioKey = 0;  // 0: no voice
  std::string AwardDesc;
  std::string ActiveBattlePanelTex;
  std::string ActiveBattleName;
  std::string ActiveBattleDetail;
  std::string ActiveBattleNameIcon;
  std::string ActiveBattleBg;
  std::string OpenTimeDetail;  // shown as it stands
};

class ActiveBattleListData {
 public:
  class Battle {
   public:
    // Has to be spelled out: the constructor below suppresses the implicit one, and battle1 to
    // battle3 are default-constructed.
    Battle() = default;
    // The type comes before the value here, the reverse of the field order, as in (301, Power,
    // 5000, "b1").
    Battle(int id, ReconmendType type, int value, std::string tex)
        : BattleId(id), BattleRecommend(value), BattleRecommendType(type), BattleTex(std::move(tex)) {}

    int BattleId = 0;
    int BattleRecommend = 0;
    ReconmendType BattleRecommendType = ReconmendType::None;
    std::string BattleTex;
  };

  int ActiveId = 0;
  Battle battle1;
  Battle battle2;
  Battle battle3;
  int ResId = 0;
};

class ActiveCoolpltaformBattleConfigData {
 public:
  int ActiveBattleId = 0;
  int BattleId = 0;
  int RoleResId = 0;
  std::string StartFightBtnTex;
  std::string TopTips;
};

class QltAwardDescriptionConfigData {
 public:
  // Text such as "1-5", which may repeat between rows, so it cannot serve as a key.
  std::string RoundNum;
  int award1 = 0;
  int award1Type = 0;
  int award1Count = 0;
  int award2 = 0;
  int award2Type = 0;
  int award2Count = 0;
};

class ActiveChallengeAwardDescriptionConfigData {
 public:
  std::string damage;
  int key = 0;
  int award1 = 0;
  int award1Type = 0;
  int award1Count = 0;
  int award2 = 0;
  int award2Type = 0;
  int award2Count = 0;
};

class ActiveBattleConfig : public BaseProtoData {
 public:
  // Reads the whole table.
  ActiveBattleConfig();

  const ActiveBattleData* getActiveBattleData(int activeId) const { return mConfigs.find(activeId); }
  bool CheckIsActive(int activeId) const;
  // Ids 31 and 32 share a template; an id with no template gives "".
  static std::string getActiveTemplateName(ActiveType activeType);
  std::vector<const ActiveBattleData*> getAllActiveBattleData() const;

 private:
  ConfigCache<int, ActiveBattleData> mConfigs;
  std::vector<int> mActiveIds;
};

class ActiveBattleListConfig : public BaseProtoData {
 public:
  // The battles of an activity, or null (not cached).
  const ActiveBattleListData* getActiveBattleData(int activeId);

 private:
  // Growing an unordered_map does not move its elements, so pointers handed out earlier survive
  // later insertions.
  std::unordered_map<int, ActiveBattleListData> mConfigs;
};

class ActiveCoolpltaformBattleConfig : public BaseProtoData {
 public:
  ActiveCoolpltaformBattleConfig();
  std::vector<ActiveCoolpltaformBattleConfigData> getAllAwardData() const;

 private:
  ConfigCache<int, ActiveCoolpltaformBattleConfigData> mConfigs;
};

class QltAwardDescriptionConfig : public BaseProtoData {
 public:
  QltAwardDescriptionConfig();
  // Copies the whole list on each call; changing the result leaves the table as it was.
  std::vector<QltAwardDescriptionConfigData> getAllAwardData() const { return mConfigs; }

 private:
  std::vector<QltAwardDescriptionConfigData> mConfigs;  // by position in the table
};

class ActiveChallengeAwardDescriptionConfig : public BaseProtoData {
 public:
  ActiveChallengeAwardDescriptionConfig();
  std::vector<ActiveChallengeAwardDescriptionConfigData> getAllAwardData() const { return mConfigs; }

 private:
  std::vector<ActiveChallengeAwardDescriptionConfigData> mConfigs;  // by position in the table
};
