/*
 * Keeps its own copy of the latest first-drop notice in a lazily made singleton and opens the
 * popup once level, fight type and tutorial allow it. A newer notice replaces one still waiting,
 * and Reset discards the notice together with the cached level.
 */
#include "battle_view/battlw_first_drop_data.h"

#include "battle/module_battle.pb.h"
#include "battle_view/battle_result_player.h"
#include "battle_view/battle_services.h"
#include "battle_view/fight_data.h"
#include "config/tables/module_unlock.h"
#include "player/model/gain_props_request.h"
#include "ui/panel_manager.h"

namespace {
std::unique_ptr<BattlwFirstDropData>& Holder() {
  static std::unique_ptr<BattlwFirstDropData> holder;
  return holder;
}
}  // namespace

BattlwFirstDropData& BattlwFirstDropData::Instance() {
  if (!Holder()) Holder() = std::make_unique<BattlwFirstDropData>();
  return *Holder();
}

void BattlwFirstDropData::Reset() { Holder().reset(); }

void BattlwFirstDropData::SetData(const module_battle::PBMsgBattleFirstDropNotify& notify) {
  m_Notify = std::make_shared<module_battle::PBMsgBattleFirstDropNotify>(notify);
}

int BattlwFirstDropData::UnlockLevel() {
  if (m_UnlockLevel > 0) return m_UnlockLevel;
  const int level = result_player::OpenLevelOf("QINPU_OPEN");
  // The fallback level counts as a missing row and becomes 10, so a row that holds that same
  // number also reads as 10.
  m_UnlockLevel = level == ModuleUnlockConfig::kFallbackOpenLevel ? 10 : level;
  return m_UnlockLevel;
}

bool BattlwFirstDropData::QinpuUnlockValid() {
  return FightData::Instance().fightType == decltype(FightData::fightType)::Normal && !BattleServices::guide().IsGuiding();
}

void BattlwFirstDropData::ShowQinpuUnlock() {
  if (!m_Notify || !m_Notify->has_drop_info()) return;
  if (result_player::Level() < UnlockLevel() || !QinpuUnlockValid()) return;
  const GainPropsRequest gain = GainPropsRequest::Of(m_Notify->drop_info().props_list());
  // Cleared before the popup opens, so a repeated call stops at the first check.
  m_Notify.reset();
  gain.ShowOn(PanelManager::Instance());
}
