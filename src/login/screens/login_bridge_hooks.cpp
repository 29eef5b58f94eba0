#include "login/screens/login_bridge_hooks.h"

#include "login/screens/login_panel.h"
#include "player/model/player_data.h"

bool LoginScreenBridgeHooks::SetLoginPanelBtnStatus() {
  LoginPanel* panel = LoginPanel::Current();
  if (!panel) return false;
  panel->setBtnStatus();
  return true;
}

BridgePlayerValues LoginScreenBridgeHooks::PlayerValues() {
  if (!PlayerData::isInstance()) return {};
  const PlayerData& player = PlayerData::Instance();
  return {player.roleId, player.roleName, player.level, player.vipLevel};
}
