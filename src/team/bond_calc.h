#pragma once
// The bonds of one hero as its bond bars show them: one record per bond of
// the hero's series (hero bonds first, then equipment bonds), which ones are
// active, and which member cards show in colour. Shared by the player's own
// bond lists and another player's; the per-position server data comes from
// `HeroJoinCalc`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hero/hero_join_calc.h"

// One bond as a bar shows it. A bond without a config row stays empty.
struct JoinDetailData {
  std::string mTitle;
  std::string mDes;
  bool IsHeros = false;
  bool IsActive = false;
  // Hero bond: the first hero of each named series; equipment bond: the item.
  std::vector<int32_t> mHeroOrItems;
};

namespace BondCalc {

// The ids of the active bonds (records holding at least one join id), in
// order, by kind: hero bonds and equipment bonds are keyed in two tables.
struct ActiveBonds {
  std::vector<int32_t> heroBonds;
  std::vector<int32_t> equipBonds;
};
ActiveBonds ActiveIds(const std::vector<module_hero::PBJoin>& joins);
ActiveBonds ActiveIds(const module_hero::PBJoinList& joins);
// The active bonds of the battle-team hero at that pack position (none when
// it stands in no team position).
ActiveBonds ActiveJoinIds(int32_t heroPos);

// The first hero of each series that has a row and heroes, in order.
std::vector<int32_t> FirstHeroIds(const std::vector<int32_t>& seriesIds);

// The records of the series of hero `heroId`; none when the hero or its
// series has no row. `keepUnknownBonds`: a bond id without a row still gives
// an empty record (so record k is always the k-th bond of the series).
std::optional<std::vector<JoinDetailData>> HeroBondDetails(int32_t heroId, const ActiveBonds& active,
                                                           bool keepUnknownBonds = true);

// Whether member card `id` of a bond shows in colour: every member of an
// active bond; of an inactive hero bond those whose series stands in one of
// the given teams; of an equipment bond only while it is active.
bool MemberValid(const JoinDetailData& data, int32_t id, const std::vector<int32_t>& teamSeries,
                 const std::vector<int32_t>& supportSeries);
// The same against the player's battle and support teams.
bool MemberValid(const JoinDetailData& data, int32_t id);

}  // namespace BondCalc
