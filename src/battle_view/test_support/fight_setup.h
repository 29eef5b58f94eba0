#pragma once
// The fight record for result screens' tests whose files include the player's
// headers (those bring the campaign map's own `BattleType`).
namespace battle_view_test {
// Fight type (its number), the fight's stars and battle id; the rest reset.
void SetFight(int fightType, int stars, int battleId = 1, bool replay = false);
void ResetFight();
}  // namespace battle_view_test
