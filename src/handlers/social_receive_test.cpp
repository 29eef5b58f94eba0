// The friend and mail handlers: the events they post, what they keep in the
// player data, the requests they send back and the screens they open.
#include "handlers/social_receive.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "friend/module_friend.pb.h"
#include "handlers/handler_test_support.h"
#include "mail/module_mail.pb.h"
#include "red_packet/module_red_packet.pb.h"
#include "net/net_test_support.h"
#include "player/model/player_data.h"

namespace handlertest {
namespace {

// Each test starts with a fresh fixture, so counts on the player, the shown screens and the bus
// cover that test alone.
class SocialReceiveTest : public HandlerTest {
 protected:
  // The ids keep the order of the requests, so one comparison checks which requests went out, how
  // many and in what order.
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const auto& f : Sent()) ids.push_back(f.id);
    return ids;
  }
  // Only the id is kept, so two mails that share an id but differ in type both appear with the
  // same number.
  std::vector<uint32_t> MailIds() {
    std::vector<uint32_t> ids;
    for (const auto& m : player().MailList()) ids.push_back(m.mailid());
    return ids;
  }
  // The recorder covers the events the tests below expect; a test for a further event needs its id
  // added here.
  net::BusRecorder bus{{MsgID::FRIEND_REFRESH, MsgID::FRIEND_GET, MsgID::FRIEND_GIVE, MsgID::FRIEND_ONADD_REFRESH,
                        MsgID::FRIEND_DEL, MsgID::FRIEND_AGREE, MsgID::FRIEND_REFUSE, MsgID::FRIEND_REFRESH_ROCOMME,
                        MsgID::FRIEND_REFRESH_AFTER_PALACE, MsgID::FRIEND_ADD_NOTIFY, MsgID::FRIEND_AGREE_NOTIFY,
                        MsgID::FRIEND_DEL_NOTIFY, MsgID::FIGHT_START, MsgID::MAIL_REFRESH, MsgID::MAIL_REFRESH_TAG,
                        MsgID::GLYPH_UPGRADE_RES, MsgID::GLYPH_CHANGE_RES}};
};

// One reply and its full expected effect. The loop checks the event, the toast and the requests
// for each row, so a 0, a nullptr or an empty list asserts that nothing happened.
struct FriendRow {
  const char* name;
  uint16_t id;
  const char* text;
  int event;                    // 0: none
  const char* toast;            // nullptr: none
  std::vector<uint16_t> sent;   // the requests sent back
};

// Collecting, agreeing, refusing and a new application each expect one request in return. The
// delete reply (3080) and the fight reply (3101) have tests of their own, as they change more than
// a row can express.
const FriendRow kFriendRows[] = {
    {"list", 3074, "max_friend_num: 30", MsgID::FRIEND_REFRESH, nullptr, {}},
    {"collect", 3092, "role_id: 5 remain_times: 2", MsgID::FRIEND_GET, nullptr, {1069}},
    {"give", 3090, "role_id: 5 remain_times: 0 status: 3", MsgID::FRIEND_GIVE, "Friend_Send_Enery", {}},
    {"request", 3078, "role_id: 5", MsgID::FRIEND_ONADD_REFRESH, "Friend_Req_Toast", {}},
    {"agree", 3082, "friend_info { status: 1 }", MsgID::FRIEND_AGREE, nullptr, {1069}},
    {"refuse", 3084, "role_id: 5", MsgID::FRIEND_REFUSE, nullptr, {1069}},
    {"recommendations", 3097, "friend_info { status: 1 }", MsgID::FRIEND_REFRESH_ROCOMME, nullptr, {}},
    {"after a palace visit", 3099, "role_id: 5 status: 3", MsgID::FRIEND_REFRESH_AFTER_PALACE, nullptr, {}},
    {"an application", 3085, "friend_info { status: 1 }", MsgID::FRIEND_ADD_NOTIFY, nullptr, {1069}},
    {"agreed by the other", 3087, "friend_info { status: 1 }", MsgID::FRIEND_AGREE_NOTIFY, nullptr, {}},
    {"refused by the other", 3088, "role_id: 5 role_name: \"x\"", 0, nullptr, {}},
    {"deleted by the other", 3086, "role_id: 5", MsgID::FRIEND_DEL_NOTIFY, nullptr, {}},
    {"a gift received", 3093, "role_id: 5", 0, nullptr, {}},
    {"glyph upgraded", 2099, "glyph_pos: 3", MsgID::GLYPH_UPGRADE_RES, nullptr, {}},
    {"glyph changed", 2101, "equip_pos: 2", MsgID::GLYPH_CHANGE_RES, nullptr, {}},
};

// All rows run against one fixture, so whatever a row records must be wiped before the next.
TEST_F(SocialReceiveTest, EachFriendReplyPostsItsEventWithTheReply) {
  for (const FriendRow& row : kFriendRows) {
    SCOPED_TRACE(row.name);
    bus.events.clear();
    screens->toasts.clear();
    // Without this reset the 1069 sent for "collect" would also be counted for "give", which
    // expects no request.
    Sent();
    world.peer->ClearWritten();
    Receive(row.id, row.text);
    if (row.event == 0) {
      EXPECT_TRUE(bus.events.empty());
    } else {
      // ASSERT stops the test here, because the next lines index events[0] and dereference its
      // bundle.
      ASSERT_EQ(bus.ids(), std::vector<int>{row.event});
      ASSERT_NE(bus.events[0].second, nullptr);
      // Only the presence of the reply under "res" is checked, not its fields.
      EXPECT_TRUE(bus.events[0].second->contains("res"));
    }
    if (row.toast) {
      ASSERT_EQ(screens->toasts.size(), 1u);
      EXPECT_EQ(screens->toasts[0]->content, row.toast);
      EXPECT_FLOAT_EQ(screens->toasts[0]->duration, 0.8f);
    } else {
      EXPECT_TRUE(screens->toasts.empty());
    }
    // The whole list is compared, so an extra request fails the row just as a missing one does.
    EXPECT_EQ(SentIds(), row.sent);
  }
}

// The border lies at 0: role -1 leaves the count at 6, role 0 lowers it to 5. The event is posted
// in both cases.
TEST_F(SocialReceiveTest, ADeleteReplyCountsTheFriendOutOnlyForARealRole) {
  player().FriendNum = 6;
  Receive(3080, "role_id: -1");
  EXPECT_EQ(player().FriendNum, 6);
  Receive(3080, "role_id: 0");
  EXPECT_EQ(player().FriendNum, 5);
  EXPECT_EQ(bus.ids(), (std::vector<int>{MsgID::FRIEND_DEL, MsgID::FRIEND_DEL}));
}

// The reply must reach the fight listener whole: besides "report", the bundle holds the message
// under "res", and the fight_result of 1 is read back from it.
TEST_F(SocialReceiveTest, AFriendFightClosesTheCardThenStartsAReplayOfTypeFriend) {
  Receive(3101, "end_report { fight_result: 1 }");
  EXPECT_EQ(screens->closed, std::vector<std::string>{"panels/friends/FriendDetailPopup"});
  ASSERT_EQ(bus.ids(), std::vector<int>{MsgID::FIGHT_START});
  const BundlePtr& b = bus.events[0].second;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int32_t>("fightType"), 11);
  EXPECT_FALSE(b->getValue<bool>("isReplay"));
  EXPECT_TRUE(b->contains("report"));
  auto res = b->getValue<std::shared_ptr<module_friend::PBMsgS2CFriendFightRes>>("res");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->end_report().fight_result(), 1);
}

// The key is the pair of id and type. In the second list (1, 1) overwrites its subject in place,
// (1, 4) is new and goes to the end, and (2, 4), which that list leaves out, stays. Hence the ids
// 1, 2, 1.
TEST_F(SocialReceiveTest, AMailListMergesByIdAndTypeAndNeverRemoves) {
  Receive(7170, "MailList { MailInfo { MailID: 1 MailType: 1 Subject: \"a\" } MailInfo { MailID: 2 MailType: 4 } }");
  Receive(7170, "MailList { MailInfo { MailID: 1 MailType: 1 Subject: \"b\" } MailInfo { MailID: 1 MailType: 4 } }");
  EXPECT_EQ(MailIds(), (std::vector<uint32_t>{1, 2, 1}));
  EXPECT_EQ(player().MailList()[0].subject(), "b");
  EXPECT_EQ(bus.ids(), (std::vector<int>{MsgID::MAIL_REFRESH, MsgID::MAIL_REFRESH}));
}

// A reply without MailDetail reads as mail 0 through the protobuf defaults, so it behaves like the
// explicit 0. The screens are not cleared in between, so the single popup at the end counts for
// all three replies.
TEST_F(SocialReceiveTest, AContentReplyIsKeptAndOpensThePopupOnlyForARealMail) {
  Receive(7172, "MailDetail { MailID: 0 }");
  ASSERT_NE(player().curMail, nullptr);
  EXPECT_TRUE(screens->shown.empty());
  Receive(7172, "");
  EXPECT_TRUE(screens->shown.empty());
  Receive(7172, "MailDetail { MailID: 9 MailType: 4 }");
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/MailContentPopup");
  EXPECT_EQ(player().curMail->maildetail().mailid(), 9u);
}

TEST_F(SocialReceiveTest, TakingTheAwardsMarksTheMailDeletedClosesItAndShowsTheGains) {
  Receive(7178, "MailID: 3 MailType: 4");
  ASSERT_EQ(player().delMail.size(), 1u);
  EXPECT_EQ(player().delMail[0].mailid(), 3u);
  EXPECT_EQ(player().delMail[0].mailtype(), 4u);
  // Checked before the second reply, which could add to the same list.
  EXPECT_EQ(screens->closed, std::vector<std::string>{"panels/MailContentPopup"});
  EXPECT_TRUE(screens->shown.empty()) << "no drops, no gain popup";
  Receive(7178, "MailID: 4 MailType: 1 drop_list { props_list { props_type: 1 props_info_id: 2 props_num: 50 } }");
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/GainPropPopup");
  ASSERT_NE(screens->shown[0].bundle, nullptr);
  EXPECT_TRUE(screens->shown[0].bundle->contains("props"));
  EXPECT_EQ(bus.ids(), (std::vector<int>{MsgID::MAIL_REFRESH, MsgID::MAIL_REFRESH}));
}

// Markers are not merged: the same mail pushed twice leaves two, and each push asks for a redraw.
TEST_F(SocialReceiveTest, ADeletePushForAnUnknownMailStillLeavesAMarker) {
  Receive(7176, "MailID: 77 MailType: 2 sub_type: 3");
  Receive(7176, "MailID: 77 MailType: 2");
  EXPECT_EQ(player().delMail.size(), 2u);
  EXPECT_EQ(bus.ids(), (std::vector<int>{MsgID::MAIL_REFRESH, MsgID::MAIL_REFRESH}));
}

// A red packet sent says so and shows what it brought; a refused one shows nothing.
TEST_F(SocialReceiveTest, ASentRedPacketIsToldOnlyWhenTheServerTookIt) {
  struct Row {
    const char* reply;
    size_t toasts;
    bool gains;
  };
  // The last two rows show that the result code decides first: code 1 brings a filled drop list
  // and still gives neither toast nor popup.
  const Row rows[] = {
      {"result_code: 0", 1, false},
      {"result_code: 0 drop_list { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 30 } }", 1, true},
      {"result_code: 1 drop_list { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 30 } }", 0, false},
      {"result_code: -1", 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    screens->toasts.clear();
    screens->shown.clear();
    Receive(module_red_packet::ID_RED_PACKET_SEND_RES, r.reply);
    EXPECT_EQ(screens->toasts.size(), r.toasts);
    bool gains = false;
    // Searching by path keeps the check independent of any other screen the reply may open.
    for (const auto& shown : screens->shown) gains = gains || shown.path == "panels/GainPropPopup";
    EXPECT_EQ(gains, r.gains);
  }
}

// Each push carries the full count: 3 followed by 2 gives 2, where adding would give 5.
TEST_F(SocialReceiveTest, TheUnreadCountIsSetNotAdded) {
  Receive(7179, "UnReadCount: 3");
  Receive(7179, "UnReadCount: 2");
  EXPECT_EQ(player().mUnreadMail, 2u);
  EXPECT_EQ(bus.ids(), (std::vector<int>{MsgID::MAIL_REFRESH_TAG, MsgID::MAIL_REFRESH_TAG}));
}

}  // namespace
}  // namespace handlertest
