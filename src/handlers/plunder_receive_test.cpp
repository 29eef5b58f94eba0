// Plunder's replies: the screens they open, the events they post, the raid's
// replay and the token offer's two roads.
#include <memory>
#include <string>
#include <vector>

#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "fight/module_fight.pb.h"
#include "handlers/handler_test_support.h"
#include "plunder/module_plunder.pb.h"

namespace handlertest {
namespace {

// Fixture that listens to the nine events which plunder replies can post and keeps them in order
// with their bundles. The member seen is declared below the constructor but already exists when
// its body runs, so its address can be registered there.
class PlunderReceiveTest : public HandlerTest {
 protected:
  PlunderReceiveTest() {
    for (int id : {MsgID::PLUNDER_TARGET_REFRESH, MsgID::PLUNDER_AVOIDWAR, MsgID::PLUNDER_COMPOUND,
                   MsgID::PLUNDER_RESULT_CARD, MsgID::PLUNDER_CARD_GETALL, MsgID::PLUNDER_GET_NOTIFY,
                   MsgID::PLUNDER_CHECK, MsgID::PLUNDER_BAG, MsgID::FIGHT_START})
      MsgManager::Instance().AddMsgHandler(id, &seen);
  }
  struct Seen : IMsgHandler {
    void HandleMessage(int id, const BundlePtr& bundle) override { events.emplace_back(id, bundle); }
    std::vector<std::pair<int, BundlePtr>> events;
  } seen;
};

// One row of the forwarding test: the reply's id and text, the event it must cause and the bundle
// key the listener reads.
struct EventCase {
  const char* name;
  uint16_t id;
  std::string text;
  int event;
  const char* key;
};

// The reply ids are written as plain numbers, so a changed constant in the protocol makes the test
// fail instead of moving along with it. Each reply must post exactly one event with its key; for
// the shield and the plunder check the value is compared as well.
TEST_F(PlunderReceiveTest, ForwardedRepliesPostTheirEventWithTheReply) {
  const std::vector<EventCase> cases = {
      {"refreshed targets", 11024, "plunder_frag_id: 41001", MsgID::PLUNDER_TARGET_REFRESH, "Res"},
      {"card turned", 11020, "cards_turn_over { props_id: 3 }", MsgID::PLUNDER_RESULT_CARD, "Res"},
      {"all awards", 11022, "result: 1", MsgID::PLUNDER_CARD_GETALL, "Res"},
      {"compound", 11018, "result: EM_SUCCESS", MsgID::PLUNDER_COMPOUND, "Res"},
      {"fragments updated", 11027, "props_list { props_list { props_id: 13002 } }", MsgID::PLUNDER_GET_NOTIFY, "Res"},
      {"shield", 11012, "avoid_war_remain_time: 3600", MsgID::PLUNDER_AVOIDWAR, "avoidTime"},
      {"can plunder", 11031, "result: 1", MsgID::PLUNDER_CHECK, "Result"},
      {"fragment bag", 11033, "frags { }", MsgID::PLUNDER_BAG, "info"},
  };
  for (const EventCase& c : cases) {
    // Without this, events of the earlier cases would add up and the size check would fail from
    // the second case on.
    seen.events.clear();
    Receive(c.id, c.text);
    ASSERT_EQ(seen.events.size(), 1u) << c.name;
    EXPECT_EQ(seen.events[0].first, c.event) << c.name;
    ASSERT_NE(seen.events[0].second, nullptr) << c.name;
    EXPECT_TRUE(seen.events[0].second->contains(c.key)) << c.name;
    if (c.event == MsgID::PLUNDER_CHECK) {
      EXPECT_EQ(seen.events[0].second->getValue<int>("Result"), 1);
    }
    if (c.event == MsgID::PLUNDER_AVOIDWAR) {
      EXPECT_EQ(seen.events[0].second->getValue<int>("avoidTime"), 3600);
    }
  }
}

// The three replies open three popups in the order received. Just one popup is closed along the
// way, by the target list, so the entry screen and the multiple result must not close anything.
TEST_F(PlunderReceiveTest, ScreensOpenWithTheReplyUnderRes) {
  Receive(11010, "props_id: 13002");
  Receive(11014, "plunder_frag_id: 41001");
  Receive(11035, "plunder_frag_id: 41001");
  ASSERT_EQ(screens->shown.size(), 3u);
  EXPECT_EQ(screens->shown[0].path, "panels/PlunderPopup");
  EXPECT_EQ(screens->shown[1].path, "panels/PlunderTargetSelectPopup");
  EXPECT_EQ(screens->shown[2].path, "panels/PlunderMultiResultPopup");
  for (const auto& s : screens->shown) {
    ASSERT_NE(s.bundle, nullptr) << s.path;
    EXPECT_TRUE(s.bundle->contains("Res")) << s.path;
  }
  // A target list closes the fragment's detail first.
  EXPECT_EQ(screens->closed, std::vector<std::string>{"panels/PlunderFragmentDetailPopup"});
}

// One reply must close the target list and post a single fight start. The bundle holds the whole
// reply under FightData and the fight's end report separately under report. The fight type is
// compared with the plain number 2, so renumbering the enum would be noticed here.
TEST_F(PlunderReceiveTest, ARaidsResultReplaysTheServersFightAsAPlunderFight) {
  Receive(11026, "plunder_frag_id: 41001 plunder_result: EM_SUCCESS role_id: 2 target_type: EM_NPC "
                 "end_report { dec_id: 2 fight_result: 1 }");
  EXPECT_EQ(screens->closed, std::vector<std::string>{"panels/PlunderTargetSelectPopup"});
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(seen.events[0].first, MsgID::FIGHT_START);
  const BundlePtr& b = seen.events[0].second;
  ASSERT_NE(b, nullptr);
  auto res = b->getValue<std::shared_ptr<module_plunder::PBPlunderChallengeResultRes>>("FightData");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->role_id(), 2);
  EXPECT_FALSE(b->getValue<bool>("isReplay"));
  EXPECT_EQ(b->getValue<int32_t>("fightType"), 2);
  auto report = b->getValue<std::shared_ptr<module_fight::PBFightEndReport>>("report");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->dec_id(), 2);
}

// Covers both sides of the limit. With 4 of 5 bought, one purchase is left and the popup opens;
// with 5 of 5 the popup count stays at 1 and a VIP request goes out, with the goods id 77 as its
// parameter.
TEST_F(PlunderReceiveTest, TheTokenOfferOpensItsPopupWhilePurchasesAreLeft) {
  Receive(11037, "shop_goods { goods_id: 77 goods_num_limit: 5 goods_buy_num: 4 }");
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/PlunderBuyTokenPopup");
  // Discards earlier frames, so a request found below was caused by the second offer.
  Sent();
  Receive(11037, "shop_goods { goods_id: 77 goods_num_limit: 5 goods_buy_num: 5 }");
  EXPECT_EQ(screens->shown.size(), 1u);
  module_core::PBMsgVipBuyInfoReq req;
  bool asked = false;
  // Looks for the VIP request among all frames sent, as others may go out beside it. The flag also
  // turns false when the body can't be parsed, which ends the test before the fields are read.
  for (const auto& frame : Sent())
    if (frame.id == 1075) asked = req.ParseFromString(frame.body);
  ASSERT_TRUE(asked);
  EXPECT_EQ(req.buy_type(), module_define::PRIVILEGE_PLUNDER_TOKEN_BUY_NUM);
  EXPECT_EQ(req.param(), 77);
  // An offer without its goods is logged and opens nothing.
  Receive(11037, "");
  EXPECT_EQ(screens->shown.size(), 1u);
}

}  // namespace
}  // namespace handlertest
