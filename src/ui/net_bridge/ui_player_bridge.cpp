/*
 * Passes the player state's requests to the panel manager unchanged; unlike UiNetBridge it catches
 * nothing, so an exception there reaches the caller.
 */
#include "ui/net_bridge/ui_player_bridge.h"

#include <memory>

#include "ui/panel_manager.h"

void UiPlayerBridge::Install() { PlayerServices::SetUi(std::make_shared<UiPlayerBridge>()); }

void UiPlayerBridge::ShowPopup(const std::string& path, const BundlePtr& bundle) {
  PanelManager::Instance().ShowPopup(path, bundle);
}

void UiPlayerBridge::ShowAlert(const AlertDataPtr& alert) { PanelManager::Instance().ShowAlert(alert); }

void UiPlayerBridge::ShowLoudSpeakerBroadcast(const std::string& content) {
  PanelManager::Instance().ShowLoudSpeakerBroadcast(content);
}
