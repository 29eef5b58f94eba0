// The activity hall's replies: the gift models fed, the online-gift popup
// opened or refreshed, and the award-list, kitchen and grow-fund events.
#include <gtest/gtest.h>

#include <algorithm>

#include "active/module_active.pb.h"
#include "core/msg_id.h"
#include "handlers/handler_test_support.h"
#include "player/activity/gift_info.h"

namespace {

// Fixture that starts each test with empty gift models and loaded tables, and records the bus
// messages the handlers post.
class ActivityReceiveTest : public handlertest::HandlerTest {
 protected:
  // The models are singletons that outlive a test, so they are cleared here and again in the
  // destructor; otherwise days stored by one test would show up in the next.
  ActivityReceiveTest() {
    GiftInfo::clearInstance();
    SignInInfo::clearInstance();
    OpenTables();
  }
  ~ActivityReceiveTest() override {
    GiftInfo::clearInstance();
    SignInInfo::clearInstance();
  }
  // Paths of all screens shown so far, in order. Nothing resets them within a test, so the
  // expectations count up from reply to reply.
  std::vector<std::string> Popups() const {
    std::vector<std::string> out;
    for (const auto& s : screens->shown) out.push_back(s.path);
    return out;
  }
  // Bundle of the latest event with this id. The result is null if there was none, and also if it
  // was posted without a bundle, so callers assert on it before reading.
  BundlePtr Last(int id) const {
    BundlePtr last;
    for (const auto& e : events.events)
      if (e.first == id) last = e.second;
    return last;
  }
  // Only the ids listed here are recorded; an event outside the list would go unnoticed by the
  // checks.
  net::BusRecorder events{{MsgID::AWARD_LIST_DATA, MsgID::AWARD_LIST_GET_AWARD, MsgID::GROW_REFRESH,
                           MsgID::TASK_ICON_REFRESH, MsgID::ONLINE_GIFT_REFRESH, MsgID::ONLINE_GIFT_OBTAIN,
                           MsgID::NEW_HAND_GIFT_REFRESH, MsgID::PANELENTER_AWARD, MsgID::KITCHEN_CHANGE}};
};

// Sends the same list twice with a different client_param: 0 opens the popup, and 1 leaves the
// popup count at one and posts the refresh instead.
TEST_F(ActivityReceiveTest, TheOnlineGiftListOpensThePopupOnlyWhenAskedWithZero) {
  Receive(11274, "client_param: 0 online_award { award_id: 1 }");
  EXPECT_EQ(Popups(), std::vector<std::string>({"panels/OnLineGiftPanel"}));
  Receive(11274, "client_param: 1 online_award { award_id: 1 }");
  EXPECT_EQ(Popups().size(), 1u);
  ASSERT_TRUE(Last(MsgID::ONLINE_GIFT_REFRESH));
  EXPECT_TRUE(Last(MsgID::ONLINE_GIFT_REFRESH)->contains("OnlineGift"));
  // A claim without drops shows nothing; with drops the gain popup, then the event.
  Receive(11276, "online_award { award_id: 1 obtained: 2 }");
  EXPECT_EQ(Popups().size(), 1u);
  Receive(11276, "drop_info { props_list { props_type: 1 props_id: 3 props_num: 5 } } online_award { award_id: 1 obtained: 2 }");
  EXPECT_EQ(Popups().back(), "panels/GainPropPopup");
  ASSERT_TRUE(Last(MsgID::ONLINE_GIFT_OBTAIN));
  // The award list is read from the event although the same bundle also went to the popup.
  EXPECT_EQ(Last(MsgID::ONLINE_GIFT_OBTAIN)->getValue<std::vector<module_active::PBOnlineAward>>("OnlineGiftRefresh").size(), 1u);
}

TEST_F(ActivityReceiveTest, NewHandRepliesFeedTheModelAndAChoiceShowsItsHeroes) {
  // An obtain reply without days shows nothing, even with drops.
  Receive(11268, "drop_list { props_list { props_type: 4 props_id: 10001 props_num: 1 } }");
  EXPECT_TRUE(Popups().empty());
  // The reply was dropped before it reached the model, so there is still no gift list at all.
  EXPECT_FALSE(GiftInfo::Instance().GetNewHandGiftInfo());
  Receive(11266, "login_awards { award_index: 1 obtain_flag: 2 }");
  ASSERT_TRUE(GiftInfo::Instance().GetNewHandGiftInfo());
  // Flag 2 marks the day as ready to claim; after the reply below sets it to 3, nothing is left to
  // claim.
  EXPECT_TRUE(GiftInfo::Instance().isCanObtainNewHadGift());
  Receive(11268, "login_awards { award_index: 1 obtain_flag: 3 } drop_list { props_list { props_type: 4 props_id: 10001 props_num: 1 } }");
  EXPECT_EQ(Popups(), std::vector<std::string>({"panels/partner/AwardHeroPopup"}));
  EXPECT_FALSE(GiftInfo::Instance().isCanObtainNewHadGift());
}

// Follows one day through its claims: the list arrives, a claim is refused, a claim is granted,
// the VIP extra is claimed, and finally a push changes another day's flag.
TEST_F(ActivityReceiveTest, SignInRepliesSetTheDayAndItsMultiple) {
  Receive(11297, "signin_awards { signin_index: 1 signin_flag: 2 award_multiple: 2 } signin_awards { signin_index: 2 signin_flag: 1 }");
  const std::vector<int> seen = events.ids();
  // The list reply posts this exactly once, so a second post would fail the count.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), MsgID::PANELENTER_AWARD), 1);
  ASSERT_TRUE(SignInInfo::Instance().GetSigninData());
  // Refused: nothing changes.
  Receive(11299, "signin_index: 1 result: 5 signin_flag: 5");
  // -1 is the index before any granted sign-in. Together with the unchanged flag 2 it shows that a
  // refusal stops before the model is written.
  EXPECT_EQ(SignInInfo::Instance().curSigninIndex, -1);
  EXPECT_EQ(SignInInfo::Instance().GetSigninData(0)->signin_flag(), 2u);
  // Granted with the VIP multiple: the multiple of the day.
  Receive(11299, "signin_index: 1 result: 0 signin_flag: 5");
  // The day index counts from 1 while GetSigninData counts from 0, so day 1 is read back as entry
  // 0.
  EXPECT_EQ(SignInInfo::Instance().curSigninIndex, 1);
  EXPECT_EQ(SignInInfo::Instance().curMultiple, 2);
  EXPECT_EQ(SignInInfo::Instance().GetSigninData(0)->signin_flag(), 5u);
  // The VIP extra of a day grants the extra part only.
  Receive(11303, "signin_index: 1 result: 0 signin_flag: 5");
  EXPECT_EQ(SignInInfo::Instance().curMultiple, 1);
  // A push of the day's flag leaves the index and the multiple.
  SignInInfo::Instance().curSigninIndex = -1;
  // The index was set back to -1 by hand so that a write by the push would be visible.
  Receive(11300, "signin_index: 2 signin_flag: 4");
  EXPECT_EQ(SignInInfo::Instance().GetSigninData(1)->signin_flag(), 4u);
  EXPECT_EQ(SignInInfo::Instance().curSigninIndex, -1);
}

// Covers two activities that share the AWARD_LIST_DATA event but fill "Ext" differently, then a
// box claim.
TEST_F(ActivityReceiveTest, OpenBoxesCarryTheirNeedsInTheConditionFields) {
  Receive(11370, R"(
    open_box_award { active_award { award_id: 1 condition_num: 99 } need_props { props_info { props_id: 70 props_num: 3 } has_num: 1 } }
    open_box_award { active_award { award_id: 2 } need_props { props_info { props_id: 70 props_num: 5 } has_num: 5 } })");
  BundlePtr b = Last(MsgID::AWARD_LIST_DATA);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->getValue<int32_t>("AwardId"), 7);
  // Held counts in box order: 1 of the 3 needed for the first box, 5 of the 5 needed for the
  // second.
  EXPECT_EQ(b->getValue<BundlePtr>("Ext")->getValue<std::vector<int32_t>>("Has"), std::vector<int32_t>({1, 5}));
  const auto awards = b->getValue<std::vector<module_active::PBAwardItem>>("TaskInfo");
  ASSERT_EQ(awards.size(), 2u);
  // The 99 sent with the award itself has been replaced by the 3 from need_props.
  EXPECT_EQ(awards[0].condition_num(), 3);
  EXPECT_EQ(awards[1].condition_num(), 5);
  EXPECT_EQ(awards[0].condition_type(), 70);
  // The recruit reward: the money recruits under "Gold", the diamond ones under "Diamond".
  Receive(11380, "money_times: 4 gold_times: 2 awards { award_list { award_id: 9 } }");
  // Fetched again, because b still points to the bundle of the open-box reply.
  b = Last(MsgID::AWARD_LIST_DATA);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->getValue<BundlePtr>("Ext")->getValue<int32_t>("Gold"), 4);
  EXPECT_EQ(b->getValue<BundlePtr>("Ext")->getValue<int32_t>("Diamond"), 2);
  Receive(11367, "award_index: 2 award_state: 3");
  b = Last(MsgID::AWARD_LIST_GET_AWARD);
  ASSERT_TRUE(b);
  // award_index 2 arrives as "Id" and award_state 3 as "Status".
  EXPECT_EQ(b->getValue<int32_t>("Id"), 2);
  EXPECT_EQ(b->getValue<int32_t>("Status"), 3);
}

TEST_F(ActivityReceiveTest, AClosedGrowFundLeavesTheHallWithAnEmptyRefresh) {
  // Seeds the hall with an entry for the fund, whose id is 10. The content does not matter here;
  // it only has to exist so that its removal can be seen.
  ActiveData::Instance().setActiveModuleData(10, std::make_shared<int>(1));
  Receive(11344, "is_open: 0 buy_flag: 1 grow_up_award { award_id: 1 obtain_flag: 2 }");
  BundlePtr b = Last(MsgID::GROW_REFRESH);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->contains("Notify"));
  // An open fund, is_open 0, must leave the entry where it is.
  ASSERT_NE(ActiveData::Instance().getActive(10), nullptr);
  // Cleared so that the exact list of ids below covers the closing reply alone.
  events.events.clear();
  Receive(11337, "grow_up_notify { is_open: 1 }");
  EXPECT_EQ(ActiveData::Instance().getActive(10), nullptr);
  // The order matters too: the icons are refreshed after the removal and before the page is told.
  EXPECT_EQ(events.ids(), std::vector<int>({MsgID::TASK_ICON_REFRESH, MsgID::GROW_REFRESH}));
  ASSERT_TRUE(events.events.back().second);
  EXPECT_FALSE(events.events.back().second->contains("Notify"));
  // A refused claim shows nothing but still refreshes its row.
  Receive(11348, "result: 3 grow_up_award { award_id: 1 obtain_flag: 2 }");
  EXPECT_TRUE(Popups().empty());
  ASSERT_TRUE(Last(MsgID::GROW_REFRESH));
  EXPECT_TRUE(Last(MsgID::GROW_REFRESH)->contains("Award"));
  Receive(11348, "result: 0 grow_up_award { award_id: 1 obtain_flag: 3 drop_info { props_info { props_type: 1 props_id: 3 props_num: 5 } } }");
  // Only the claim with result 0 adds a popup; the refused one before it added none.
  EXPECT_EQ(Popups(), std::vector<std::string>({"panels/GainPropPopup"}));
}

}  // namespace
