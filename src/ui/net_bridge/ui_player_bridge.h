#pragma once
// The UI side of the player state's needs: its popups, alerts and loudspeaker
// broadcasts go to the panel manager.
#include "player/player_services.h"

class UiPlayerBridge final : public PlayerUi {
 public:
  // Installs the bridge as the player state's UI.
  static void Install();

  void ShowPopup(const std::string& path, const BundlePtr& bundle) override;
  void ShowAlert(const AlertDataPtr& alert) override;
  void ShowLoudSpeakerBroadcast(const std::string& content) override;
};
