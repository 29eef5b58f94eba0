#pragma once
// A fight of realistic shape for golden tests and benchmarks: both sides with
// up to six heroes and an adviser, common skills that hit, stun, heal and hit
// columns, super skills, damage over time, and passives that react to hurts,
// lower damage, revive and add attributes.
#include <string>
#include <vector>

#include "fight/module_fight.pb.h"

namespace battle_test {

std::vector<std::string> SampleTemplates();

struct SampleFightOptions {
  int waves = 2;
  int heroesPerSide = 3;  // 1 to 6, plus an adviser on each side when `advisers`
  bool advisers = true;
  int srcArmy = 6000;     // per hero
  int decArmy = 4000;     // per hero of every wave
  int loopMax = 30;
  int verifyType = 1;
};

// Source heroes are numbered from 1, the heroes of wave w from 20 x (w + 1).
module_fight::PBFightReport SampleFight(const SampleFightOptions& options);

}  // namespace battle_test
