/*
 * Writes straight into the shared player singleton, so values persist across calls and tests until
 * ResetPlayer drops the instance.
 */
#include "battle_view/test_support/player_level.h"

#include "player/model/player_data.h"

namespace battle_view_test {
void SetPlayerLevel(int level) { PlayerData::Instance().level = level; }
void SetPlayerRole(int roleId, int vipLevel) {
  PlayerData::Instance().roleId = roleId;
  PlayerData::Instance().vipLevel = vipLevel;
}
void ResetPlayer() { PlayerData::clearInstance(); }
}  // namespace battle_view_test
