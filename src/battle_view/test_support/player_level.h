#pragma once
// The player's level and role for the result screens' tests.
namespace battle_view_test {
void SetPlayerLevel(int level);
void SetPlayerRole(int roleId, int vipLevel);
void ResetPlayer();
}  // namespace battle_view_test
