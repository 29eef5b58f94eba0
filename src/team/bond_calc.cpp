/*
 * Builds a hero's bond records by matching config tables with the server's join lists. The active
 * ids are collected first, split by bond kind, and go into HeroBondDetails, which walks the bonds
 * of the hero's series and fills a record for each id. MemberValid then judges a member card from
 * such a record and the series standing in the teams. No result is kept between calls.
 */
#include "team/bond_calc.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/equip.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "hero/hero_common.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"

namespace BondCalc {

namespace {

bool Has(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A template because one caller passes a vector and the other a protobuf repeated field.
template <class Joins>
ActiveBonds ActiveOf(const Joins& joins) {
  ActiveBonds out;
  for (const module_hero::PBJoin& join : joins) {
    if (join.join_id_size() == 0) continue;
    (join.join_type() == module_hero::E_HERO_JOIN ? out.heroBonds : out.equipBonds).push_back(join.join_series_id());
  }
  return out;
}

JoinDetailData HeroBond(int32_t id, const std::vector<int32_t>& active) {
  JoinDetailData data;
  auto* table = ProtoManager::Instance().getProto<HeroJoinSeriesConfig>();
  const config::hero_join_series_config* row = table ? table->GetHeroJoinSeriesData(id) : nullptr;
  // The early return leaves IsHeros false too, so MemberValid answers false for such a record
  // without looking at the teams.
  if (!row || !row->has_joinseriesid()) return data;
  data.IsHeros = true;
  data.IsActive = Has(active, row->joinseriesid());
  data.mTitle = row->joinname();
  data.mDes = row->totaldesc();
  data.mHeroOrItems = FirstHeroIds({row->heroseriesids().begin(), row->heroseriesids().end()});
  return data;
}

JoinDetailData EquipBond(int32_t id, const std::vector<int32_t>& active) {
  JoinDetailData data;
  auto* table = ProtoManager::Instance().getProto<EquipJoinConfig>();
  const config::equip_join_config* row = table ? table->getEquipJoinConfigData(id) : nullptr;
  if (!row) return data;
  data.IsActive = Has(active, row->equipjoinid());
  data.mTitle = row->name();
  data.mDes = row->joindesc();
  data.mHeroOrItems = {row->equipreq()};
  return data;
}

// A record has no flag for a missing row, so it is read off the content. An equipment bond with a
// row always counts as known, since its item list then holds one entry.
bool Known(const JoinDetailData& data) { return !data.mTitle.empty() || !data.mDes.empty() || !data.mHeroOrItems.empty(); }

}  // namespace

ActiveBonds ActiveIds(const std::vector<module_hero::PBJoin>& joins) { return ActiveOf(joins); }
ActiveBonds ActiveIds(const module_hero::PBJoinList& joins) { return ActiveOf(joins.join_list()); }

ActiveBonds ActiveJoinIds(int32_t heroPos) {
  for (const HeroTeamJoinData& data : HeroJoinCalc::GetHeroTeamJoinDatas())
    if (data.heroPos == heroPos) return ActiveIds(data.joinList);
  return {};
}

std::vector<int32_t> FirstHeroIds(const std::vector<int32_t>& seriesIds) {
  std::vector<int32_t> out;
  auto* table = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  if (!table) return out;
  // Series that give no hero are skipped, so indexes need not match the input: if the second of
  // three ids has no row, two heroes come back.
  for (int32_t id : seriesIds) {
    const HeroSeriesConfigData* series = table->getHeroSeriesConfigData(id);
    if (series && !series->heroIds.empty()) out.push_back(series->heroIds.front());
  }
  return out;
}

std::optional<std::vector<JoinDetailData>> HeroBondDetails(int32_t heroId, const ActiveBonds& active,
                                                           bool keepUnknownBonds) {
  const HeroConfigData* row = hero::HeroRow(heroId);
  auto* table = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  const HeroSeriesConfigData* series = row && table ? table->getHeroSeriesConfigData(row->seriesId) : nullptr;
  if (!series) return std::nullopt;
  std::vector<JoinDetailData> out;
  auto add = [&](JoinDetailData data) {
    // For a series listing bonds 9210099 (no row) and 2, true gives two records, the first one
    // empty, and false gives bond 2 alone.
    if (keepUnknownBonds || Known(data)) out.push_back(std::move(data));
  };
  for (int32_t id : series->heroJoins) add(HeroBond(id, active.heroBonds));
  for (int32_t id : series->equipJoins) add(EquipBond(id, active.equipBonds));
  return out;
}

bool MemberValid(const JoinDetailData& data, int32_t id, const std::vector<int32_t>& teamSeries,
                 const std::vector<int32_t>& supportSeries) {
  if (!data.IsHeros) return data.IsActive;
  if (data.IsActive) return true;
  const HeroConfigData* row = hero::HeroRow(id);
  if (!row) return false;
  return Has(teamSeries, row->seriesId) || Has(supportSeries, row->seriesId);
}

bool MemberValid(const JoinDetailData& data, int32_t id) {
  const PlayerData& player = PlayerData::Instance();
  // Stands in for a team the player data does not hold, so no series matches there.
  static const std::vector<int32_t> kNone;
  return MemberValid(data, id, player.heroTeam ? player.heroTeam->TeamSeriesIds() : kNone,
                     player.heroSupportTeam ? player.heroSupportTeam->SupportSeriesIDs() : kNone);
}

}  // namespace BondCalc
