/*
 * Default answers while no host is registered: queries report nothing, a stage battle sends its
 * net request and an activity battle only logs a warning.
 */
#include "battle_view/battle_result_host.h"

#include "engine/debug.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

bool IBattleResultHost::CheckLevelUp(float, float) { return false; }

engine::GameObject* IBattleResultHost::ShowSceneEffect(int, engine::Transform*) { return nullptr; }

void IBattleResultHost::EnterStageBattle(int battleId) { NetManager::Instance().GameRequest().EnterBattle(battleId); }

void IBattleResultHost::EnterActiveBattle(int battleId) {
  engine::Debug::LogWarning("no activity battle request to enter battle " + std::to_string(battleId) + " again");
}

bool IBattleResultHost::WhereGoFinished() { return false; }

bool IBattleResultHost::FillItemBubble(engine::GameObject*, int, bool) { return false; }

// Read anew at each call: a reference kept across a Set stays on the earlier host.
IBattleResultHost& BattleResultHost::Get() {
  static IBattleResultHost fallback;
  return host_ ? *host_ : fallback;
}
