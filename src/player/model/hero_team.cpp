/*
 * Turns team lists into fixed arrays that give the hero's package position for each place, -1
 * marking a free one, and finds the place of a hero by scanning them. HeroTeam keeps two separate
 * numberings, team position and square, and can be built from two kinds of list; HeroSupportTeam
 * keeps one. While loading, both collect the distinct series of their heroes from the player's
 * package, so heroes not yet in PlayerData at that moment add no series. canSupport works on the
 * player's current state instead.
 */
#include "player/model/hero_team.h"

#include <algorithm>
#include <string>

#include "config/tables/hero.h"
#include "config/tables/module_unlock.h"
#include "engine/debug.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/player_services.h"

namespace {

constexpr int kPositions = HeroTeam::team_heros;

bool InRange(int32_t index) { return index >= 0 && index < kPositions; }

// Keeps the order in which values first appear.
void AppendDistinct(std::vector<int32_t>& list, int32_t value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

void LogOutside(const char* what, int32_t value, int32_t packPos) {
  engine::Debug::LogError(std::string("hero team: ") + what + " " + std::to_string(value) +
                          " is outside 0..5; hero " + std::to_string(packPos) + " is not placed there");
}

// Gives an index outside the array the same answer as a free place, so callers need one test for
// both.
int32_t At(const std::array<int32_t, kPositions>& poses, int32_t index) { return InRange(index) ? poses[index] : -1; }

int32_t FirstIndexOf(const std::array<int32_t, kPositions>& poses, int32_t heroPos) {
  auto it = std::find(poses.begin(), poses.end(), heroPos);
  return it == poses.end() ? -1 : static_cast<int32_t>(it - poses.begin());
}

// Leaves out both -1 and 0, so the result can be shorter than the array and its indexes are not
// team positions: {31, -1, 0, 12, -1, -1} gives {31, 12}.
std::vector<int32_t> FilledPositions(const std::array<int32_t, kPositions>& poses) {
  std::vector<int32_t> out;
  for (int32_t pos : poses) {
    if (pos > 0) out.push_back(pos);
  }
  return out;
}

}  // namespace

// Goes from package position to hero, then from hero id to table row. A missing link at any step
// gives no value, and isInstance is asked before Instance() is used.
std::optional<int32_t> SeriesOfHeroAt(int32_t heroPos) {
  if (!PlayerData::isInstance()) return std::nullopt;
  const module_hero::PBHero* hero = PlayerData::Instance().getHeroPkgInfoAt(heroPos);
  if (!hero) return std::nullopt;
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  const HeroConfigData* row = heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
  if (!row) return std::nullopt;
  return row->seriesId;
}

HeroTeam::HeroTeam(const module_hero::PBHeroTeamList* team) {
  // Filled before the null check, so a null list leaves a team whose places are all free, not one
  // of zeros.
  mTeamHeroPoses.fill(-1);
  mSquareHeroPoses.fill(-1);
  if (!team) return;
  // Counts the entries of the list, including those whose positions turn out to lie outside the
  // range.
  mHeros = team->hero_team_size();
  for (const module_hero::PBHeroTeam& entry : team->hero_team()) {
    if (InRange(entry.team_pos())) {
      mTeamHeroPoses[entry.team_pos()] = entry.pack_pos();
      if (entry.has_join_list()) mJoinList[entry.team_pos()] = entry.join_list();
    } else {
      LogOutside("team position", entry.team_pos(), entry.pack_pos());
    }
    // Checked apart from the team position: an entry with team position 7 and square 2 is logged
    // for the first and still placed on square 2.
    if (InRange(entry.square_pos())) {
      mSquareHeroPoses[entry.square_pos()] = entry.pack_pos();
    } else {
      LogOutside("square", entry.square_pos(), entry.pack_pos());
    }
    // Runs whether or not the entry found a place.
    AddSeriesOf(entry.pack_pos());
  }
}

// Fills the same two arrays from hero_index and square_index, but sets neither the hero count nor
// the join lists.
HeroTeam::HeroTeam(const module_kungfuexam::PBKungfuSquareList* list) {
  mTeamHeroPoses.fill(-1);
  mSquareHeroPoses.fill(-1);
  if (!list) return;
  for (const module_kungfuexam::PBKungfuSquare& entry : list->square_list()) {
    if (InRange(entry.hero_index())) {
      mTeamHeroPoses[entry.hero_index()] = entry.pack_pos();
    } else {
      LogOutside("team position", entry.hero_index(), entry.pack_pos());
    }
    if (InRange(entry.square_index())) {
      mSquareHeroPoses[entry.square_index()] = entry.pack_pos();
    } else {
      LogOutside("square", entry.square_index(), entry.pack_pos());
    }
    AddSeriesOf(entry.pack_pos());
  }
}

void HeroTeam::AddSeriesOf(int32_t heroPos) {
  if (std::optional<int32_t> series = SeriesOfHeroAt(heroPos)) AppendDistinct(mTeamSeriesIds, *series);
}

int32_t HeroTeam::getHeroPosAtTeamIndex(int32_t index) const { return At(mTeamHeroPoses, index); }

int32_t HeroTeam::getHeroPosAtSquareIndex(int32_t index) const { return At(mSquareHeroPoses, index); }

const module_hero::PBJoinList* HeroTeam::getJoinListAtTeamIndex(int32_t index) const {
  return InRange(index) && mJoinList[index] ? &*mJoinList[index] : nullptr;
}

// Free places hold -1, so without the check a search for -1 would return the first free place as
// if a hero stood there.
int32_t HeroTeam::getTeamIndex(int32_t heroPos) const {
  return heroPos <= 0 ? -1 : FirstIndexOf(mTeamHeroPoses, heroPos);
}

int32_t HeroTeam::getSquareIndex(int32_t heroPos) const { return FirstIndexOf(mSquareHeroPoses, heroPos); }

// Replaces the list at that position and leaves the heroes alone. False means the index was
// outside the range and nothing was stored.
bool HeroTeam::SetJoinListAt(int32_t index, const module_hero::PBJoinList& list) {
  if (!InRange(index)) return false;
  mJoinList[index] = list;
  return true;
}

std::vector<int32_t> HeroTeam::GetTeamHeroList() const { return FilledPositions(mTeamHeroPoses); }

HeroSupportTeam::HeroSupportTeam(const module_hero::PBHeroSupportTeamList* supportTeam) {
  mSupportHeroTeamPoses.fill(-1);
  if (!supportTeam) return;
  mSupports = supportTeam->support_team_size();
  for (const module_hero::PBHeroSupportTeam& entry : supportTeam->support_team()) {
    if (InRange(entry.team_pos())) {
      mSupportHeroTeamPoses[entry.team_pos()] = entry.pack_pos();
    } else {
      LogOutside("support position", entry.team_pos(), entry.pack_pos());
    }
    if (std::optional<int32_t> series = SeriesOfHeroAt(entry.pack_pos())) AppendDistinct(mSupportSeriesIDs, *series);
  }
}

int32_t HeroSupportTeam::getHeroPosAtSupportTeamIndex(int32_t index) const { return At(mSupportHeroTeamPoses, index); }

int32_t HeroSupportTeam::getTeamIndex(int32_t heroPos) const { return FirstIndexOf(mSupportHeroTeamPoses, heroPos); }

std::vector<int32_t> HeroSupportTeam::GetSupportHeroTeamList() const { return FilledPositions(mSupportHeroTeamPoses); }

// True when the level is reached, the player owns more heroes than the team list has entries, and
// an owned hero shares a series with an advised idle one. With 6 entries, 6 owned heroes end the
// check early and 7 let it go on.
bool HeroSupportTeam::canSupport() {
  PlayerData& player = PlayerData::Instance();
  if (player.level < player.OpenLevelOf("TeamPos_Pos7")) return false;
  const int32_t owned = static_cast<int32_t>(player.heroPackage.Count());
  if (owned == 0) return false;
  if (!player.heroTeam || player.heroTeam->heros() >= owned) return false;
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  if (!heroes) return false;
  // Advice is reduced to series ids, so an owned hero matches by series even when its own id
  // differs from the advised one.
  std::vector<int32_t> advised;
  for (const HeroJoinAdviceData& advice : PlayerServices::heroJoinAdvice().GetHeroJoinAdviceDatas()) {
    if (advice.status != HeroStatus::Idle) continue;
    if (const HeroConfigData* row = heroes->getHeroConfigData(advice.heroId)) AppendDistinct(advised, row->seriesId);
  }
  for (const auto& [pos, hero] : player.heroPackage) {
    const HeroConfigData* row = heroes->getHeroConfigData(hero->base_info().hero_id());
    // One match settles the answer, and heroes without a table row are passed over.
    if (row && std::find(advised.begin(), advised.end(), row->seriesId) != advised.end()) return true;
  }
  return false;
}
