/*
 * Forwards one call to the prefab registration of four campaign screens, in a fixed order and with
 * no result to check.
 */
#include "campaign/campaign_prefabs.h"

#include "campaign/gate_map_popup.h"
#include "campaign/he_deng_panel.h"
#include "campaign/stage_info_popup.h"
#include "campaign/stage_unlock_popup.h"

namespace campaign_prefabs {
void Register() {
  HeDengPanel::RegisterPrefabs();
  StageUnlockPopup::RegisterPrefab();
  GateMapPopup::RegisterPrefab();
  GateInfoPopup::RegisterPrefab();
}
}  // namespace campaign_prefabs
