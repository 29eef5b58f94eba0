#include "hero/hero_join_calc.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "hero/hero_common.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"

namespace {

const HeroSeriesConfigData* SeriesRow(int seriesId) {
  auto* table = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  return table ? table->getHeroSeriesConfigData(seriesId) : nullptr;
}

const HeroConfigData* RowOfHeroAt(int packPos) {
  const module_hero::PBHero* hero = PlayerData::Instance().getHeroPkgInfoAt(packPos);
  return hero ? hero::HeroRow(hero->base_info().hero_id()) : nullptr;
}

// The server's record of that bond at a team position, when it sent one.
const module_hero::PBJoin* Reported(const module_hero::PBJoinList* list, int id, bool heroBond) {
  if (!list) return nullptr;
  for (const module_hero::PBJoin& join : list->join_list())
    if (join.join_series_id() == id && (join.join_type() == module_hero::E_HERO_JOIN) == heroBond) return &join;
  return nullptr;
}

module_hero::PBJoin JoinOf(const module_hero::PBJoinList* list, int id, bool heroBond) {
  if (const module_hero::PBJoin* join = Reported(list, id, heroBond)) return *join;
  module_hero::PBJoin join;
  join.set_join_series_id(id);
  join.set_join_type(heroBond ? module_hero::E_HERO_JOIN : module_hero::E_EQUIP_JOIN);
  return join;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::vector<HeroTeamJoinData> HeroJoinCalc::GetHeroTeamJoinDatas() {
  std::vector<HeroTeamJoinData> out;
  const PlayerData& player = PlayerData::Instance();
  if (!player.heroTeam) return out;
  for (int i = 0; i < HeroTeam::team_heros; ++i) {
    const int pos = player.heroTeam->getHeroPosAtTeamIndex(i);
    if (pos < 1) continue;
    const module_hero::PBHero* hero = player.getHeroPkgInfoAt(pos);
    if (!hero) continue;
    HeroTeamJoinData data;
    data.heroPos = pos;
    data.heroId = hero->base_info().hero_id();
    const HeroConfigData* row = hero::HeroRow(data.heroId);
    const HeroSeriesConfigData* series = row ? SeriesRow(row->seriesId) : nullptr;
    if (series) {
      const module_hero::PBJoinList* reported = player.heroTeam->getJoinListAtTeamIndex(i);
      for (int id : series->heroJoins) data.joinList.push_back(JoinOf(reported, id, true));
      for (int id : series->equipJoins) data.joinList.push_back(JoinOf(reported, id, false));
    }
    out.push_back(std::move(data));
  }
  return out;
}

std::vector<HeroJoinAdviceData> HeroJoinCalc::GetHeroJoinAdviceDatas() {
  std::vector<HeroJoinAdviceData> out;
  PlayerData& player = PlayerData::Instance();
  if (!player.heroTeam) return out;
  auto* bonds = ProtoManager::Instance().getProto<HeroJoinSeriesConfig>();
  if (!bonds) return out;
  std::vector<int> teamSeries;
  std::vector<std::pair<int, int>> teamHeroes;  // (hero id, series)
  for (int pos : player.heroTeam->GetTeamHeroList()) {
    const HeroConfigData* row = RowOfHeroAt(pos);
    if (!row) continue;
    teamSeries.push_back(row->seriesId);
    teamHeroes.emplace_back(row->heroId, row->seriesId);
  }
  std::vector<int> advisedSeries;
  for (const auto& [heroId, seriesId] : teamHeroes) {
    const HeroSeriesConfigData* series = SeriesRow(seriesId);
    if (!series) continue;
    for (int bondId : series->heroJoins) {
      for (int named : bonds->GetHeroJoinSeriesData(bondId)->heroseriesids()) {
        if (Contains(teamSeries, named)) continue;
        auto at = std::find(advisedSeries.begin(), advisedSeries.end(), named);
        if (at == advisedSeries.end()) {
          advisedSeries.push_back(named);
          out.emplace_back();
          at = advisedSeries.end() - 1;
        }
        HeroJoinAdviceData& entry = out[static_cast<size_t>(at - advisedSeries.begin())];
        if (!Contains(entry.heroIds, heroId)) entry.heroIds.push_back(heroId);
      }
    }
  }
  // Who stands for each advised series: an owned hero of it, else its first hero.
  std::vector<HeroJoinAdviceData> kept;
  for (size_t i = 0; i < advisedSeries.size(); ++i) {
    HeroJoinAdviceData& entry = out[i];
    const int seriesId = advisedSeries[i];
    int ownedPos = -1;
    for (const auto& [pos, hero] : player.heroPackage) {
      const HeroConfigData* row = hero ? hero::HeroRow(hero->base_info().hero_id()) : nullptr;
      if (!row || row->seriesId != seriesId) continue;
      // A support-team hero of the series is the one shown.
      if (ownedPos < 0 || (player.heroSupportTeam && player.heroSupportTeam->getTeamIndex(pos) >= 0)) ownedPos = pos;
    }
    if (ownedPos > 0) {
      entry.heroId = player.getHeroPkgInfoAt(ownedPos)->base_info().hero_id();
      const bool support = player.heroSupportTeam && player.heroSupportTeam->getTeamIndex(ownedPos) >= 0;
      entry.status = support ? HeroStatus::SupportTeam : HeroStatus::Idle;
    } else {
      const HeroSeriesConfigData* series = SeriesRow(seriesId);
      if (!series || series->heroIds.empty()) continue;
      entry.heroId = series->heroIds.front();
      entry.status = HeroStatus::NotGain;
    }
    kept.push_back(std::move(entry));
  }
  return kept;
}
