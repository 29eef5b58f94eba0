#include "pvp/plunder/plunder_prefabs.h"

#include "pvp/plunder/plunder_popup.h"
#include "pvp/plunder/plunder_result_popup.h"
#include "pvp/plunder/plunder_target_select_popup.h"

namespace plunder {
void RegisterPrefabs() {
  PlunderPopup::RegisterPrefab();
  PlunderTargetSelectPopup::RegisterPrefab();
  PlunderResultPopup::RegisterPrefab();
  PlunderTurnCardPopup::RegisterPrefab();
}
}  // namespace plunder
