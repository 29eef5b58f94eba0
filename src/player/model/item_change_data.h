#pragma once
// One applied change of the bag, as PACK_UPDATE reports it in "ChangeList".
#include <cstdint>
#include <vector>

struct ItemChangeData {
  ItemChangeData() = default;
  ItemChangeData(int32_t notifyType, int32_t itemPos, int32_t itemId)
      : NotifyType(notifyType), ItemPos(itemPos), ItemId(itemId) {}
  int32_t NotifyType = 0;  // E_NOTIFY_TYPE: 1 add, 2 modify, 3 delete
  int32_t ItemPos = 0;
  int32_t ItemId = 0;
  friend bool operator==(const ItemChangeData&, const ItemChangeData&) = default;
};

using ItemChangeList = std::vector<ItemChangeData>;
