#pragma once
// The bonds of the battle team, as the bond page shows them: each occupied
// team position's bonds (active or not), and the heroes outside the team
// whose series a team hero's bonds name (the bond advice). The advice is
// also the player state's `HeroJoinAdvice`, installed at start-up.
#include <cstdint>
#include <vector>

#include "hero/module_hero.pb.h"
#include "player/player_services.h"

struct HeroTeamJoinData {
  int32_t heroPos = 0;
  int32_t heroId = 0;
  // Every bond of the hero's series: its hero bonds, then its equipment bonds.
  std::vector<module_hero::PBJoin> joinList;
};

class HeroJoinCalc {
 public:
  // One entry per occupied team position, in position order. A bond the
  // server reported keeps its record (with its join ids); the others get a
  // record of their id and kind without join ids.
  static std::vector<HeroTeamJoinData> GetHeroTeamJoinDatas();
  // One entry per series outside the team named by a team hero's hero bonds,
  // in the order first named: its owned hero (support team or idle) or, when
  // none is owned, the series' first hero (not gained); with the team
  // heroes naming it.
  static std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas();
};

class HeroJoinAdviceService final : public HeroJoinAdvice {
 public:
  std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas() override { return HeroJoinCalc::GetHeroJoinAdviceDatas(); }
};
