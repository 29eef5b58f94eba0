#pragma once
// The bonds of the battle team: each occupied team position's bonds (active
// or not), and the heroes outside the team whose series a team hero's bonds
// name (the bond advice). The server decides which bonds are active; this
// only joins its lists with the config tables. The advice is also the player
// state's `HeroJoinAdvice`, installed at start-up.
#include <cstdint>
#include <optional>
#include <map>
#include <utility>
#include <vector>

#include "core/cs_dictionary.h"
#include "hero/module_hero.pb.h"
#include "player/player_services.h"

struct HeroTeamJoinData {
  HeroTeamJoinData() = default;
  HeroTeamJoinData(int32_t pos, int32_t hid) : heroPos(pos), heroId(hid) {}
  int32_t heroPos = 0;
  int32_t heroId = 0;
  // Every bond of the hero's series: its hero bonds, then its equipment bonds.
  std::vector<module_hero::PBJoin> joinList;
};

// Series id -> hero id, in the order the series were met.
using SeriesHeroMap = CsDictionary<int32_t, int32_t>;

class HeroJoinCalc {
 public:
  // The series both standing for the role's own hero (pack position 1).
  static constexpr int32_t kRoleSeriesA = 3001;
  static constexpr int32_t kRoleSeriesB = 3002;

  // One entry per occupied team position, in position order. A bond the
  // server reported keeps its record (an equipment bond it reported is made
  // active); the others get a record of their id and kind without join ids.
  static std::vector<HeroTeamJoinData> GetHeroTeamJoinDatas();
  // Hero bonds and equipment bonds are keyed in two tables, so a record is
  // found by its kind and its id.
  using JoinMap = std::map<std::pair<bool, int32_t>, module_hero::PBJoin>;
  static std::pair<bool, int32_t> KeyOf(int32_t joinSeriesId, bool heroBond) { return {heroBond, joinSeriesId}; }
  // The server's records of one position; none (logged) for a missing list,
  // none for an empty one. A repeated bond keeps its first record (logged).
  static std::optional<JoinMap> FormatJoinData(const module_hero::PBJoinList* joinList);
  // One entry per series outside the team named by a team hero's hero bonds,
  // in the order first named: its owned hero (support team or idle) or, when
  // none is owned, the series' first hero (not gained); with the team
  // heroes naming it, each once.
  static std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas();
  // The battle team's series (the role's hero stands for both role series).
  static SeriesHeroMap GetTeamHerosDict();
  // Every owned hero's series, the first hero met keeping it.
  static SeriesHeroMap GetPackHerosDict();
  static SeriesHeroMap GetSupportHerosDict();
};

class HeroJoinAdviceService final : public HeroJoinAdvice {
 public:
  std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas() override { return HeroJoinCalc::GetHeroJoinAdviceDatas(); }
};
