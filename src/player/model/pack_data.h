#pragma once
// The role's bag: every item grid of the player pack by bag position, the
// same grids grouped by the item table's kind, and the count of grids that
// take bag room. The role-base reply fills it; the props notice changes it
// entry by entry, and each change list is announced with one PACK_UPDATE.
// Soul fragments and the gems set in team sockets are kept in PlayerData.
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/tables/item.h"
#include "core/singleton.h"
#include "player/model/item_change_data.h"
#include "player/model/records.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

enum class EquipPos : int32_t { None = 0, Eeapon = 1, Hat = 2, Clothes = 3, Shoes = 4 };

class PackData : public Singleton<PackData> {
 public:
  // Rebuilds the bag from the login list; a position given twice keeps its
  // first grid (logged).
  void InitPackData(const google::protobuf::RepeatedPtrField<module_props::PBPropsGrid2>& props);
  // Applies a change list and posts PACK_UPDATE with "ChangeList" once, also
  // for an empty list; nothing before InitPackData.
  void RefreshData(const std::vector<const module_props::PBMsgPropsNotifyInfo*>& notifys);

  bool isFilled() const { return mProps.has_value(); }
  int32_t PropsNum() const { return mPropsNum; }
  void set_PropsNum(int32_t num) { mPropsNum = num; }

  const module_props::PBPropsGrid2* GetPropByPos(int32_t propPos) const;
  // The first grid, by ascending position, of the item id.
  const module_props::PBPropsGrid2* GetPropById(int32_t propId) const;
  int32_t GetPropNumById(int32_t propId) const;
  GridRecords GetAllProps(bool sort) const;
  // How many grids GetAllProps would list.
  int GridCount() const { return mProps ? static_cast<int>(mProps->size()) : 0; }
  GridRecords GetPropsByType(ItemType type, bool sort) const;
  GridRecords GetPropsByType(int32_t type, bool sort) const { return GetPropsByType(static_cast<ItemType>(type), sort); }
  GridRecords GetPropsByTypes(const std::vector<ItemType>& types, bool sort) const;
  GridRecords GetPropsByTypes(const std::vector<int32_t>& types, bool sort) const;
  GridRecords GetStuffAndBlueprintProps(bool sort) const;
  // By the server's props type (EPropsType), in position order. Obsolete: use GetPropsByType.
  GridRecords GetPropsByServerType(int32_t type, bool sort) const;
  // Obsolete: use GetPropsByTypes.
  GridRecords GetPropsByServerTypes(const std::vector<int32_t>& types, bool sort) const;
  // The bag's equipment of one part, in arrival order (items without an equipment row left out).
  GridRecords getEquippkgInfoByPos(EquipPos pos) const;
  // The bag's keepsakes for one keepsake slot (items without a level-1 row left out).
  GridRecords getTokenpkgInfoByPos(int32_t pos) const;
  // The refine materials; none when the bag holds none, an empty list before InitPackData.
  std::optional<GridRecords> getJLMaterials(bool sort) const;

  void addpropInTypeProps(const GridPtr& prop);
  void removeProps(int32_t pos);
  // Recounts the grids that take room: worn equipment takes none.
  void setNum();

 private:
  GridRecords TypeList(ItemType type) const;
  // Keeps the held amount of the grid's item id with the grid coming (+1) or going (-1).
  void Tally(const module_props::PBPropsGrid2& grid, int sign);

  std::optional<std::map<int32_t, GridPtr>> mProps;
  std::optional<std::map<ItemType, std::vector<GridPtr>>> mTypeProps;
  // Item id to the amount the bag holds of it: the red dots ask for many ids at each refresh.
  std::unordered_map<int32_t, int64_t> mHeld;
  ItemConfig* mConfig = nullptr;
  int32_t mPropsNum = 0;
};

// The item table's kind of an item id; None without a row.
ItemType ItemTypeOf(int32_t itemId);
