#include "campaign/campaign_prefabs.h"

#include "campaign/he_deng_panel.h"
#include "campaign/stage_unlock_popup.h"

namespace campaign_prefabs {
void Register() {
  HeDengPanel::RegisterPrefabs();
  StageUnlockPopup::RegisterPrefab();
}
}  // namespace campaign_prefabs
