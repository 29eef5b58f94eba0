#pragma once
// The emperor trip's data: the picture fragments owned, the map's battles, the
// reset counters, and which fragments the last won battle brought. The trip's
// replies fill it; the map screens and the end of a trip fight read it.
#include <cstdint>
#include <memory>
#include <string>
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

enum class LevelType : int32_t { Boss = 0, Item = 1, Normal = 2, Frag = 3 };

// One node of the trip's map as the map widget draws it.
struct UIMapItemData {
  int32_t battleId = 0;
  // Filled by the map from the battle's row.
  std::string name;
  bool isPass = false;
  // The node open for the next fight.
  bool isNew = false;
  int32_t star = 0;
  LevelType type = LevelType::Boss;
  // What the node drops, when the server said.
  std::shared_ptr<const module_props::PBPropsInfo> drop;
};

// The map of one battle group: its nodes in the server's order and the one to scroll to.
struct UIMapData {
  int32_t mapId = 0;
  int32_t curIndex = 0;
  std::vector<UIMapItemData> mapDataArray;

  // The first open node, or one with battle id -1.
  UIMapItemData GetNewItem() const;
  // No node is open: the chain is done.
  bool isPassAllLevel() const;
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
  // The boss fights the pieces allow: the count of the scarcest one, 0 until all nine are held.
  int32_t FightBossNum() const;
  // The map of the group at `difficulty`, or null without it.
  std::shared_ptr<UIMapData> getBattleInfo(int32_t difficulty) const;
  // Tells the trip's page to redraw its map (WHEREGO_BATLLE_STATUS); `fragFinish`
  // asks it to offer the boss at once.
  void refreshMap(bool fragFinish) const;
  void ClearNewFrag() { NewFragList.clear(); }

 private:
  module_find_emperor::PBEmperorBattle* Group(int32_t difficulty);
};
