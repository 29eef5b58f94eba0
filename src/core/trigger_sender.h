#pragma once
// Tutorial triggers: any feature reports that something happened which may
// start a tutorial. The tutorial listens for bus event GUIDE_TRIGGER and reads
// the kind under "trigger".
#include <cstdint>
#include <limits>

#include "bundle/bundle.h"

// The kinds of trigger (values are not consecutive).
enum eGuideTrigger : int32_t {
  ENTER_GAME = 0,
  REACH_LEVEL = 1,
  COMPLETE_BATTLE = 2,
  COMPLETE_TASK = 3,
  TEAM_POS_EMPTY = 4,
  FIGHT_MORAL_POS = 5,
  NEXT_GUIDE = 6,
  stage_star_award_avaliable = 7,
  GET_LEVEL_AWARDS = 8,
  COMPLETE_GUIDE = 9,
  CARD_TO_TEAM = 10,
  FIRST_BATTLE = 20,
  diamond_chouka_available = 31,
  stage_box_award_avaliable = 32,
  xinwu_combaine_enable = 33,
  STATE_BATTLE_LOSE = 34,
  JEWEL_ENABLE = 35,
  EQUIP_ENABLE = 36,
  XINGWU_ENABLE = 37,
  soul_combine_avaliable = 38,
  smithy_avaliable = 39,
  equip_evolution_avaliable = 40,
  arena_ransak_up = 41,
  place_select = 42,
  auto_fight = 43,
  arena_win = 44,
  battle_lose_normal_chouka = 45,
  hero_soul_drop = 46,
  qingpu_avalible = 47,
  equip_jinglian = 48,
  hero_support_avilabe = 50,
  special_equip_enable = 60,
  hero_to_team_index = 100,
  hero_evolution_avaliable = 101,
  hero_buzhen_avaliable = 102,
  task_pre_complete = 105,
  task_complete = 106,
  special_hero_to_team_2 = 201,
  special_force_chouka = 202,
};

class TriggerSender {
 public:
  static constexpr float kNoDelay = std::numeric_limits<float>::denorm_min();

  // Posts GUIDE_TRIGGER with `bundle` (a new one when null) holding "trigger";
  // at once unless `delay` is above the smallest positive float.
  static void SendTrigger(eGuideTrigger value, BundlePtr bundle = nullptr, float delay = kNoDelay);
};
