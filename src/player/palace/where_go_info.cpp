/*
 * Works on the trip's stored battles and picture fragments: it marks which fragments grew, moves
 * the open battle along, counts passes and boss fights, and builds the map the screens draw. A
 * battle group is picked by its index in BattleList; an index outside it makes the setters do
 * nothing and the readers return 0 or null. FindNewFrag compares with FragList but never writes
 * it, so it has to run before that list is replaced by the newer one. refreshMap sends the current
 * state out as one message.
 */
#include "player/palace/where_go_info.h"

#include <algorithm>

#include "core/msg_id.h"
#include "core/msg_manager.h"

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
      // The incoming count is taken as a total, not as a gain: 3 against 1 held is a mark, 2
      // against 2 is not.
      marks.push_back({frag.props_info_id(), false});
    }
  }
  if (!marks.empty()) NewFragList = std::move(marks);
}

// The pointer leads into BattleList and lasts only until that vector is reallocated or replaced.
module_find_emperor::PBEmperorBattle* WhereGoInfo::Group(int32_t difficulty) {
  if (difficulty < 0 || static_cast<size_t>(difficulty) >= BattleList.size()) return nullptr;
  return &BattleList[static_cast<size_t>(difficulty)];
}

void WhereGoInfo::setNewStatus(int32_t battleId, int32_t difficulty) {
  module_find_emperor::PBEmperorBattle* group = Group(difficulty);
  if (!group) return;
  for (module_find_emperor::PBEmperorBattleStatus& battle : *group->mutable_battle_status()) {
    // is_new has to be read before the next line clears it. Opening 3 while 2 is open leaves 2
    // passed and 3 open; an id outside the group leaves no battle open.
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

int32_t WhereGoInfo::FightBossNum() const {
  if (!IsFinished()) return 0;
  // Nine entries are certain here, so the start value gives way to the lowest count below it:
  // eight pieces at 3 and one at 1 give 1.
  int32_t fewest = 9999;
  for (const module_props::PBPropsInfo& frag : FragList->props_list()) fewest = std::min(fewest, frag.props_num());
  return fewest;
}

std::shared_ptr<UIMapData> WhereGoInfo::getBattleInfo(int32_t difficulty) const {
  if (difficulty < 0 || static_cast<size_t>(difficulty) >= BattleList.size()) return nullptr;
  auto map = std::make_shared<UIMapData>();
  map->curIndex = -1;
  int32_t i = 0;
  for (const module_find_emperor::PBEmperorBattleStatus& s : BattleList[static_cast<size_t>(difficulty)].battle_status()) {
    UIMapItemData item;
    item.battleId = s.id();
    item.isNew = s.is_new() > 0;
    item.isPass = s.is_pass() > 0;
    item.star = s.is_pass() >= 1 ? 3 : 0;
    item.type = LevelType::Item;
    if (s.has_drop_list() && s.drop_list().props_list_size() > 0)
      item.drop = std::make_shared<module_props::PBPropsInfo>(s.drop_list().props_list(0));
    // The last open node wins.
    if (item.isNew) map->curIndex = i;
    map->mapDataArray.push_back(std::move(item));
    ++i;
  }
  // With no open node the map points at its last one, index 4 of five; an empty group stays at -1.
  if (map->curIndex == -1) map->curIndex = static_cast<int32_t>(map->mapDataArray.size()) - 1;
  return map;
}

void WhereGoInfo::refreshMap(bool fragFinish) const {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battlelist", BattleList);
  std::vector<module_props::PBPropsInfo> frags;
  // Without a FragList the message still carries a list, an empty one.
  if (FragList) frags.assign(FragList->props_list().begin(), FragList->props_list().end());
  bundle->setValue("fraglist", frags);
  bundle->setValue("fragFinish", fragFinish);
  MsgManager::Instance().SendMsg(MsgID::WHEREGO_BATLLE_STATUS, bundle);
}

UIMapItemData UIMapData::GetNewItem() const {
  for (const UIMapItemData& item : mapDataArray)
    if (item.isNew) return item;
  UIMapItemData none;
  none.battleId = -1;
  return none;
}

// An empty map counts as passed, since none_of is true for no elements.
bool UIMapData::isPassAllLevel() const {
  return std::none_of(mapDataArray.begin(), mapDataArray.end(), [](const UIMapItemData& i) { return i.isNew; });
}
