/*
 * Holds the lookups around hero joins, talents, orientations and faces. Joins and faces are loaded
 * whole in their constructors, while the other three wrappers fetch a row when it is first asked
 * for and cache it. HeroJoinConfig keeps its joins in one map and a second index by series that
 * points into the first, so both must stay in step.
 */
#include "config/tables/hero_bond.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/hero_face_config.pb.h"
#include "config_rows/hero_join_config.pb.h"
#include "config_rows/talent_config.pb.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(HeroTalentConfig, 27);
REGISTER_CONFIG_WRAPPER(HeroJoinSeriesConfig, 29);
REGISTER_CONFIG_WRAPPER(HeroOrientationConfig, 31);
REGISTER_CONFIG_WRAPPER_APART(HeroJoinConfig, 59);
REGISTER_CONFIG_WRAPPER_APART(HeroFaceConfig, 116);

using wrapper_support::ReadRow;
using wrapper_support::ReadWholeTable;

const config::hero_join_series_config* HeroJoinSeriesConfig::GetHeroJoinSeriesData(int id) {
  auto it = mConfigs.find(id);
  if (it != mConfigs.end()) return &it->second;
  auto row = ReadRow<config::hero_join_series_config>(ConfigFile::hero_join_series_config, id);
  if (!row) {
    engine::Debug::LogError("Can not find the hero_join_series_config : " + std::to_string(id));
    // A default row stands in for the missing one and is cached under the id. Callers therefore
    // get a pointer rather than null, and the error is logged on the first request alone.
    row = std::make_unique<config::hero_join_series_config>();
  }
  return &mConfigs.emplace(id, std::move(*row)).first->second;
}

HeroJoinConfig::HeroJoinConfig() {
  for (const auto& row : ReadWholeTable<config::hero_join_config>(ConfigFile::hero_join_config)) {
    // The join id is the key; the three values after it build the entry, series id first. Given
    // join 10 under series 1 and again under series 2, the second is dropped and does not create a
    // list for series 2.
    auto [entry, added] =
        mConfigs.try_emplace(row.herojoinid(), row.herojoinseriesid(), row.herojoinid(), row.herojoindesc());
    // A repeated join id keeps its first entry, listed once.
    if (added) mConfigsDict[row.herojoinseriesid()].push_back(&entry->second);
  }
}

// A list exists only once a join has been added to it, so a non-null result has at least one
// entry. Its pointers lead into mConfigs, whose entries must therefore stay in place.
const std::vector<const HeroJoinData*>* HeroJoinConfig::GetHeroJoinDataList(int heroJoinSeriesId) const {
  auto it = mConfigsDict.find(heroJoinSeriesId);
  if (it != mConfigsDict.end()) return &it->second;
  engine::Debug::LogError("HeroJoinConfig do not contain series id : " + std::to_string(heroJoinSeriesId));
  return nullptr;
}

// Each miss is logged, and a repeated request for the same absent id logs again.
const HeroJoinData* HeroJoinConfig::GetHeroJoinData(int heroJoinId) const {
  auto it = mConfigs.find(heroJoinId);
  if (it != mConfigs.end()) return &it->second;
  engine::Debug::LogError("HeroJoinConfig don't contain join id : " + std::to_string(heroJoinId));
  return nullptr;
}

const HeroTalentConfigData* HeroTalentConfig::getHeroTalentData(int talentId) {
  return wrapper_support::ReadCached<config::talent_config>(
      mConfigs, ConfigFile::talent_config, talentId,
      [](const config::talent_config& row) {
        return HeroTalentConfigData{row.talentid(), row.talentname(), row.desc()};
      },
      [](const config::talent_config& row) { return row.talentid(); });
}

const HeroOrientationConfigData* HeroOrientationConfig::getHeroOrientationConfigData(int orientationId) {
  return wrapper_support::ReadCached<config::hero_orientation_config>(mConfigs, ConfigFile::hero_orientation_config,
                                                                      orientationId, &transitionClass);
}

HeroOrientationConfigData HeroOrientationConfig::transitionClass(const config::hero_orientation_config& row) {
  // Filled by position, so the order must follow the fields of HeroOrientationConfigData.
  return {row.orientationid(), row.oritationname(), row.orientationicon(), row.orientationdetail()};
}

// Keeps just the face id of each row, in the order read and with repeats included.
HeroFaceConfig::HeroFaceConfig() {
  for (const auto& row : ReadWholeTable<config::hero_face_config>(ConfigFile::hero_face_config))
    mFaceIds.push_back(row.faceid());
}
