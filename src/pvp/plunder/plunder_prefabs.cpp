/*
 * Has each of the ten plunder popups register its own prefab. The popups keep their paths and
 * builders to themselves, so a new plunder screen needs just one more call here.
 */
#include "pvp/plunder/plunder_prefabs.h"

#include "pvp/plunder/plunder_info_popups.h"
#include "pvp/plunder/plunder_multi_result_popup.h"
#include "pvp/plunder/plunder_popup.h"
#include "pvp/plunder/plunder_result_popup.h"
#include "pvp/plunder/plunder_target_select_popup.h"

namespace plunder {
void RegisterPrefabs() {
  PlunderPopup::RegisterPrefab();
  PlunderTargetSelectPopup::RegisterPrefab();
  PlunderResultPopup::RegisterPrefab();
  PlunderTurnCardPopup::RegisterPrefab();
  PlunderMultiResultPopup::RegisterPrefab();
  PlunderAvoidPopup::RegisterPrefab();
  PlunderBuyTokenPopup::RegisterPrefab();
  PlunderDetailPopup::RegisterPrefab();
  PlunderFragmentDetailPopup::RegisterPrefab();
  PlunderAlertPopup::RegisterPrefab();
}
}  // namespace plunder
