#pragma once
// What hangs on a hero besides its own row: bonds, talent, orientation, and
// the faces a player may choose.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config_rows/hero_join_series_config.pb.h"
#include "config_rows/hero_orientation_config.pb.h"

class HeroJoinSeriesConfig : public BaseProtoData {
 public:
  // Never null: a bond series without a row is logged once and answered with
  // an empty row from then on.
  const config::hero_join_series_config* GetHeroJoinSeriesData(int id);

 private:
  std::unordered_map<int32_t, config::hero_join_series_config> mConfigs;
};

class HeroJoinData {
 public:
  HeroJoinData(int joinSeriesId, int joinId, std::string joinDesc)
      : JoinSeriesId(joinSeriesId), JoinId(joinId), JoinDesc(std::move(joinDesc)) {}
  int32_t JoinSeriesId = 0;
  int32_t JoinId = 0;
  std::string JoinDesc;
};

class HeroJoinConfig : public BaseProtoData {
 public:
  HeroJoinConfig();
  // The entries of a bond series in table order, or null (logged).
  const std::vector<const HeroJoinData*>* GetHeroJoinDataList(int heroJoinSeriesId) const;
  // One entry, or null (logged). No other entry stands in for a missing one.
  const HeroJoinData* GetHeroJoinData(int heroJoinId) const;

 private:
  std::unordered_map<int32_t, std::vector<const HeroJoinData*>> mConfigsDict;
  std::unordered_map<int32_t, HeroJoinData> mConfigs;
};

class HeroTalentConfigData {
 public:
  int32_t talentId = 0;
  std::string talentName;
  std::string desc;
};

class HeroTalentConfig : public BaseProtoData {
 public:
  const HeroTalentConfigData* getHeroTalentData(int talentId);

 private:
  std::unordered_map<int32_t, HeroTalentConfigData> mConfigs;
};

class HeroOrientationConfigData {
 public:
  int32_t orientationId = 0;
  std::string orientationName;
  std::string orientationIcon;  // a name without prefix
  std::string orientationDetail;
};

class HeroOrientationConfig : public BaseProtoData {
 public:
  const HeroOrientationConfigData* getHeroOrientationConfigData(int orientationId);
  static HeroOrientationConfigData transitionClass(const config::hero_orientation_config& row);

 private:
  std::unordered_map<int32_t, HeroOrientationConfigData> mConfigs;
};

class HeroFaceConfig : public BaseProtoData {
 public:
  HeroFaceConfig();
  const std::vector<int32_t>& getFaceIds() const { return mFaceIds; }

 private:
  std::vector<int32_t> mFaceIds;
};
