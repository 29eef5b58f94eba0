#pragma once
// Shared by the campaign's tests: a stage record as the server sends it.
#include "battle/module_battle.pb.h"

namespace campaign_test {

inline module_battle::PBStageInfo Stage(int id, int status, int battleType = 1, int star = 0, int starMax = 9) {
  module_battle::PBStageInfo s;
  s.set_id(id);
  s.set_status(status);
  s.set_battle_type(battleType);
  s.set_star(star);
  s.set_star_max(starMax);
  return s;
}

}  // namespace campaign_test
