#pragma once
// What the network client asks of the game (energy offer, tutorial and story
// clearing, logout clearing, back to the login screen, the shop's flag),
// answered by the subsystems that own each; the start-up object installs it.
#include "net/net_services.h"

class StartupGameHooks final : public net::GameHooks {
 public:
  void showAddEnergy(bool checkItem) override;
  void ClearGuide() override;
  // The story's state goes with the tutorial's story manager.
  void ClearStory() override;
  void ClearDataByLogout() override;
  void ChangeLoginPanel(net::EMLoginFrom fromWhere) override;
  void SetChangeCatPanel(bool value) override;
  void SetWhereGoIsBoss(bool value) override;
};
