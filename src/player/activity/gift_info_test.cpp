/*
 * Feeds hand-built lists to the two gift singletons and compares the flags, counts and multiples
 * they derive. A recorder of three message ids shows which events a refresh posts and in what
 * order. The singletons are cleared around each test, because lists and flags would otherwise
 * carry over into the next one.
 */
#include "player/activity/gift_info.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "player/player_test_support.h"

namespace {

class GiftInfoTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    GiftInfo::clearInstance();
    SignInInfo::clearInstance();
    OpenTables();
  }
  void TearDown() override {
    GiftInfo::clearInstance();
    SignInInfo::clearInstance();
  }
  // Numbers the days from 1 in the order of the flags, so Days({3, 2}) gives day 1 flag 3 and day
  // 2 flag 2.
  static NewHandGiftList Days(std::initializer_list<uint32_t> flags) {
    NewHandGiftList list;
    uint32_t day = 1;
    for (uint32_t f : flags) {
      module_active::PBLoginAward2Client d;
      d.set_award_index(day++);
      d.set_obtain_flag(f);
      list.push_back(d);
    }
    return list;
  }
  // The days share one multiple, so an expected value depends on whether a day is found, not on
  // which one.
  static SignInList Month(std::initializer_list<uint32_t> flags, uint32_t multiple = 2) {
    SignInList list;
    uint32_t day = 1;
    for (uint32_t f : flags) {
      module_active::PBMsgSigninAward d;
      d.set_signin_index(day++);
      d.set_signin_flag(f);
      d.set_award_multiple(multiple);
      list.push_back(d);
    }
    return list;
  }
  net::BusRecorder gifts{{MsgID::NEW_HAND_GIFT_REFRESH, MsgID::TASK_LIST_REFRESH, MsgID::SIGN_IN_GIFT_REFRESH}};
};

TEST_F(GiftInfoTest, TheNewHandListSetsItsFlagsAndIsAnnounced) {
  struct Row {
    const char* name;
    NewHandGiftList list;
    int level;
    bool have, canObtain;
    int canObtainNumber;
  };
  // The level 4 row has a claimable day but no visible gift: the level limits isHaveNewHandGift
  // and leaves the claimable flag and count alone.
  const std::vector<Row> rows = {
      {"all claimed", Days({3, 3, 3}), 30, false, false, 0},
      {"open days, level 4", Days({3, 2, 1}), 4, false, true, 1},
      {"open days, level 5", Days({3, 2, 2, 1}), 5, true, true, 2},
      {"nothing claimable yet", Days({3, 1}), 30, true, false, 0},
  };
  for (const Row& row : rows) {
    // Recorded events pile up, so without this the second row would also see the first row's
    // event.
    gifts.events.clear();
    player().level = row.level;
    GiftInfo::Instance().ReflashNewHandGiftData(row.list);
    EXPECT_EQ(GiftInfo::Instance().isHaveNewHandGift(), row.have) << row.name;
    EXPECT_EQ(GiftInfo::Instance().isCanObtainNewHadGift(), row.canObtain) << row.name;
    EXPECT_EQ(GiftInfo::Instance().GetCanObtainNumber(), row.canObtainNumber) << row.name;
    ASSERT_EQ(gifts.ids(), std::vector<int>({MsgID::NEW_HAND_GIFT_REFRESH})) << row.name;
    // Stops the test before the next line would dereference a missing bundle.
    ASSERT_TRUE(gifts.events[0].second);
    EXPECT_EQ(gifts.events[0].second->getValue<std::shared_ptr<NewHandGiftList>>("gift")->size(), row.list.size());
  }
  // An empty list is kept but announces nothing and keeps the count.
  gifts.events.clear();
  GiftInfo::Instance().ReflashNewHandGiftData(NewHandGiftList{});
  EXPECT_TRUE(gifts.events.empty());
  EXPECT_EQ(GiftInfo::Instance().GetCanObtainNumber(), 0);
  EXPECT_EQ(GiftInfo::Instance().GetOneNewHandGift(0), nullptr);
}

TEST_F(GiftInfoTest, TheSignInListIsSharedWithItsActivityAndUpdatedInPlace) {
  SignInInfo& signIn = SignInInfo::Instance();
  // Flags 3 and 1 are neither 2 nor 4, so publishing this list leaves isCanSignin at its initial
  // false.
  signIn.ReflashSignInGiftData(Month({3, 1, 1}));
  EXPECT_FALSE(signIn.isCanSignin);
  EXPECT_EQ(gifts.ids(), std::vector<int>({MsgID::TASK_LIST_REFRESH, MsgID::SIGN_IN_GIFT_REFRESH}));
  const ActiveCell* cell = ActiveData::Instance().getActive(ActiveData::kSignIn);
  ASSERT_NE(cell, nullptr);
  std::shared_ptr<SignInList> shared = cell->getModuleData<SignInList>();
  ASSERT_TRUE(shared);
  // Comparing addresses proves the sharing; comparing contents would also pass for a copy.
  EXPECT_EQ(shared.get(), signIn.GetSigninData().get());

  // Day 2 becomes signable: the activity's list sees it, and the flag stays set.
  signIn.ReflashSignInGiftData(SignInReflashInfo{2, 0, 2, 1});
  // Day 2 is element 1, read through the pointer fetched before the update. Had the update stored
  // a new list, this one would still show flag 1.
  EXPECT_EQ((*shared)[1].signin_flag(), 2u);
  EXPECT_TRUE(signIn.isCanSignin);
  signIn.ReflashSignInGiftData(SignInReflashInfo{2, 0, 3, 1});
  EXPECT_TRUE(signIn.isCanSignin);

  // A day outside the list changes nothing and posts nothing.
  gifts.events.clear();
  // The month has three days, so 0 and -1 fall below the range and 4 just above it.
  for (int day : {0, -1, 4}) signIn.ReflashSignInGiftData(SignInReflashInfo{day, 0, 2, 1});
  EXPECT_TRUE(gifts.events.empty());
}

TEST_F(GiftInfoTest, TheSignInMultipleGrantsTheExtraOnlyOnAVipClaim) {
  SignInInfo& signIn = SignInInfo::Instance();
  signIn.ReflashSignInGiftData(Month({3, 5, 1}, 2));
  struct Row {
    int curSigninIndex;
    uint32_t flag;
    bool vip;
    int32_t multiple;
  };
  // Day 2 has multiple 2: flag 5 gives 2, a VIP claim gives 2 - 1 = 1 and flag 3 gives 1. Index 0
  // falls back to the first day and gives 2. Index 9 looks up position 8 of a three-day list,
  // finds no entry and gives 1.
  for (const Row& r : {Row{2, 5, false, 2}, Row{2, 5, true, 1}, Row{2, 3, false, 1}, Row{0, 5, false, 2},
                       Row{9, 5, false, 1}}) {
    signIn.curSigninIndex = r.curSigninIndex;
    EXPECT_EQ(SignInInfo::getSigninMultipleNumber(r.flag, r.vip), r.multiple)
        << r.curSigninIndex << " " << r.flag << " " << r.vip;
  }
}

}  // namespace
