#pragma once
// The activity hall's pages, the spending activities' goals, the temple-fair
// squares and the gift-code exchange's error texts.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/active_code_error_config.pb.h"
#include "config_rows/award_config.pb.h"
#include "config_rows/award_consume_active_config.pb.h"
#include "config_rows/fair_award_config.pb.h"

// The page type of the hall.
enum class AwardType : int32_t {
  LevelUp = 1,
  GrowUp = 2,
  SignIn = 3,
  Exchange = 4,
  ChrismasTree = 5,
  List = 6,
  YXLantern = 7,
  FairTemple = 8,
  HalfSoul = 9,
  LuckyWheel = 10,
  Kitchen = 11,
  NewHand = 12,
  Month = 13,
  ChargeActive = 14,
  ZiJinBank = 15,
  PlunderAward = 16,
  RankActive = 17,
};

class AwardData {
 public:
  static constexpr const char* kBackgroundPrefix = "textures/backgrounds/";
  static constexpr const char* kMainTexturePrefix = "textures/award/";

  int AwardId = 0;
  int AwardSort = 0;
  ::AwardType AwardType{};
  std::string AwardName;
  std::string AwardIcon;
  std::string AwardDetail;
  std::string AwardRequirement;
  std::string AwardBackground;   // empty, or a path under textures/backgrounds/
  std::string AwardMainTexture;  // a number in plain decimal, or a path under textures/award/
  std::string AwardIconEffect;   // an effect prefab's path, or empty
};

class AwardConsumeActiveConfigData {
 public:
  std::string ConsumeDesc;
  std::string TaskConditions;
  std::string BtnLabelGo;
  std::string BtnLabelGet;
  std::string ExplainTitle;
  std::string ExplainContent;
  int AwardId = 0;
  int GoalType = 0;
};

class FairAwardData {
 public:
  int GridType = 0;
  int PropsType = 0;
  int PropsId = 0;
  int PropsNum = 0;
  int resId = 0;
  int effectTarget = 0;
  std::string IconName;
  std::string ItemDes;
  std::string ItemTitle;
  std::string talkDes;
};

class ActiveCodeData {
 public:
  int code = 0;
  std::string notify;
};

class AwardConfig : public BaseProtoData {
 public:
  // Reads the whole table.
  AwardConfig();

  // The page of an activity id, or null.
  const AwardData* getAwardData(int awardType);
  bool CheckIsAward(int activeId) const;
  // The page template of a page type; empty for an unknown type.
  static std::string getAwardTemplateName(AwardType awardType);

  static AwardData Convert(const config::award_config& row);

 private:
  ConfigCache<int, AwardData> mConfigs;
  std::vector<int> mAwardIds;
};

class AwardConsumeActiveConfig : public BaseProtoData {
 public:
  // Reads the whole table.
  AwardConsumeActiveConfig();

  // The first goal in table order of that activity (and goal type), or null.
  const AwardConsumeActiveConfigData* getAwardData(int awardId) const;
  const AwardConsumeActiveConfigData* getAwardData(int awardId, int goalType) const;
  const std::vector<AwardConsumeActiveConfigData>& getAllAwardData() const { return mConfigs; }

 private:
  std::vector<AwardConsumeActiveConfigData> mConfigs;  // by position in the table
};

class FairAwardConfigs : public BaseProtoData {
 public:
  // The square type, or null (not cached).
  const FairAwardData* getAwardData(int awardType);

 private:
  std::unordered_map<int, FairAwardData> mConfigs;
};

class ActiveCodeErrorConfig : public BaseProtoData {
 public:
  // The text of an exchange error code, or null (not cached).
  const ActiveCodeData* getErrorNotifyData(int error);
  // The same text, or empty.
  std::string getErrorNotify(int error);

 private:
  std::unordered_map<int, ActiveCodeData> mConfigs;
};
