#pragma once
// Snapshots of the battle team (six team positions, the formation's six
// squares and each position's bonds) and of the support team, as the server
// last sent them. They are replaced whole by the next team from the server;
// only the bond lists change in place. Hero pack positions are 1 or more; -1
// marks an empty position or square.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hero/module_hero.pb.h"

namespace module_kungfuexam {
class PBKungfuSquareList;
}

class HeroTeam {
 public:
  static constexpr int team_heros = 6;

  // The battle team; a null list gives an empty team. Entries whose team
  // position or square lies outside 0..5 are logged and that part skipped.
  explicit HeroTeam(const module_hero::PBHeroTeamList* team);
  // The kungfu trial's line-up: no bonds, `heros` 0.
  explicit HeroTeam(const module_kungfuexam::PBKungfuSquareList* list);

  int32_t heros() const { return mHeros; }
  // -1 for an empty position and for an index outside 0..5.
  int32_t getHeroPosAtTeamIndex(int32_t index) const;
  int32_t getHeroPosAtSquareIndex(int32_t index) const;
  // Null when the position has no bonds (or the index is outside 0..5).
  const module_hero::PBJoinList* getJoinListAtTeamIndex(int32_t index) const;
  // The first team position holding heroPos; -1 when none or heroPos is 0 or below.
  int32_t getTeamIndex(int32_t heroPos) const;
  // The first square holding heroPos (-1 finds the first empty square); -1 when none.
  int32_t getSquareIndex(int32_t heroPos) const;
  const std::vector<int32_t>& TeamSeriesIds() const { return mTeamSeriesIds; }
  const std::array<std::optional<module_hero::PBJoinList>, team_heros>& JoinList() const { return mJoinList; }
  void set_JoinList(const std::array<std::optional<module_hero::PBJoinList>, team_heros>& list) { mJoinList = list; }
  // Replaces the bonds of one team position; false for a position outside 0..5.
  bool SetJoinListAt(int32_t index, const module_hero::PBJoinList& list);
  const std::array<int32_t, team_heros>& GetTeamHeroPoses() const { return mTeamHeroPoses; }
  // The positions above 0, in team-position order.
  std::vector<int32_t> GetTeamHeroList() const;

 private:
  void AddSeriesOf(int32_t heroPos);

  std::array<int32_t, team_heros> mTeamHeroPoses;
  std::array<std::optional<module_hero::PBJoinList>, team_heros> mJoinList;
  std::array<int32_t, team_heros> mSquareHeroPoses;
  int32_t mHeros = 0;
  std::vector<int32_t> mTeamSeriesIds;
};

class HeroSupportTeam {
 public:
  static constexpr int Support_heros = 6;

  explicit HeroSupportTeam(const module_hero::PBHeroSupportTeamList* supportTeam);

  int32_t supports() const { return mSupports; }
  int32_t getHeroPosAtSupportTeamIndex(int32_t index) const;
  // The first support position holding heroPos (-1 finds the first empty one); -1 when none.
  int32_t getTeamIndex(int32_t heroPos) const;
  const std::vector<int32_t>& SupportSeriesIDs() const { return mSupportSeriesIDs; }
  const std::array<int32_t, Support_heros>& GetSupportHeroTeamPoses() const { return mSupportHeroTeamPoses; }
  std::vector<int32_t> GetSupportHeroTeamList() const;

  // Whether filling a support position would be useful now: it is open, some
  // owned hero stands in no team, and an idle hero's series is advised by the
  // battle team's bonds.
  static bool canSupport();

 private:
  std::array<int32_t, Support_heros> mSupportHeroTeamPoses;
  int32_t mSupports = 0;
  std::vector<int32_t> mSupportSeriesIDs;
};

// The series of the owned hero at a pack position, or none (no such hero, or no hero row).
std::optional<int32_t> SeriesOfHeroAt(int32_t heroPos);
