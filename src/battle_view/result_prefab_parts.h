#pragma once
// Parts the result screens' prefabs share: an experience bar and a hero slot.
#include "battle_view/battle_win_items.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace result_prefab {

// A bar of `width` whose fill sprite is sized by the value; a hero slot with its
// level, experience, bar, level-up tag and the marks of the empty kinds.
ExperienceBar* Bar(engine::GameObject* parent, engine::Vector3 pos, int width, const char* name);
BattleWinHeroItem* HeroSlot(engine::GameObject* parent, engine::Vector3 pos);

}  // namespace result_prefab
