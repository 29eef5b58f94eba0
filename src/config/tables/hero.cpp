/*
 * Turns the hero tables into records that the wrappers own and hand out mostly by pointer. Heroes,
 * art and experience rows are read when first asked for, while series and souls are loaded whole
 * in their constructors. A series lookup links the two styles: HeroConfig takes the id list from
 * HeroSeriesConfig and resolves each id through its own cache. Handling of a missing row differs
 * by wrapper, from a silent null to a logged error or substitute art.
 */
#include "config/tables/hero.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/hero_res_review_art.pb.h"
#include "core/game_status.h"
#include "core/textutil/cs_format.h"
#include "engine/debug.h"

// The two wrappers registered with the APART form here are the ones whose constructors read a
// whole table.
REGISTER_CONFIG_WRAPPER_APART(SoulConfig, 21);
REGISTER_CONFIG_WRAPPER_APART(HeroSeriesConfig, 26);
REGISTER_CONFIG_WRAPPER(HeroResConfig, 28);
REGISTER_CONFIG_WRAPPER(HeroExpConfig, 36);
REGISTER_CONFIG_WRAPPER(HeroConfig, 58);

using wrapper_support::ReadRow;
using wrapper_support::ToVector;

const HeroConfigData* HeroConfig::getHeroConfigData(int heroId) {
  auto it = mConfigs.find(heroId);
  if (it != mConfigs.end()) return &it->second;
  // Ids known to be missing are answered here, before any read. The set is filled below, so a
  // repeated request for an absent hero costs just two hash lookups.
  if (heroId < 0 || mMissing.contains(heroId)) return nullptr;
  auto row = ReadRow<config::hero_config>(ConfigFile::hero_config, heroId);
  if (!row) {
    mMissing.insert(heroId);
    return nullptr;
  }
  HeroConfigData data = transitionClass(*row);
  // The key is the id inside the row, not the one asked for. If key 7 yields a row with hero id 5,
  // the record is stored under 5. A later request for 7 misses the cache, reads again, finds 5
  // taken and falls through to mUnkept under 7.
  if (!mConfigs.contains(data.heroId)) return &mConfigs.emplace(data.heroId, std::move(data)).first->second;
  engine::Debug::LogError("11111111111111    " + std::to_string(data.heroId));
  // Assigned in place: an earlier answer for this key stays valid (and equal).
  return &mUnkept.insert_or_assign(heroId, std::move(data)).first->second;
}

// Three outcomes need telling apart by the caller: nullopt when the series is unknown or its
// wrapper is unavailable, an empty list when the series names no heroes, and otherwise a list that
// may hold nulls.
std::optional<std::vector<const HeroConfigData*>> HeroConfig::getHerosDataBySeriesId(int seriesId) {
  HeroSeriesConfig* series = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  const std::vector<int32_t>* ids = series ? series->getHeroIdsBySeriesId(seriesId) : nullptr;
  if (!ids) return std::nullopt;
  std::vector<const HeroConfigData*> heroes;
  heroes.reserve(ids->size());
  // Nulls are kept so that positions match the series' id list: for ids 1 and 2 with no row for 2,
  // the result is a pointer followed by null. The id list belongs to the series wrapper, whose
  // cache this loop does not touch.
  for (int32_t id : *ids) heroes.push_back(getHeroConfigData(id));
  return heroes;
}

HeroConfigData HeroConfig::transitionClass(const config::hero_config& row) {
  HeroConfigData d;
  d.heroId = row.heroid();
  d.atkType = row.atktype();
  d.seriesId = row.seriesid();
  d.resId = row.resid();
  d.color = row.color();
  d.maxLevel = row.maxlevel();
  d.atk = row.atk();
  d.wuliDef = row.wulidef();
  d.fashuDef = row.fashudef();
  d.hp = row.hp();
  d.power = row.power();
  d.aptitude = row.aptitude();
  d.talentId = row.talentid();
  d.evolution = row.evolution();
  d.orientationId = row.orientationid();
  d.soulValue = row.soulvalue();
  d.nextHeroId = row.nextheroid();
  d.evoLevel = row.evolevel();
  // Copied into a vector, since the row is freed once the lookup returns while the record lives on
  // in the cache.
  d.heroSounds = ToVector(row.sound());
  d.heroName = row.heroname();
  d.heroTalk = row.herotalk();
  d.gender = row.sex();
  d.skillIds = ToVector(row.skillids());
  d.SoulID = row.soulid();
  d.SoulNum = row.soulnum();
  d.Silver = row.silver();
  return d;
}

HeroSeriesConfig::HeroSeriesConfig() {
  // The first row of a repeated series id wins. The key is fetched by value before the row is
  // moved into the map.
  for (auto& row : wrapper_support::ReadWholeTable<config::hero_series_config>(ConfigFile::hero_series_config))
    mConfigsNew.try_emplace(row.heroseriesid(), std::move(row));
}

// Converts a series on its first request from the raw rows in mConfigsNew and keeps the result in
// mConfigs. No table is read here, and an unknown series gives null without a log.
const HeroSeriesConfigData* HeroSeriesConfig::getHeroSeriesConfigData(int seriesId) {
  auto it = mConfigs.find(seriesId);
  if (it != mConfigs.end()) return &it->second;
  auto row = mConfigsNew.find(seriesId);
  if (row == mConfigsNew.end()) return nullptr;
  HeroSeriesConfigData d;
  d.seriesId = row->second.heroseriesid();
  d.seriesName = row->second.name();
  d.heroIntro = row->second.herointro();
  d.heroJoins = ToVector(row->second.herojoins());
  d.equipJoins = ToVector(row->second.equipjoins());
  d.heroIds = ToVector(row->second.heroids());
  d.DieSound = row->second.diesound();
  return &mConfigs.emplace(seriesId, std::move(d)).first->second;
}

const std::vector<int32_t>* HeroSeriesConfig::getHeroIdsBySeriesId(int seriesId) {
  const HeroSeriesConfigData* data = getHeroSeriesConfigData(seriesId);
  // Points into the cached series record, so the list must not be freed or held beyond the life of
  // this wrapper.
  return data ? &data->heroIds : nullptr;
}

// Returns the loaded row itself without converting it or touching mConfigs, which lets the method
// be const.
const config::hero_series_config* HeroSeriesConfig::GetHeroJoinSeriesDataNew(int seriesId) const {
  auto it = mConfigsNew.find(seriesId);
  if (it != mConfigsNew.end()) return &it->second;
  engine::Debug::LogError("HeroSeriesConfig, can not find the series id : " + std::to_string(seriesId));
  return nullptr;
}

const HeroResConfigData* HeroResConfig::getHeroResConfigData(int resId) {
  auto it = mConfigs.find(resId);
  if (it != mConfigs.end()) return &it->second;
  auto row = ReadHeroResConfig(resId);
  if (!row) {
    engine::Debug::LogError(
        textutil::Format("Can not find the res : {0}, repleaced the res by id : 10001", {resId}));
    // If this read fails as well, nothing is cached, so the next request for the same id tries
    // both reads and logs again.
    row = ReadHeroResConfig(kFallbackResId);
    if (!row) return nullptr;
  }
  // Stored under the id asked for, even when the row is the fallback. The record's resId is copied
  // from the row, so for a substitute it does not tell which id was requested.
  return &mConfigs.emplace(resId, transitionClass(*row)).first->second;
}

// The flag is consulted at each read, not at each lookup: a record already in mConfigs keeps the
// art of the table it came from. The special row is copied into the normal row type so that
// transitionClass has one input type to handle.
std::unique_ptr<config::hero_res_config> HeroResConfig::ReadHeroResConfig(int resId) {
  if (!GameStatus::IsAppStoreShielding) return ReadRow<config::hero_res_config>(ConfigFile::hero_res_config, resId);
  auto special = ReadRow<config::hero_res_config_special>(ConfigFile::hero_res_config_special, resId);
  if (!special) return nullptr;
  auto row = std::make_unique<config::hero_res_config>();
  row->set_resid(special->resid());
  row->set_imgname(special->imgname());
  row->set_battleimg(special->battleimg());
  row->set_effect(special->effect());
  row->set_backimg(special->backimg());
  // Calling a mutable accessor would create the sub-message, so the presence check keeps an absent
  // rectangle or point absent in the copy.
  if (special->has_rectbig()) row->mutable_rectbig()->CopyFrom(special->rectbig());
  if (special->has_rectsmall()) row->mutable_rectsmall()->CopyFrom(special->rectsmall());
  if (special->has_gravitycenter()) row->mutable_gravitycenter()->CopyFrom(special->gravitycenter());
  row->set_diesound(special->diesound());
  return row;
}

HeroResConfigData HeroResConfig::transitionClass(const config::hero_res_config& row) {
  HeroResConfigData d;
  d.resId = row.resid();
  d.DieSound = row.diesound();
  // The row holds bare names and the folder is added here. An image name of "a1" gives
  // "textures/heros/a1" and, for the icon, "textures/icons/hero/a1".
  d.imageName = "textures/heros/" + row.imgname();
  d.iconName = "textures/icons/hero/" + row.imgname();
  d.battleImage = "textures/heros/" + row.battleimg();
  d.effectName = "effects/card_show/" + row.effect();
  d.backImage = "textures/heros/" + row.backimg();
  // An absent rectangle or point reads as zero.
  d.rectBig = wrapper_support::ToRect(row.rectbig());
  d.rectSmall = wrapper_support::ToRect(row.rectsmall());
  d.vector2Free = wrapper_support::ToVector2(row.gravitycenter());
  return d;
}

const HeroExpConfigData* HeroExpConfig::getExpConfigData(int nextLevel) {
  return wrapper_support::ReadCached<config::hero_exp_config>(
      mConfigs, ConfigFile::hero_exp_config, nextLevel, &transitionClass,
      [](const config::hero_exp_config& row) { return row.nextlevel(); });
}

HeroExpConfigData HeroExpConfig::transitionClass(const config::hero_exp_config& row) {
  return {row.nextlevel(), row.exp(), row.roleexp()};
}

SoulConfig::SoulConfig() {
  for (const auto& row : wrapper_support::ReadWholeTable<config::soul_config>(ConfigFile::soul_config))
    mConfigs2.emplace(row.soulid(), transitionClass(row));
}

std::vector<SoulConfigData> SoulConfig::getAllSoulConfigData() const {
  // The caller gets copies, so changing the list leaves the cached souls as they are.
  return wrapper_support::SelectCopies(mConfigs2);
}

SoulConfigData SoulConfig::transitionClass(const config::soul_config& row) {
  // Four ints matched by position; the last one, Count, comes from the row's combine count.
  return {row.soulid(), row.heroid(), row.tongqian(), row.combinecount()};
}
