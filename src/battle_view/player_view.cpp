/*
 * Forwards each call to the player singletons and caches nothing, so callers see current values.
 */
#include "battle_view/player_view.h"

#include "player/model/player_data.h"
#include "player/reddot/advice_checker.h"

namespace player_view {

int Level() { return PlayerData::Instance().level; }
int RoleId() { return PlayerData::Instance().roleId; }
int VipLevel() { return PlayerData::Instance().vipLevel; }
int OpenLevelOf(const std::string& key) { return PlayerData::Instance().OpenLevelOf(key); }

std::vector<int> Advices() {
  std::vector<int> out;
  // Cast to int so the header needs no advice types; the checker's order is kept.
  for (EAdviceItem a : AdviceChecker::Instance().GetAdvices()) out.push_back(static_cast<int>(a));
  return out;
}

}  // namespace player_view
