// The auction house's requests on the wire and its replies on the bus.
#include <gtest/gtest.h>

#include "auction/module_auction.pb.h"
#include "core/msg_id.h"
#include "handlers/handler_test_support.h"

namespace handlertest {
namespace {

// Fixture for the auction tests. Requests go out through the shared NetManager and are read back
// as frames, while the recorder keeps the five auction events, so a test can check both directions
// without a screen.
class AuctionTest : public HandlerTest {
 protected:
  NetGameRequest& Request() { return NetManager::Instance().GameRequest(); }
  // With nothing sent this returns a default frame, because calling back() on an empty vector is
  // undefined.
  net::ClientFrame LastSent() {
    const auto frames = Sent();
    return frames.empty() ? net::ClientFrame{} : frames.back();
  }
  net::BusRecorder auctionBus{{MsgID::AUCTION_GETSEARCHLIST, MsgID::AUCTION_FINISHTOSHOP, MsgID::AUCTION_GETSELFLIST,
                               MsgID::AUCTION_BUYCOMPLETE, MsgID::AUCTION_CANCELCOMPLETE}};
};

TEST_F(AuctionTest, TheRequestsCarryTheirFields) {
  Request().GetAuctionList({20801, 3001}, module_auction::EM_AH_COUNT, 2, true);
  net::ClientFrame f = LastSent();
  EXPECT_EQ(f.id, module_auction::ID_C2S_AH_SEARCH_REQ);
  module_auction::PBMsgAHSearchReq search;
  ASSERT_TRUE(search.ParseFromString(f.body));
  EXPECT_EQ(search.props_list_size(), 2);
  EXPECT_EQ(search.props_list(1), 3001);
  EXPECT_EQ(search.search_type(), module_auction::EM_AH_COUNT);
  EXPECT_EQ(search.page_req(), 2);
  EXPECT_TRUE(search.be_ascend());
  // No ids: the sort, the page and the direction still go.
  Request().GetAuctionList({}, module_auction::EM_AH_QUALITY, 0, false);
  // The same message object is parsed into again. ParseFromString clears it first, so the two ids
  // of the first search cannot linger and a size of 0 does come from this frame.
  ASSERT_TRUE(search.ParseFromString(LastSent().body));
  EXPECT_EQ(search.props_list_size(), 0);
  EXPECT_EQ(search.search_type(), module_auction::EM_AH_QUALITY);
  Request().GetAuctionMySelfList();
  f = LastSent();
  EXPECT_EQ(f.id, module_auction::ID_C2S_AH_SELL_LIST_REQ);
  EXPECT_TRUE(f.body.empty());
  // The id is larger than 32 bits can hold (the maximum is 4294967295), so a sequence id narrowed
  // anywhere on the way would fail the comparison below.
  Request().AuctionBuyItem(9000000000123ull);
  module_auction::PBMsgAHBuyReq buy;
  ASSERT_TRUE(buy.ParseFromString(LastSent().body));
  EXPECT_EQ(buy.sequence_id(), 9000000000123ull);
  Request().AuctionCancelSell(77);
  f = LastSent();
  EXPECT_EQ(f.id, module_auction::ID_C2S_AH_CANCEL_REQ);
  module_props::PBPropsInfo item;
  item.set_props_info_id(2001);
  item.set_props_num(3);
  Request().SetAuctionSell(item, 450, 4);
  module_auction::PBMsgAHSellReq sell;
  ASSERT_TRUE(sell.ParseFromString(LastSent().body));
  EXPECT_EQ(sell.props_info().props_info_id(), 2001);
  EXPECT_EQ(sell.price(), 450);
  EXPECT_EQ(sell.color(), 4);
}

TEST_F(AuctionTest, EachReplyPostsItsEventWithItsKeys) {
  // Each row gives a reply id, its body as text, the event expected for it and the bundle keys
  // that must be present. An empty key list means the event must come with a null bundle.
  const struct {
    uint16_t id;
    const char* text;
    int event;
    std::vector<std::string> keys;
  } rows[] = {
      {module_auction::ID_S2C_AH_SEARCH_RES, "ah_goods { sequence_id: 5 goods_price: 10 } page_req: 1 page_all: 3",
       MsgID::AUCTION_GETSEARCHLIST, {"HGoods", "cPage", "tPage"}},
      {module_auction::ID_S2C_AH_SELL_LIST_RES, "ah_sell_list { sequence_id: 6 } tax: 5", MsgID::AUCTION_GETSELFLIST,
       {"HGoods", "tax"}},
      {module_auction::ID_S2C_AH_BUY_RES, "sequence_id: 5 buy_result: 1", MsgID::AUCTION_BUYCOMPLETE, {"result"}},
      {module_auction::ID_S2C_AH_SELL_RES, "", MsgID::AUCTION_FINISHTOSHOP, {}},
      {module_auction::ID_S2C_AH_CANCEL_RES, "sequence_id: 6", MsgID::AUCTION_CANCELCOMPLETE, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    // Clearing per row makes the size check count this row's events alone, so a reply that posts
    // nothing or posts twice fails.
    auctionBus.events.clear();
    Receive(r.id, r.text);
    ASSERT_EQ(auctionBus.events.size(), 1u);
    EXPECT_EQ(auctionBus.events[0].first, r.event);
    const BundlePtr& b = auctionBus.events[0].second;
    if (r.keys.empty()) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    for (const std::string& key : r.keys) EXPECT_TRUE(b->contains(key)) << key;
  }
  // The recorder is not cleared after the last row, so back() picks out the newest event. Two
  // goods in the reply must stay two entries in their order, with sequence id 8 at index 1.
  Receive(module_auction::ID_S2C_AH_SEARCH_RES, "ah_goods { sequence_id: 5 } ah_goods { sequence_id: 8 } page_all: 2");
  const auto goods = auctionBus.events.back().second->getValue<std::vector<module_auction::PBAHGoods>>("HGoods");
  ASSERT_EQ(goods.size(), 2u);
  EXPECT_EQ(goods[1].sequence_id(), 8u);
  EXPECT_EQ(auctionBus.events.back().second->getValue<int32_t>("tPage"), 2);
}

}  // namespace
}  // namespace handlertest
