#pragma once
// What the result screens read of the player. Kept apart because the player's
// headers bring the campaign map's own `BattleType`, a different enumeration
// from the fight type of the same name.
#include <string>
#include <vector>

namespace player_view {
int Level();
int RoleId();
int VipLevel();
// The open level of a module key.
int OpenLevelOf(const std::string& key);
// The advices of a defeat, as `EAdviceItem` values.
std::vector<int> Advices();
}  // namespace player_view
