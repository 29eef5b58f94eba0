/*
 * Passes the auction house's replies on to the screens as bus messages. Search, own-list and buy
 * replies are unpacked into a Bundle, while sell and cancel replies only signal that the step is
 * done. Nothing is stored here.
 */
#include "handlers/auction_receive.h"

#include <vector>

#include "auction/module_auction.pb.h"
#include "core/msg_id.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"

using namespace handlers;

namespace {

// Copies the repeated field into a vector, the form in which both list events carry goods.
std::vector<module_auction::PBAHGoods> Goods(const google::protobuf::RepeatedPtrField<module_auction::PBAHGoods>& list) {
  return {list.begin(), list.end()};
}

}  // namespace

void AuctionReceive::Register(NetManager& manager) {
  using namespace module_auction;
  manager.Register<PBMsgAHSearchRes>(ID_S2C_AH_SEARCH_RES, onAuctionSearch);
  manager.Register<PBMsgAHSellListRes>(ID_S2C_AH_SELL_LIST_RES, onAuctionSelfList);
  manager.Register<PBMsgAHBuyRes>(ID_S2C_AH_BUY_RES, onAuctionBuyItem);
  manager.Register<PBMsgAHSellRes>(ID_S2C_AH_SELL_RES, onAuctionSellItem);
  manager.Register<PBMsgAHCancelRes>(ID_S2C_AH_CANCEL_RES, onCancelSell);
}

// "cPage" is the page that was asked for and "tPage" the number of pages in all.
void AuctionReceive::onAuctionSearch(uint16_t, const std::shared_ptr<module_auction::PBMsgAHSearchRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("HGoods", Goods(res->ah_goods()));
  bundle->setValue("cPage", res->page_req());
  bundle->setValue("tPage", res->page_all());
  Post(MsgID::AUCTION_GETSEARCHLIST, bundle);
}

// Uses the same "HGoods" key as the search, with the tax in place of the page numbers.
void AuctionReceive::onAuctionSelfList(uint16_t, const std::shared_ptr<module_auction::PBMsgAHSellListRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("HGoods", Goods(res->ah_sell_list()));
  bundle->setValue("tax", res->tax());
  Post(MsgID::AUCTION_GETSELFLIST, bundle);
}

void AuctionReceive::onAuctionBuyItem(uint16_t, const std::shared_ptr<module_auction::PBMsgAHBuyRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // The result code is passed on unchecked, so the listener has to tell success from failure.
  bundle->setValue("result", res->buy_result());
  Post(MsgID::AUCTION_BUYCOMPLETE, bundle);
}

// The reply's content is ignored, so this message is posted whatever the reply says.
void AuctionReceive::onAuctionSellItem(uint16_t, const std::shared_ptr<module_auction::PBMsgAHSellRes>&) {
  Post(MsgID::AUCTION_FINISHTOSHOP);
}

void AuctionReceive::onCancelSell(uint16_t, const std::shared_ptr<module_auction::PBMsgAHCancelRes>&) {
  Post(MsgID::AUCTION_CANCELCOMPLETE);
}
