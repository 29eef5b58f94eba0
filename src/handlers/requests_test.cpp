// The requests of the feature handlers that decide something before they
// send: what goes on the wire, and when nothing does.
#include <string>
#include <vector>

#include "battle/module_battle.pb.h"
#include "change_info/module_change_info.pb.h"
#include "core/msg_id.h"
#include "hero/module_hero.pb.h"
#include "handlers/campaign_receive.h"
#include "handlers/chat_receive.h"
#include "handlers/handler_test_support.h"
#include "handlers/item_receive.h"
#include "shop/module_shop.pb.h"

namespace handlertest {
namespace {

// Gives the tests two items on either side of the sale question: 2001 has colour 3 and sells at
// once, 2002 has colour 4 and raises an alert.
class FeatureRequestTest : public HandlerTest {
 protected:
  FeatureRequestTest() {
    AddRows(ConfigFile::item_config, R"(row { ItemId: 2001 ItemType: 2 ItemColor: 3 }
                                         row { ItemId: 2002 ItemType: 2 ItemColor: 4 })");
    OpenTables();
  }
  NetGameRequest& request() { return world.manager().GameRequest(); }
  // Lists the ids of the frames sent since the test began, oldest first. Frames are not used up by
  // reading, so later checks in a test count the earlier requests too.
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const auto& f : Sent()) ids.push_back(f.id);
    return ids;
  }
};

TEST_F(FeatureRequestTest, SquaresOfUnequalListsSendNothing) {
  request().HeroSetSquare({1, 2, 3}, {0, 1});
  EXPECT_TRUE(SentIds().empty());
  // Equal lengths pair up by index: index 1 gives pack position 5, square 0 and team position 1,
  // counted from zero. The single frame found below also confirms that the unequal call before it
  // sent nothing.
  request().HeroSetSquare({4, 5}, {2, 0});
  std::vector<net::ClientFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  module_hero::PBMsgSetHeroSquareReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0].body));
  ASSERT_EQ(req.hero_square().hero_team_size(), 2);
  EXPECT_EQ(req.hero_square().hero_team(1).team_pos(), 1);
  EXPECT_EQ(req.hero_square().hero_team(1).pack_pos(), 5);
  EXPECT_EQ(req.hero_square().hero_team(1).square_pos(), 0);
}

TEST_F(FeatureRequestTest, ADrawAsksForTheDrawScreenAfterwards) {
  request().DrawCard(module_shop::SHOP_CARD_GOLD_ONE, true);
  // Comparing whole vectors fixes the order as well as the ids, so 2580 has to follow 2565.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{2565, 2580}));
}

TEST_F(FeatureRequestTest, EveryShopTabButTheNormalOneBuysFromTheMysticalShop) {
  struct Row {
    ShopPopupTab::ShopType tab;
    module_shop::eShopType sent;
  } rows[] = {{ShopPopupTab::Normal, module_shop::SHOP_TYPE_COMMON},
              {ShopPopupTab::Mystical, module_shop::SHOP_TYPE_MYSTICAL},
              {ShopPopupTab::Jewel, module_shop::SHOP_TYPE_MYSTICAL}};
  for (const Row& row : rows) {
    request().shopBuyItem(row.tab, 7, 2);
    std::vector<net::ClientFrame> sent = Sent();
    // Frames pile up over the rows, so the last one belongs to the current tab; the row's tab is
    // printed if the type differs.
    ASSERT_FALSE(sent.empty());
    module_shop::PBMsgShopBuyReq req;
    ASSERT_TRUE(req.ParseFromString(sent.back().body));
    EXPECT_EQ(req.shop_type(), row.sent) << row.tab;
  }
}

TEST_F(FeatureRequestTest, AValuableSaleAsksFirst) {
  // Position 1 holds the colour 3 item and position 2 the colour 4 item. Position 9, used further
  // down, stays empty.
  FillBag({playertest::Grid(1, 2001), playertest::Grid(2, 2002)});
  ItemReceive::MultiSell({1});
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{2106}) << "colour 3 sells at once";
  ASSERT_TRUE(screens->alerts.empty());

  // Created after the first sale, so it records only what the cancelled sale posts.
  net::BusRecorder cancelled({MsgID::MULTI_SELL_CANCEL});
  ItemReceive::MultiSell({1, 2, 9});
  ASSERT_EQ(screens->alerts.size(), 1u);
  // The test runs the alert's callback directly in place of a button press.
  screens->alerts[0]->cancelHandler->notify();
  EXPECT_EQ(SentIds().size(), 1u) << "cancelled: nothing more sent";
  EXPECT_EQ(cancelled.ids(), std::vector<int>{MsgID::MULTI_SELL_CANCEL});

  ItemReceive::MultiSell({1, 2, 9});
  ASSERT_EQ(screens->alerts.size(), 2u);
  screens->alerts[1]->okHandler->notify();
  std::vector<net::ClientFrame> sent = Sent();
  // Frame 0 is still the colour 3 sale, so the confirmed sale is frame 1; the cancelled one left
  // no frame.
  ASSERT_EQ(sent.size(), 2u);
  module_hero::PBMsgBulkSellReq req;
  ASSERT_TRUE(req.ParseFromString(sent[1].body));
  EXPECT_EQ(std::vector<int32_t>(req.pack_pos().begin(), req.pack_pos().end()), (std::vector<int32_t>{1, 2, 9}))
      << "positions without a grid are sent too";
}

TEST_F(FeatureRequestTest, AKnownStageOpensWithoutAsking) {
  module_battle::PBStageBattleInfo stage;
  stage.mutable_stage_info()->set_id(301);
  stage.add_battle_info()->set_id(3011);
  // Stage 301 is stored beforehand with one battle, which is what lets the calls below open a
  // screen without a request.
  player().playerFbData.setStageBattleInfo({stage});
  CampaignReceive::GetStagesInfo({301}, true);
  EXPECT_TRUE(SentIds().empty());
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/HeDengPanel");
  EXPECT_TRUE(screens->shown[0].bundle->getValue<bool>("enter_stage"));

  // The same call now picks the other screen: with the map loaded, the known stage opens
  // GateMapPopup instead of HeDengPanel.
  later->mapLoaded = true;
  CampaignReceive::GetStagesInfo({301}, true);
  ASSERT_EQ(screens->shown.size(), 2u);
  EXPECT_EQ(screens->shown[1].path, "panels/GateMapPopup");

  // Both calls have to ask: the first passes false although 301 is known, and the second includes
  // 302, which was never stored. Each sends one request however many stages it names, hence two
  // ids and not three.
  CampaignReceive::GetStagesInfo({301}, false);
  CampaignReceive::GetStagesInfo({301, 302}, true);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{5143, 5143}));
  EXPECT_NE(world.manager().waitTranslator(), nullptr) << "a popup's stages wait for their reply";
}

TEST_F(FeatureRequestTest, TheFacePopupAsksOnlyWhileNoFaceIsKnown) {
  ChatReceive::GetFaceData();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{13313});
  EXPECT_TRUE(screens->shown.empty());
  // One default face is enough to count as known. The second call then opens the popup, and the
  // sent count stays at the one earlier request.
  player().mCommonFaces.resize(1);
  ChatReceive::GetFaceData();
  EXPECT_EQ(SentIds().size(), 1u);
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/FaceChangePopup");
}

TEST_F(FeatureRequestTest, AFaceChangeSendsOnlyTheIdAndTheKind) {
  module_change_info::PBFace face;
  face.set_face_id(12);
  face.set_face_type(3);
  // The lock and the days left are set on purpose, so that their absence from the request shows
  // they were dropped and not merely unset.
  face.set_is_lock(true);
  face.set_left_day(3);
  request().FaceChange(face);
  std::vector<net::ClientFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  module_change_info::PBMsgFaceReplaceReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0].body));
  // The debug string prints every field that is set, in field number order, so an extra field
  // would fail the comparison; this is also why the type comes before the id.
  EXPECT_EQ(req.face().ShortDebugString(), "face_type: 3 face_id: 12");
}

}  // namespace
}  // namespace handlertest
