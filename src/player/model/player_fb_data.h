#pragma once
// The campaign progress the player data keeps: the status of each area, and
// the stages with their battles, star awards and boxes as the campaign
// messages report them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/module_battle.pb.h"
#include "config/tables/stage_battle.h"
#include "core/cs_dictionary.h"

struct AreaStatus {
  int32_t status = -1;
  int32_t isNew = -1;
};

class PlayerFbData {
 public:
  using Stage = module_battle::PBStageInfo;
  using Battle = module_battle::PBBattleInfo;

  void setStages(const Stage* info);
  void setStages(const std::vector<Stage>& infos);
  void setStageBattleInfo(const std::vector<module_battle::PBStageBattleInfo>& list);
  // Makes the stage's battle map, then files each battle.
  void setBattles(const std::vector<Battle>& infos, int32_t stageId);
  void setBattles(const std::vector<Battle>& infos);
  // Files the battle under the stage its battle row names, when that stage has a battle map.
  void setBattles(const Battle& info);
  void setStageAwards(int32_t stageId, const module_battle::PBStarAwardList& awards);
  void setStageBox(const module_battle::PBStageBox& box);

  const Stage* getStageInfoByStageId(int32_t id) const;
  // A new record of the stored stage and all its stored battles; none when
  // the stage or its battle map is missing.
  std::optional<module_battle::PBStageBattleInfo> getStageBattleInfo(int32_t stageId) const;
  // The stored stages of a kind (Normal: battle type 1, Elite: 2, other kinds: 0), in arrival order.
  std::vector<const Stage*> getStageInfoList(BattleType tp) const;
  std::map<int32_t, const Stage*> getStageInfoDict(BattleType tp) const;
  const Battle* getBattleInfoByBattleId(int32_t id) const;
  static BattleType getBattleTypeByBattleId(int32_t id);
  void Clear();

  // A stage whose star award waits to be taken, 0 when none.
  int32_t unGetAwardStageId = 0;

 private:
  CsDictionary<int32_t, std::shared_ptr<Stage>> stages;
  std::map<int32_t, CsDictionary<int32_t, std::shared_ptr<Battle>>> stageBattles;
};
