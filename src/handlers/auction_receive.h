#pragma once
// The auction house's replies: search results, the player's own listings, a
// purchase, a new listing and a withdrawal, each passed on as a bus event for
// an auction screen.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_auction {
class PBMsgAHSearchRes;
class PBMsgAHSellListRes;
class PBMsgAHBuyRes;
class PBMsgAHSellRes;
class PBMsgAHCancelRes;
}  // namespace module_auction

class AuctionReceive {
 public:
  static void Register(NetManager& manager);

  static void onAuctionSearch(uint16_t, const std::shared_ptr<module_auction::PBMsgAHSearchRes>& res);
  static void onAuctionSelfList(uint16_t, const std::shared_ptr<module_auction::PBMsgAHSellListRes>& res);
  static void onAuctionBuyItem(uint16_t, const std::shared_ptr<module_auction::PBMsgAHBuyRes>& res);
  static void onAuctionSellItem(uint16_t, const std::shared_ptr<module_auction::PBMsgAHSellRes>& res);
  static void onCancelSell(uint16_t, const std::shared_ptr<module_auction::PBMsgAHCancelRes>& res);
};
