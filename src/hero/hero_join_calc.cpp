/*
 * Joins the server's bond records with the config tables and the player's hero lists.
 * GetHeroTeamJoinDatas walks the team positions, indexes the records of each through
 * FormatJoinData and lays them over the bonds that config gives the hero's series. The three
 * dictionary builders reduce the team, the pack and the support team to maps from series to hero,
 * and GetHeroJoinAdviceDatas combines them to find the series the team lacks and who could fill
 * them. Nothing is kept between calls: the player state and the tables are read anew.
 */
#include "hero/hero_join_calc.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "engine/debug.h"
#include "hero/hero_common.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"

namespace {

HeroSeriesConfig* SeriesTable() { return ProtoManager::Instance().getProto<HeroSeriesConfig>(); }

// Null when the pack has no hero at the position, and a null from HeroRow passes through as well,
// so callers need a single test before they use the row.
const HeroConfigData* RowOfHeroAt(int packPos) {
  const module_hero::PBHero* hero = PlayerData::Instance().getHeroPkgInfoAt(packPos);
  return hero ? hero::HeroRow(hero->base_info().hero_id()) : nullptr;
}

// Leaves the join ids empty, which is what marks the bond as not active.
module_hero::PBJoin Inactive(int id, module_hero::E_JOIN_TYPE type) {
  module_hero::PBJoin join;
  join.set_join_series_id(id);
  join.set_join_type(type);
  return join;
}

}  // namespace

std::optional<HeroJoinCalc::JoinMap> HeroJoinCalc::FormatJoinData(const module_hero::PBJoinList* joinList) {
  if (!joinList) {
    engine::Debug::LogError("Team member PBJoinList is null.");
    return std::nullopt;
  }
  // An empty list gives the same result as a missing one but is not logged.
  if (joinList->join_list_size() == 0) return std::nullopt;
  JoinMap out;
  for (const module_hero::PBJoin& join : joinList->join_list()) {
    // The kind is part of the key: hero bond 5 and equipment bond 5 become {true, 5} and {false,
    // 5} and both stay. A second hero bond 5 is refused by emplace.
    if (!out.emplace(KeyOf(join.join_series_id(), join.join_type() == module_hero::E_HERO_JOIN), join).second)
      engine::Debug::LogError("Team member PBJoin.join_series_id error.");
  }
  return out;
}

std::vector<HeroTeamJoinData> HeroJoinCalc::GetHeroTeamJoinDatas() {
  std::vector<HeroTeamJoinData> out;
  const PlayerData& player = PlayerData::Instance();
  if (!player.heroTeam) return out;
  HeroSeriesConfig* seriesTable = SeriesTable();
  for (int i = 0; i < HeroTeam::team_heros; ++i) {
    const int pos = player.heroTeam->getHeroPosAtTeamIndex(i);
    // Pack positions count from 1, so anything lower is an empty team slot.
    if (pos < 1) continue;
    const module_hero::PBHero* hero = player.getHeroPkgInfoAt(pos);
    if (!hero) continue;
    HeroTeamJoinData data(hero->pack_pos(), hero->base_info().hero_id());
    // A null or empty list becomes an empty map here, so the hero still gets its bonds, all of
    // them inactive.
    const JoinMap reported = FormatJoinData(player.heroTeam->getJoinListAtTeamIndex(i)).value_or(JoinMap{});
    const HeroConfigData* row = hero::HeroRow(data.heroId);
    // Without a row or a series table the hero is still listed, with an empty joinList.
    const config::hero_series_config* series =
        row && seriesTable ? seriesTable->GetHeroJoinSeriesDataNew(row->seriesId) : nullptr;
    if (series) {
      for (int id : series->herojoins()) {
        // Config decides which bonds appear and in what order; a reported bond that the series
        // doesn't name is dropped.
        auto at = reported.find(KeyOf(id, true));
        data.joinList.push_back(at != reported.end() ? at->second : Inactive(id, module_hero::E_HERO_JOIN));
      }
      for (int id : series->equipjoins()) {
        auto at = reported.find(KeyOf(id, false));
        if (at == reported.end()) {
          data.joinList.push_back(Inactive(id, module_hero::E_EQUIP_JOIN));
          continue;
        }
        // The server lists an equipment bond only while the hero wears its item.
        module_hero::PBJoin join = at->second;
        // Works on a copy of the reported record: the bond's own id goes in after the ids already
        // there, so the list is never empty and the bond reads as active.
        join.add_join_id(id);
        data.joinList.push_back(std::move(join));
      }
    }
    out.push_back(std::move(data));
  }
  return out;
}

SeriesHeroMap HeroJoinCalc::GetTeamHerosDict() {
  SeriesHeroMap out;
  const PlayerData& player = PlayerData::Instance();
  if (!player.heroTeam) return out;
  for (int i = 0; i < HeroTeam::team_heros; ++i) {
    const int pos = player.heroTeam->getHeroPosAtTeamIndex(i);
    if (pos < 1) continue;
    const HeroConfigData* row = RowOfHeroAt(pos);
    if (!row) continue;
    // The role's hero stands for both role series (and for its own, should its row name another).
    if (pos == 1) {
      out.Set(kRoleSeriesA, row->heroId);
      out.Set(kRoleSeriesB, row->heroId);
    }
    out.Set(row->seriesId, row->heroId);
  }
  return out;
}

SeriesHeroMap HeroJoinCalc::GetPackHerosDict() {
  SeriesHeroMap out;
  for (const auto& [pos, hero] : PlayerData::Instance().heroPackage) {
    const HeroConfigData* row = hero ? hero::HeroRow(hero->base_info().hero_id()) : nullptr;
    if (row && !out.ContainsKey(row->seriesId)) out.Add(row->seriesId, row->heroId);
  }
  return out;
}

SeriesHeroMap HeroJoinCalc::GetSupportHerosDict() {
  SeriesHeroMap out;
  const PlayerData& player = PlayerData::Instance();
  if (!player.heroSupportTeam) return out;
  for (int i = 0; i < HeroSupportTeam::Support_heros; ++i) {
    const int pos = player.heroSupportTeam->getHeroPosAtSupportTeamIndex(i);
    if (pos < 1) continue;
    if (const HeroConfigData* row = RowOfHeroAt(pos)) out.Set(row->seriesId, row->heroId);
  }
  return out;
}

std::vector<HeroJoinAdviceData> HeroJoinCalc::GetHeroJoinAdviceDatas() {
  std::vector<HeroJoinAdviceData> out;
  HeroSeriesConfig* seriesTable = SeriesTable();
  auto* bonds = ProtoManager::Instance().getProto<HeroJoinSeriesConfig>();
  if (!seriesTable || !bonds) return out;
  const SeriesHeroMap team = GetTeamHerosDict();
  SeriesHeroMap missingAt;  // missing series -> its index in `needers`
  // The first missing series gets index 0, the next 1. Both containers grow in the same step, so
  // an index from missingAt is valid here.
  std::vector<std::vector<int32_t>> needers;
  for (const auto& [seriesId, heroId] : team) {
    // Quietly: the role's two series need no rows of their own.
    const HeroSeriesConfigData* series = seriesTable->getHeroSeriesConfigData(seriesId);
    if (!series) continue;
    for (int bondId : series->heroJoins) {
      for (int named : bonds->GetHeroJoinSeriesData(bondId)->heroseriesids()) {
        if (team.ContainsKey(named)) continue;
        if (!missingAt.ContainsKey(named)) {
          missingAt.Add(named, static_cast<int32_t>(needers.size()));
          needers.emplace_back();
        }
        // Taken only after emplace_back, which may move the inner lists and would leave an earlier
        // reference dangling.
        std::vector<int32_t>& list = needers[static_cast<size_t>(*missingAt.Find(named))];
        // The role's hero sits in the team map under several series, and two bonds of one hero may
        // name the same series.
        if (std::find(list.begin(), list.end(), heroId) == list.end()) list.push_back(heroId);
      }
    }
  }
  const SeriesHeroMap pack = GetPackHerosDict();
  const SeriesHeroMap support = GetSupportHerosDict();
  for (const auto& [seriesId, index] : missingAt) {
    HeroJoinAdviceData advice;
    if (const int32_t* owned = pack.Find(seriesId)) {
      advice.heroId = *owned;
      advice.status = support.ContainsKey(seriesId) ? HeroStatus::SupportTeam : HeroStatus::Idle;
    } else {
      const HeroSeriesConfigData* series = seriesTable->getHeroSeriesConfigData(seriesId);
      // The hero id is 0 when the series has no row or lists no heroes.
      advice.heroId = series && !series->heroIds.empty() ? series->heroIds.front() : 0;
      advice.status = HeroStatus::NotGain;
    }
    advice.heroIds = needers[static_cast<size_t>(index)];
    out.push_back(std::move(advice));
  }
  return out;
}
