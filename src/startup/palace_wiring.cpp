/*
 * Fills the slots through which the HUD, the player state, the town and the palace manager call
 * one another. Install registers the palace prefabs and sets the slots; the handlers put there run
 * only when their holders call them.
 */
#include "startup/palace_wiring.h"

#include <memory>

#include "hud/hud_services.h"
#include "palace/palace_fight.h"
#include "palace/palace_player_popup.h"
#include "palace/palace_prefabs.h"
#include "palace/qinpu_panel.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "player/player_services.h"
#include "town/town_services.h"
#include "ui/panel_manager.h"

namespace palace_wiring {
namespace {

// The town's answers, with the palace's own entry.
class PalaceHudFeatures final : public TownHudFeatures {
 public:
  void EnterPalace(int targetType, const BundlePtr& bundle) override {
    PanelPalacePlayerPopup::EnterPalace(targetType, bundle);
  }
};

class PalaceManagerDrop final : public PalaceHooks {
 public:
  void DropPalaceStruggleManager() override { CPalaceStruggleManager::clearInstance(); }
};

}  // namespace

void Install() {
  palace_prefabs::Register();
  HudServices::SetFeatures(std::make_shared<PalaceHudFeatures>());
  PlayerServices::SetPalace(std::make_shared<PalaceManagerDrop>());
  CPalaceStruggleManager::fightStarter = PalaceFight::StartFight;
  // The panel manager is looked up at each call, not captured here, so a manager cleared and made
  // anew after Install is still the one used.
  CPalaceStruggleManager::broadcastShower = [](const std::string& text) { PanelManager::Instance().ShowBroadcast(text); };
  // The town's guqin button and its dot.
  TownServices::showQinpuPanel = QinpuPanel::ShowQinpuPanel;
  TownServices::qinpuPoemStatusCount = [] {
    // Checked first, so that asking for the count without player data gives 0 and does not touch
    // the singleton. The count is the number of entries, whatever each holds: three entries give
    // 3.
    return PlayerData::isInstance() ? static_cast<int>(PlayerData::Instance().qinpuData.GetPoemStatus().size()) : 0;
  };
}

}  // namespace palace_wiring
