/*
 * Registers the contest prefabs in one call, which has to come before one of them is loaded by its
 * path; RankListPopup's registration, for one, only ties a path to a builder function.
 */
#include "pvp/pvp_prefabs.h"

#include "pvp/arena/arena_panel.h"
#include "pvp/arena/arena_report_popup.h"
#include "pvp/arena/arena_result_popup.h"
#include "pvp/arena/arena_shop_popup.h"
#include "pvp/hub/pvp_panel.h"
#include "pvp/plunder/plunder_prefabs.h"
#include "pvp/rank/rank_list_popup.h"
#include "pvp/trial/military_panel.h"
#include "pvp/trial/military_popups.h"

namespace pvp_prefabs {
void Register() {
  PvpPanel::RegisterPrefab();
  ArenaPanel::RegisterPrefab();
  ArenaReportPopup::RegisterPrefab();
  ArenaResultPopup::RegisterPrefab();
  ArenaRewardPopup::RegisterPrefab();
  ArenaShopPopup::RegisterPrefab();
  RankListPopup::RegisterPrefab();
  MilitaryPanel::RegisterPrefab();
  MilitaryFightResultPopup::RegisterPrefab();
  MilitaryBuyPopup::RegisterPrefab();
  MilitaryGiftPopup::RegisterPrefab();
  CheckGiftPopup::RegisterPrefab();
  // Plunder keeps its own list behind this call.
  plunder::RegisterPrefabs();
}
}  // namespace pvp_prefabs
