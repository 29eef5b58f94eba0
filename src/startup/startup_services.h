#pragma once
// What start-up installs for the subsystems beside the platform bridge: the
// cards' view of the bridge, and the HUD that comes with the town scene.
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "inventory/inventory_services.h"
#include "widgets/cards/card_services.h"

// The card data folder and the local head images, as the bridge's paths give them.
class BridgeCardPlatform final : public CardPlatform {
 public:
  std::string getSDKCardDatapath() override;
  std::string isExitFile(const std::string& id) override;
};

// The inventory screens' reach into the fight presentation's effects and the
// guqin screen.
class StartupInventoryFeatures final : public InventoryFeatures {
 public:
  engine::GameObject* ShowSceneEffect(int effectId, engine::Transform* parent) override;
  void ShowQinpuPanel() override;
};

// Loads the main HUD under the UI root's content canvas when the town scene
// has been placed and no HUD is up; it stays for every later screen.
class HudLoader final : public engine::Behaviour {
 public:
  HudLoader() = default;
  HudLoader(const HudLoader&) = default;

  void Update() override;

  // How many HUDs it loaded (tests).
  int loads() const { return loads_; }

 private:
  std::string seenScene_;
  int loads_ = 0;
};
