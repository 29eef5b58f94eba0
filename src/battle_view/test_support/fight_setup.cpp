/*
 * Puts the shared fight record into a known state: each setup starts from a fresh instance, so no
 * field an earlier test set carries over.
 */
#include "battle_view/test_support/fight_setup.h"

#include "battle_view/fight_data.h"

namespace battle_view_test {
void SetFight(int fightType, int stars, int battleId, bool replay) {
  FightData::ResetInstance();
  FightData& data = FightData::Instance();
  data.fightType = static_cast<decltype(FightData::fightType)>(fightType);
  data.Star = stars;
  data.battleId = battleId;
  data.isBattleReplay = replay;
}
void ResetFight() { FightData::ResetInstance(); }
}  // namespace battle_view_test
