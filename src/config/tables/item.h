#pragma once
// The item table: what every item id is (kind, name, colour, icons,
// description, where it drops), the base of the per-kind item data, and the
// kind of an item id.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config_rows/item_config.pb.h"
#include "core/hash_string.h"

// The item kinds of the item table's kind column (the bag sorts by them too).
enum class ItemType : int32_t {
  None = 0,
  Item = 2,
  Equip = 3,
  Soul = 5,
  PlunderFragment = 6,
  Glyph = 7,
  Token = 13,
  Gem = 14,
  Blueprint = 101,
  Stuff = 102,
};

class ItemConfigData {
 public:
  // One intern table for all item descriptions.
  static HashStringGroup& hs_group();

  const std::string& ItemDescription() const { return hsDesc.value(); }
  void set_ItemDescription(std::string_view text) { hsDesc = HashString(text, hs_group()); }

  int32_t ItemId = 0;
  int32_t ItemColor = 0;
  int32_t ItemType = 0;
  std::string ItemName;
  // A hero id in decimal when the row names one (the icon shows that hero),
  // else the item icon's path.
  std::string ItemRes;
  std::string ItemResSmall;
  std::string ItemResBig;
  HashString hsDesc{"", hs_group()};
  std::vector<int32_t> drops;
};

class ItemConfig : public BaseProtoData {
 public:
  static constexpr int Shop_Refresh_Item = 20801;
  static constexpr int Plunder_Avoid_Item = 20804;
  static constexpr int Plunder_Token_Item = 21706;
  static constexpr int Palace_Secret_Key = 20818;

  // The item's data, or null (logged on every call) when it has no row. No
  // other item stands in for a missing one: it would be shown and used as if
  // it were the item asked for.
  const ItemConfigData* getItemConfigData(int itemId);
  // Every row converted, in table order, without touching the cache; the
  // table can then no longer be read by id. None when the table is missing.
  std::optional<std::vector<ItemConfigData>> getAllItemConfigData();
  static ItemConfigData transitionClass(const config::item_config& row);
  // "12" and " 0012" give "12", "-5" stays; anything else is a path.
  static std::string ConvertItemRes(const std::string& itemRes);

 private:
  std::unordered_map<int32_t, ItemConfigData> mConfigs;
};

// The base of the per-kind item data: the name and colour come from the item
// table, looked up on first need and only once (an id without a row is not
// asked for, nor logged, again).
class ItemDataBase {
 public:
  explicit ItemDataBase(int id) : mId(id) {}
  virtual ~ItemDataBase() = default;

  // Looks the id up once the item wrapper exists.
  void init();
  // "" and 0 when the item table has no row for the id.
  std::string name();
  int color();

  int32_t mId = 0;
  const ItemConfigData* mItemData = nullptr;

 private:
  bool mResolved = false;
};

class ItemTypeIDs {
 public:
  // The kind of an item id; None when the item table has no row for it.
  static ItemType getItemType(int itemId);
};
