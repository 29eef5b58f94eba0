#pragma once
// The kinds of tutorial trigger. A trigger travels on the bus as GUIDE_TRIGGER
// with its kind under "trigger"; guide rows name the kind they wait for.
#include <cstdint>
#include <string_view>

#include "bundle/bundle.h"

enum class eGuideTrigger : int32_t {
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

namespace guide_bundle {

// An integer value of a trigger bundle, whether the sender stored it as an
// int, a wider or narrower integer or the trigger enumeration. False when the
// key is absent or holds something else.
bool ReadInt(const BundlePtr& bundle, std::string_view key, int32_t& out);
bool ReadInt(const Bundle* bundle, std::string_view key, int32_t& out);

}  // namespace guide_bundle
