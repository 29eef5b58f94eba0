#pragma once
// The emperor trip's data: the picture fragments owned, the map's battles, the
// reset counters, and which fragments the last won battle brought. The trip's
// replies fill it; the map screens and the end of a trip fight read it.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "drop/module_drop.pb.h"
#include "find_emperor/module_find_emperor.pb.h"

struct WhereGoBaseData {
  int32_t remain_reset_num = 0;
  int32_t vip_alarm = 0;
  int32_t next_reset_cost = 0;
  int32_t remain_buy_reset_num = 0;
  int32_t boss_battle_id = 0;
};

// A fragment the last won battle brought: a new one or one more of a held one.
struct WhereGoNewFrag {
  int32_t fragId = 0;
  bool isNew = false;
  bool operator==(const WhereGoNewFrag&) const = default;
};

class WhereGoInfo : public Singleton<WhereGoInfo> {
 public:
  // The picture is three by three pieces.
  static constexpr int32_t PintuRow = 3;
  static constexpr int32_t PintuCol = 3;

  // Null until an enter or a won fight stores one.
  std::shared_ptr<module_drop::PBDropList> FragList;
  std::vector<module_find_emperor::PBEmperorBattle> BattleList;
  WhereGoBaseData BaseData;
  // Nothing sets it: the map is always the first group.
  int32_t Difficulty = 0;
  // Whether the fight under way is the boss.
  bool IsBoss = false;
  std::vector<WhereGoNewFrag> NewFragList;

  // Marks the fragments of `drop` that are new or grew against the stored list;
  // the marks replace the previous ones only when there is at least one.
  void FindNewFrag(const module_drop::PBDropList& drop);
  // In the group at `difficulty`: the battle marked new becomes passed, and
  // `battleId` becomes the new one.
  void setNewStatus(int32_t battleId, int32_t difficulty);
  // In the group at `difficulty`: the battle of the same id takes the status's drops.
  void refreshNewStatus(const module_find_emperor::PBEmperorBattleStatus& battleInfo, int32_t difficulty);
  // The passed battles of the group at `difficulty` (0 without the group).
  int32_t getPassLevel(int32_t difficulty) const;
  // All nine pieces held.
  bool IsFinished() const;
  void ClearNewFrag() { NewFragList.clear(); }

 private:
  module_find_emperor::PBEmperorBattle* Group(int32_t difficulty);
};
