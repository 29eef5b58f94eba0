#pragma once
// The player's level for the result screens' tests (the player's headers bring
// the campaign map's `BattleType`, which clashes with the fight type).
namespace battle_view_test {
void SetPlayerLevel(int level);
void SetPlayerRole(int roleId, int vipLevel);
void ResetPlayer();
}  // namespace battle_view_test
