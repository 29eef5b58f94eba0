#pragma once
// The item messages: the push that keeps the bag and the soul package current,
// the use-item dialog and its result, sale results, and buying bag room; and the
// bulk sale, which asks first when something valuable is among the items.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NetManager;
namespace module_props {
class PBMsgPropsNotify;
}
namespace module_hero {
class PBMsgUsePropsInfoRes;
class PBMsgUsePropsRes;
class PBMsgSellPropsRes;
class PBMsgBulkSellRes;
}  // namespace module_hero
namespace module_shop {
class PBMsgBuyPackGoodsConsumeGetRes;
class PBMsgBuyPackGoodsRes;
}  // namespace module_shop

// What the amount-selection popup shows and whom it tells the chosen amount.
struct AmountData {
  int32_t realNum = 0;
  int32_t propNum = 0;
  int32_t propId = 0;
  int32_t propType = 0;
  std::string btnTitle;
  std::string tip;
  std::function<void(int32_t amount)> selected;
  int32_t relatedId = 0;
  int32_t relatedType = 0;
  int32_t relatedNum = 0;
};

class ItemReceive {
 public:
  // Items above this colour make a sale ask for confirmation.
  static constexpr int32_t kValuableColour = 3;

  static void Register(NetManager& manager);

  static void onPropsNotify(uint16_t, const std::shared_ptr<module_props::PBMsgPropsNotify>& notify);
  static void onItemUseInfo(uint16_t, const std::shared_ptr<module_hero::PBMsgUsePropsInfoRes>& res);
  static void onGetItemList(uint16_t, const std::shared_ptr<module_hero::PBMsgUsePropsRes>& res);
  static void onStuffsell(uint16_t, const std::shared_ptr<module_hero::PBMsgSellPropsRes>& res);
  static void onMultiSell(uint16_t, const std::shared_ptr<module_hero::PBMsgBulkSellRes>& res);
  static void onBuyBagInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyPackGoodsConsumeGetRes>& res);
  static void onBuyBagRes(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyPackGoodsRes>& res);

  // One request for every position; an alert first when any item is valuable.
  static void MultiSell(const std::vector<int32_t>& poses);
};
