#include "player/palace/where_go_info.h"

#include <algorithm>

namespace {

const module_props::PBPropsInfo* FindFrag(const module_drop::PBDropList& list, int32_t fragId) {
  for (const module_props::PBPropsInfo& frag : list.props_list()) {
    if (frag.props_info_id() == fragId) return &frag;
  }
  return nullptr;
}

}  // namespace

void WhereGoInfo::FindNewFrag(const module_drop::PBDropList& drop) {
  std::vector<WhereGoNewFrag> marks;
  for (const module_props::PBPropsInfo& frag : drop.props_list()) {
    const module_props::PBPropsInfo* held = FragList ? FindFrag(*FragList, frag.props_info_id()) : nullptr;
    if (!held) {
      marks.push_back({frag.props_info_id(), true});
    } else if (frag.props_num() > held->props_num()) {
      marks.push_back({frag.props_info_id(), false});
    }
  }
  if (!marks.empty()) NewFragList = std::move(marks);
}

module_find_emperor::PBEmperorBattle* WhereGoInfo::Group(int32_t difficulty) {
  if (difficulty < 0 || static_cast<size_t>(difficulty) >= BattleList.size()) return nullptr;
  return &BattleList[static_cast<size_t>(difficulty)];
}

void WhereGoInfo::setNewStatus(int32_t battleId, int32_t difficulty) {
  module_find_emperor::PBEmperorBattle* group = Group(difficulty);
  if (!group) return;
  for (module_find_emperor::PBEmperorBattleStatus& battle : *group->mutable_battle_status()) {
    if (battle.is_new() > 0) battle.set_is_pass(1);
    battle.set_is_new(0);
    if (battle.id() == battleId) battle.set_is_new(1);
  }
}

void WhereGoInfo::refreshNewStatus(const module_find_emperor::PBEmperorBattleStatus& battleInfo, int32_t difficulty) {
  module_find_emperor::PBEmperorBattle* group = Group(difficulty);
  if (!group) return;
  for (module_find_emperor::PBEmperorBattleStatus& battle : *group->mutable_battle_status()) {
    if (battle.id() != battleInfo.id()) continue;
    *battle.mutable_drop_list() = battleInfo.drop_list();
    return;
  }
}

int32_t WhereGoInfo::getPassLevel(int32_t difficulty) const {
  if (difficulty < 0 || static_cast<size_t>(difficulty) >= BattleList.size()) return 0;
  const auto& battles = BattleList[static_cast<size_t>(difficulty)].battle_status();
  return static_cast<int32_t>(
      std::count_if(battles.begin(), battles.end(), [](const auto& b) { return b.is_pass() > 0; }));
}

bool WhereGoInfo::IsFinished() const { return FragList && FragList->props_list_size() == PintuRow * PintuCol; }
