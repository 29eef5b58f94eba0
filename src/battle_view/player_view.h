#pragma once
// What the result screens read of the player, kept apart so that the screens
// do not rebuild with every change to the player's headers.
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
