#pragma once
// The heroes' static data: definitions, series, art, experience thresholds
// and souls (hero fragments).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config_rows/hero_config.pb.h"
#include "config_rows/hero_exp_config.pb.h"
#include "config_rows/hero_res_config.pb.h"
#include "config_rows/hero_series_config.pb.h"
#include "config_rows/soul_config.pb.h"
#include "engine/math.h"

class HeroConfigData {
 public:
  int32_t heroId = 0;
  int32_t atkType = 0;
  int32_t seriesId = 0;
  int32_t resId = 0;
  int32_t color = 0;
  int32_t maxLevel = 0;
  int32_t atk = 0;
  int32_t wuliDef = 0;
  int32_t fashuDef = 0;
  int32_t hp = 0;
  int32_t power = 0;
  int32_t aptitude = 0;
  int32_t talentId = 0;
  int32_t evolution = 0;
  int32_t orientationId = 0;
  int32_t soulValue = 0;
  int32_t nextHeroId = 0;
  int32_t evoLevel = 0;
  std::vector<int32_t> heroSounds;
  std::string heroName;
  std::string heroTalk;
  int32_t gender = 0;
  std::vector<int32_t> skillIds;
  int32_t SoulID = 0;
  int32_t SoulNum = 0;
  int32_t Silver = 0;
};

class HeroConfig : public BaseProtoData {
 public:
  // Null for a negative id or an id without a row. The record of the row read
  // for `heroId` is kept under the row's own hero id; when another key's row
  // holds that id already, the first entry stays and the new record is the
  // answer all the same (not cached: the next call reads the row again). An id without a row
  // is read once.
  const HeroConfigData* getHeroConfigData(int heroId);
  // One entry per hero id of the series (null where a hero has no row); none
  // when the series has no row.
  std::optional<std::vector<const HeroConfigData*>> getHerosDataBySeriesId(int seriesId);
  static HeroConfigData transitionClass(const config::hero_config& row);

 private:
  std::unordered_map<int32_t, HeroConfigData> mConfigs;
  // Those uncached answers, by the key asked for, so that the pointers handed
  // out stay valid; never looked up.
  std::unordered_map<int32_t, HeroConfigData> mUnkept;
  // Ids read without a row: asked again (a fight asks for its NPC cards' ids), nothing is read.
  std::unordered_set<int32_t> mMissing;
};

class HeroSeriesConfigData {
 public:
  int32_t seriesId = 0;
  std::string seriesName;
  std::string heroIntro;
  std::vector<int32_t> heroJoins;
  std::vector<int32_t> equipJoins;
  std::vector<int32_t> heroIds;
  int32_t DieSound = 0;
};

class HeroSeriesConfig : public BaseProtoData {
 public:
  HeroSeriesConfig();
  const HeroSeriesConfigData* getHeroSeriesConfigData(int seriesId);
  // The series' hero ids, or null when the series has no row.
  const std::vector<int32_t>* getHeroIdsBySeriesId(int seriesId);
  // The raw row (logged when missing).
  const config::hero_series_config* GetHeroJoinSeriesDataNew(int seriesId) const;

 private:
  std::unordered_map<int32_t, HeroSeriesConfigData> mConfigs;
  std::unordered_map<int32_t, config::hero_series_config> mConfigsNew;
};

class HeroResConfigData {
 public:
  int32_t resId = 0;
  int32_t DieSound = 0;
  std::string imageName;
  std::string iconName;
  std::string battleImage;
  std::string effectName;
  std::string backImage;
  engine::Rect rectBig;
  engine::Rect rectSmall;
  engine::Vector2 vector2Free;
};

class HeroResConfig : public BaseProtoData {
 public:
  static constexpr int kFallbackResId = 10001;

  // The art of a res id; an id without a row answers with the art of 10001
  // (logged once, then cached under the id). Null when 10001 is missing too.
  const HeroResConfigData* getHeroResConfigData(int resId);
  // The normal row, or while the store reviews the build the special one.
  static std::unique_ptr<config::hero_res_config> ReadHeroResConfig(int resId);
  static HeroResConfigData transitionClass(const config::hero_res_config& row);

 private:
  std::unordered_map<int32_t, HeroResConfigData> mConfigs;
};

class HeroExpConfigData {
 public:
  int32_t nextLevel = 0;
  int32_t exp = 0;
  int32_t roleExp = 0;
};

class HeroExpConfig : public BaseProtoData {
 public:
  const HeroExpConfigData* getExpConfigData(int nextLevel);
  static HeroExpConfigData transitionClass(const config::hero_exp_config& row);

 private:
  std::unordered_map<int32_t, HeroExpConfigData> mConfigs;
};

class SoulConfigData {
 public:
  int32_t SoulId = 0;
  int32_t HeroId = 0;
  int32_t TongQian = 0;
  int32_t Count = 0;
};

class SoulConfig : public BaseProtoData {
 public:
  SoulConfig();
  const SoulConfigData* getSoulConfigDataBySoulId(int soulId) const { return mConfigs2.find(soulId); }
  // A new list, in table order.
  std::vector<SoulConfigData> getAllSoulConfigData() const;
  static SoulConfigData transitionClass(const config::soul_config& row);

 private:
  ConfigCache<int32_t, SoulConfigData> mConfigs2;
};
