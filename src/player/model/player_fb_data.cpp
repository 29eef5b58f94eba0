/*
 * Keeps campaign progress in two containers keyed by stage id, one for stage records and one for a
 * battle map per stage. Storing or finding a battle goes through its config row, which names the
 * stage it belongs to. A battle is kept only when that stage already has a battle map, and the
 * setBattles overload with a stage id is what creates one, so it or setStageBattleInfo must run
 * before single battles are filed. The pointers that queries return refer to the stored records
 * and do not keep them alive.
 */
#include "player/model/player_fb_data.h"

#include "config/tables/stage_battle.h"
#include "player/model/config_tables.h"

namespace {

const BattleConfigData* BattleRow(int32_t battleId) {
  BattleConfig* battles = ConfigTable<BattleConfig>();
  return battles ? battles->getBattleConfigData(battleId) : nullptr;
}

// The wire's stage kind of a campaign kind: 1 normal, 2 elite, 0 for the others.
int32_t WireBattleType(BattleType tp) {
  switch (tp) {
    case BattleType::Normal: return 1;
    case BattleType::Elite: return 2;
    default: return 0;
  }
}

}  // namespace

void PlayerFbData::setStages(const Stage* info) {
  if (!info) return;
  stages.Set(info->id(), std::make_shared<Stage>(*info));
}

void PlayerFbData::setStages(const std::vector<Stage>& infos) {
  for (const Stage& info : infos) setStages(&info);
}

void PlayerFbData::setStageBattleInfo(const std::vector<module_battle::PBStageBattleInfo>& list) {
  for (const module_battle::PBStageBattleInfo& entry : list) {
    setStages(&entry.stage_info());
    setBattles(std::vector<Battle>(entry.battle_info().begin(), entry.battle_info().end()), entry.stage_info().id());
  }
}

void PlayerFbData::setBattles(const std::vector<Battle>& infos, int32_t stageId) {
  // Indexing inserts an empty map when the stage has none and leaves an existing one as it is.
  // Without it the battles below would be dropped; even an empty list leaves the stage with the
  // map that getStageBattleInfo requires.
  stageBattles[stageId];
  setBattles(infos);
}

void PlayerFbData::setBattles(const std::vector<Battle>& infos) {
  for (const Battle& info : infos) setBattles(info);
}

void PlayerFbData::setBattles(const Battle& info) {
  const BattleConfigData* row = BattleRow(info.id());
  if (!row) return;
  // The stage comes from the config row, not from the caller: a battle passed with stage 5 whose
  // row names stage 6 is filed under 6, or dropped when 6 has no map.
  auto it = stageBattles.find(row->stageId);
  if (it == stageBattles.end()) return;
  it->second.Set(info.id(), std::make_shared<Battle>(info));
}

void PlayerFbData::setStageAwards(int32_t stageId, const module_battle::PBStarAwardList& awards) {
  // Replaces the whole award list inside the stored record; an unknown stage is ignored.
  if (std::shared_ptr<Stage>* stage = stages.Find(stageId)) *(*stage)->mutable_star_award_list() = awards;
}

void PlayerFbData::setStageBox(const module_battle::PBStageBox& box) {
  StageBoxConfig* boxes = ConfigTable<StageBoxConfig>();
  const config::DBStageBoxConfig* row = boxes ? boxes->GetStageBoxConfig(box.stage_box_id()) : nullptr;
  if (!row) return;
  std::shared_ptr<Stage>* stage = stages.Find(row->stageid());
  if (!stage) return;
  // Overwrites a box the stage record already lists and adds none, so an unlisted box id changes
  // nothing.
  for (module_battle::PBStageBox& held : *(*stage)->mutable_stage_box_info()) {
    if (held.stage_box_id() == box.stage_box_id()) held = box;
  }
}

const PlayerFbData::Stage* PlayerFbData::getStageInfoByStageId(int32_t id) const {
  const std::shared_ptr<Stage>* stage = stages.Find(id);
  return stage ? stage->get() : nullptr;
}

std::optional<module_battle::PBStageBattleInfo> PlayerFbData::getStageBattleInfo(int32_t stageId) const {
  const std::shared_ptr<Stage>* stage = stages.Find(stageId);
  auto battles = stageBattles.find(stageId);
  if (!stage || battles == stageBattles.end()) return std::nullopt;
  module_battle::PBStageBattleInfo info;
  *info.mutable_stage_info() = **stage;
  for (const auto& [id, battle] : battles->second) *info.add_battle_info() = *battle;
  return info;
}

std::vector<const PlayerFbData::Stage*> PlayerFbData::getStageInfoList(BattleType tp) const {
  const int32_t wire = WireBattleType(tp);
  std::vector<const Stage*> out;
  for (const auto& [id, stage] : stages) {
    if (stage->battle_type() == wire) out.push_back(stage.get());
  }
  return out;
}

std::map<int32_t, const PlayerFbData::Stage*> PlayerFbData::getStageInfoDict(BattleType tp) const {
  std::map<int32_t, const Stage*> out;
  // The result is ordered by stage id, unlike the list it is built from.
  for (const Stage* stage : getStageInfoList(tp)) out.emplace(stage->id(), stage);
  return out;
}

const PlayerFbData::Battle* PlayerFbData::getBattleInfoByBattleId(int32_t id) const {
  const BattleConfigData* row = BattleRow(id);
  if (!row) return nullptr;
  auto it = stageBattles.find(row->stageId);
  if (it == stageBattles.end()) return nullptr;
  const std::shared_ptr<Battle>* battle = it->second.Find(id);
  return battle ? battle->get() : nullptr;
}

// Reads config only, so it also answers for battles that were not received. A missing row or
// table, or a stage type other than 2, gives Normal.
BattleType PlayerFbData::getBattleTypeByBattleId(int32_t id) {
  const BattleConfigData* row = BattleRow(id);
  if (!row) return BattleType::Normal;
  StageConfig* stagesTable = ConfigTable<StageConfig>();
  const StageConfigData* stage = stagesTable ? stagesTable->getStageConfigData(row->stageId) : nullptr;
  return stage && stage->stageType == 2 ? BattleType::Elite : BattleType::Normal;
}

void PlayerFbData::Clear() {
  stages.Clear();
  stageBattles.clear();
}
