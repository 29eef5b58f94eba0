/*
 * Keeps the bag in three views that must agree: grids by position, the same shared grids by item
 * kind, and the amount held of each item id. InitPackData creates the views and RefreshData edits
 * them, taking a grid out through removeProps and putting one in through the position map, Tally
 * and addpropInTypeProps. After either, setNum recounts the room taken, and RefreshData then
 * announces the changes. The queries build fresh lists that share the stored grids, and find
 * nothing until InitPackData has run.
 */
#include "player/model/pack_data.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "config/tables/equip.h"
#include "config/tables/item_kind.h"
#include "config/tables/token.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "player/model/config_tables.h"
#include "player/model/equip_team.h"
#include "player/model/player_data.h"
#include "player/model/sorters.h"

namespace {

constexpr int32_t kNotifyDelete = module_define::E_NOTIFY_DELETE;
// This is the server's type carried in the grid itself, which setNum tests; the kind lists go by
// the item table instead.
constexpr int32_t kEquipPropsType = module_props::DROP_TYPE_EQUIP;

// Without sorting, a list keeps the order in which the caller gathered it.
void SortIf(GridRecords& list, bool sort) {
  if (sort) PropsSorter::SortByColor(list);
}

}  // namespace

ItemType ItemTypeOf(int32_t itemId) {
  ItemConfig* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(itemId) : nullptr;
  return row ? static_cast<ItemType>(row->ItemType) : ItemType::None;
}

void PackData::InitPackData(const google::protobuf::RepeatedPtrField<module_props::PBPropsGrid2>& props) {
  // Calling emplace on a filled optional drops the old content, so a second login list starts from
  // empty views.
  mProps.emplace();
  mTypeProps.emplace();
  mHeld.clear();
  mConfig = ConfigTable<ItemConfig>();
  for (const module_props::PBPropsGrid2& grid : props) {
    // One copy is shared by the position map and the kind list, independent of the message's
    // lifetime.
    auto stored = std::make_shared<module_props::PBPropsGrid2>(grid);
    // A map's emplace leaves an existing entry alone. Skipping the rest of the loop keeps the
    // refused grid out of the amounts and the kind lists too.
    if (!mProps->emplace(grid.pos(), stored).second) {
      engine::Debug::LogError("pack: the login list gives position " + std::to_string(grid.pos()) +
                              " twice; the first grid is kept");
      continue;
    }
    Tally(*stored, 1);
    addpropInTypeProps(stored);
  }
  setNum();
}

// Entries are applied in order, so a later one sees the effect of an earlier one: an add at
// position 8 followed by a delete there reports the added item's id in both changes.
void PackData::RefreshData(const std::vector<const module_props::PBMsgPropsNotifyInfo*>& notifys) {
  if (!mProps || !mTypeProps) return;
  ItemChangeList changes;
  for (const module_props::PBMsgPropsNotifyInfo* entry : notifys) {
    if (!entry || !entry->has_props()) {
      engine::Debug::LogError("pack: a change without its grid is skipped");
      continue;
    }
    const int32_t pos = entry->props().pos();
    int32_t itemId = 0;
    if (entry->type() == kNotifyDelete) {
      auto it = mProps->find(pos);
      if (it != mProps->end()) {
        // The id comes from the stored grid, as the notice's own grid may carry 0 for a delete,
        // and it must be read before removeProps drops that grid. A position not held is logged
        // and still reported, with id 0.
        itemId = GridItemId(*it->second);
        removeProps(pos);
      } else {
        engine::Debug::LogError("can't found pos : " + std::to_string(pos) + "   itemId : " + std::to_string(0));
      }
    } else {
      itemId = GridItemId(entry->props());
      // Everything but a delete is handled as a replacement. The old grid has to leave first, or
      // its amount would stay in the tally and its pointer in the list of its former kind.
      if (mProps->count(pos)) removeProps(pos);
      auto stored = std::make_shared<module_props::PBPropsGrid2>(entry->props());
      (*mProps)[pos] = stored;
      Tally(*stored, 1);
      addpropInTypeProps(stored);
    }
    changes.emplace_back(entry->type(), pos, itemId);
  }
  // One recount covers the whole list, and it comes before the message so that listeners can read
  // the new PropsNum.
  setNum();
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("ChangeList", std::move(changes));
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE, bundle);
}

// The pointer is borrowed from the bag: removing or replacing the grid may free it, so don't keep
// it across a refresh.
const module_props::PBPropsGrid2* PackData::GetPropByPos(int32_t propPos) const {
  if (!mProps) return nullptr;
  auto it = mProps->find(propPos);
  return it == mProps->end() ? nullptr : it->second.get();
}

const module_props::PBPropsGrid2* PackData::GetPropById(int32_t propId) const {
  if (!mProps) return nullptr;
  for (const auto& [pos, grid] : *mProps) {
    if (GridItemId(*grid) == propId) return grid.get();
  }
  return nullptr;
}

int32_t PackData::GetPropNumById(int32_t propId) const {
  if (!mProps) return 0;
  auto it = mHeld.find(propId);
  if (it == mHeld.end()) return 0;
  // Many grids of one id can hold more than an int32 between them: the answer stops at its bounds.
  return static_cast<int32_t>(std::clamp<int64_t>(it->second, INT32_MIN, INT32_MAX));
}

// Must get the same stored grid on its way in and out, so that the amounts cancel. With grids of 2
// and 3 the id holds 5; removing the second leaves 2. The sum is 64 bits wide because several
// grids can exceed an int32.
void PackData::Tally(const module_props::PBPropsGrid2& grid, int sign) {
  const int32_t id = GridItemId(grid);
  int64_t& held = mHeld[id];
  held += sign * static_cast<int64_t>(grid.props().props_info().props_num());
  // Dropping zero entries keeps the map to ids with an amount; the reference above is invalid
  // afterwards.
  if (held == 0) mHeld.erase(id);
}

GridRecords PackData::GetAllProps(bool sort) const {
  GridRecords out;
  if (mProps) {
    out.reserve(mProps->size());
    for (const auto& [pos, grid] : *mProps) out.push_back(grid);
  }
  SortIf(out, sort);
  return out;
}

GridRecords PackData::TypeList(ItemType type) const {
  if (!mTypeProps) return {};
  auto it = mTypeProps->find(type);
  if (it == mTypeProps->end()) return {};
  return GridRecords(it->second.begin(), it->second.end());
}

GridRecords PackData::GetPropsByType(ItemType type, bool sort) const {
  GridRecords out = TypeList(type);
  SortIf(out, sort);
  return out;
}

// Unsorted, the grids come kind by kind in the order of the argument, and a kind named twice gives
// its grids twice.
GridRecords PackData::GetPropsByTypes(const std::vector<ItemType>& types, bool sort) const {
  GridRecords out;
  for (ItemType type : types) {
    GridRecords part = TypeList(type);
    out.insert(out.end(), part.begin(), part.end());
  }
  SortIf(out, sort);
  return out;
}

GridRecords PackData::GetPropsByTypes(const std::vector<int32_t>& types, bool sort) const {
  std::vector<ItemType> kinds;
  for (int32_t type : types) kinds.push_back(static_cast<ItemType>(type));
  return GetPropsByTypes(kinds, sort);
}

GridRecords PackData::GetStuffAndBlueprintProps(bool sort) const {
  return GetPropsByTypes(std::vector<ItemType>{ItemType::Stuff, ItemType::Blueprint}, sort);
}

GridRecords PackData::GetPropsByServerType(int32_t type, bool sort) const {
  return GetPropsByServerTypes({type}, sort);
}

// Reads the type stored in each grid, so items without an item row are found too, and a repeated
// type adds no duplicates.
GridRecords PackData::GetPropsByServerTypes(const std::vector<int32_t>& types, bool sort) const {
  GridRecords out;
  if (mProps) {
    for (const auto& [pos, grid] : *mProps) {
      if (std::find(types.begin(), types.end(), grid->props().props_info().props_type()) != types.end()) {
        out.push_back(grid);
      }
    }
  }
  SortIf(out, sort);
  return out;
}

GridRecords PackData::getEquippkgInfoByPos(EquipPos pos) const {
  GridRecords out;
  EquipConfig* equips = ConfigTable<EquipConfig>();
  if (!equips) return out;
  // An item must pass two tables: the item table files it as equipment, and the equipment table
  // gives its part.
  for (const ConstGridPtr& grid : TypeList(ItemType::Equip)) {
    const EquipConfigData* row = equips->getEquipConfigData(GridItemId(*grid));
    if (row && row->pos == static_cast<int32_t>(pos)) out.push_back(grid);
  }
  return out;
}

GridRecords PackData::getTokenpkgInfoByPos(int32_t pos) const {
  GridRecords out;
  TokenConfig* tokens = ConfigTable<TokenConfig>();
  if (!tokens) return out;
  for (const ConstGridPtr& grid : TypeList(ItemType::Token)) {
    const config::token_config* row = tokens->getTokenConfig(GridItemId(*grid), 1);
    if (row && row->tokenindex() == pos) out.push_back(grid);
  }
  return out;
}

std::optional<GridRecords> PackData::getJLMaterials(bool sort) const {
  if (!mProps) return GridRecords{};
  MaterialConfig* materials = ConfigTable<MaterialConfig>();
  // A missing table gives none, the same answer as a filled bag without materials.
  if (!materials) return std::nullopt;
  const std::vector<int32_t>& list = materials->getJlmaterials();
  const std::unordered_set<int32_t> ids(list.begin(), list.end());
  GridRecords out;
  for (const auto& [pos, grid] : *mProps) {
    if (ids.count(GridItemId(*grid)) != 0) out.push_back(grid);
  }
  if (out.empty()) return std::nullopt;
  if (sort) PropsSorter::SortByJlExp(out);
  return out;
}

// Appends at the end, so each kind's list is in arrival order and a modified grid moves to the
// back.
void PackData::addpropInTypeProps(const GridPtr& prop) {
  if (!mTypeProps) mTypeProps.emplace();
  (*mTypeProps)[ItemTypeOf(GridItemId(*prop))].push_back(prop);
}

// Leaves PropsNum as it was; the caller runs setNum once its changes are done.
void PackData::removeProps(int32_t pos) {
  if (!mProps) return;
  auto it = mProps->find(pos);
  if (it == mProps->end()) return;
  const int32_t itemId = GridItemId(*it->second);
  Tally(*it->second, -1);
  mProps->erase(it);
  ItemConfig* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(itemId) : nullptr;
  ItemType type = ItemType::None;
  if (row) {
    type = static_cast<ItemType>(row->ItemType);
  } else {
    engine::Debug::LogError("Can't found ItemConfig : " + std::to_string(itemId));
  }
  std::vector<GridPtr>& list = (*mTypeProps)[type];
  // The kind is looked up again, not remembered, so it must match the one used when filing. Items
  // without a row were filed under None and are found there.
  auto found = std::find_if(list.begin(), list.end(), [pos](const GridPtr& g) { return g->pos() == pos; });
  if (found != list.end()) list.erase(found);
}

// Worn state is looked up by bag position in the equip team, so a change of worn equipment calls
// for a recount as well. Without a player or an equip team, all grids count.
void PackData::setNum() {
  int32_t count = 0;
  const EquipTeam* team = PlayerData::isInstance() ? PlayerData::Instance().equipTeam.get() : nullptr;
  if (mProps) {
    for (const auto& [pos, grid] : *mProps) {
      const bool worn = grid->props().props_info().props_type() == kEquipPropsType && team &&
                        team->getEquipTeamPosAtPackPos(pos) >= 0;
      if (!worn) ++count;
    }
  }
  mPropsNum = count;
}
