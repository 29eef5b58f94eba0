/*
 * Checks the draw state and the shared draw checks by setting fields or feeding a reply, then
 * reading both the fields and the messages on the bus. The countdown tests pass their own frame
 * times to onUpdate, so no real time is involved. The pack and price tests set up the player's
 * limit, diamonds and tickets and look at the returned verdict, in some cases also at the alert.
 * The tests work on the shared instance, so a case that needs fresh latches has to clear it first.
 */
#include "store/draw/draw_card_info.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shop/module_shop.pb.h"
#include "store/store_test_support.h"

namespace {

using storetest::Scene;

class DrawCardInfoTest : public Scene {
 protected:
  // Fetched anew on each call, because a reference kept across clearInstance would point to the
  // old instance.
  DrawCardInfo& info() { return DrawCardInfo::Instance(); }
  int Dots() const { return BusSeen(MsgID::DRAW_CARD_REFRESH_MAIN_DOT); }
  bool LastDot() const {
    // Searches from the newest event back, so earlier dots do not matter. With no dot recorded the
    // answer is false as well, so a false result alone does not prove that a message was sent.
    for (auto it = dotBus.events.rbegin(); it != dotBus.events.rend(); ++it)
      if (it->first == MsgID::DRAW_CARD_REFRESH_MAIN_DOT && it->second) return it->second->getValue<bool>("active");
    return false;
  }
  int BusSeen(int id) const {
    int n = 0;
    for (const auto& e : dotBus.events) n += e.first == id;
    return n;
  }
  net::BusRecorder dotBus{{MsgID::DRAW_CARD_REFRESH_MAIN_DOT, MsgID::DRAW_CARD_INFO_REFALSH}};
};

TEST_F(DrawCardInfoTest, TheCountdownsTakeWholeSecondsOfEachFrameAndRaiseTheDotOnceAtTheFirstZero) {
  struct Step {
    float dt;
    int diamond, normal;
    // The fraction of a second left over after the step.
    float kept;
    bool secondChange;
    int dots;  // red-dot events so far
  };
  // In the last row 0.5 s is kept first, then 6.75 s makes 7.25: seven seconds go off, leaving 3 -
  // 7 = -4 and 4 - 7 = -3, with 0.25 kept. In the second row the normal countdown passes zero in
  // the final step, but the latches are already closed and the dot count stays at 2.
  const struct {
    const char* name;
    int diamondStart, normalStart;
    std::vector<Step> steps;
  } rows[] = {
      {"a 2.5 s frame takes 2 s and keeps 0.5 s",
       10, 20,
       {{2.5f, 8, 18, 0.5f, true, 0}, {0.25f, 8, 18, 0.75f, false, 0}, {0.25f, 7, 17, 0.0f, true, 0}}},
      {"the diamond countdown crosses zero first: one change, two evaluations, then nothing",
       2, 10,
       {{1.0f, 1, 9, 0, true, 0}, {1.0f, 0, 8, 0, true, 2}, {1.0f, -1, 7, 0, true, 2}, {8.0f, -9, -1, 0, true, 2}}},
      {"a long frame runs both below zero; nothing clamps them here",
       3, 4,
       {{0.5f, 3, 4, 0.5f, false, 0}, {6.75f, -4, -3, 0.25f, true, 2}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs open latches and no leftover fraction, so the instance and the recorded
    // events both start anew.
    DrawCardInfo::clearInstance();
    dotBus.events.clear();
    info()._diamondFreeTime = row.diamondStart;
    info()._normalFreeTime = row.normalStart;
    info()._normalFreeTimes = 1;
    for (size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& s = row.steps[i];
      info().onUpdate(s.dt);
      EXPECT_EQ(info()._diamondFreeTime, s.diamond);
      EXPECT_EQ(info()._normalFreeTime, s.normal);
      EXPECT_FLOAT_EQ(info()._passOverTime, s.kept);
      EXPECT_EQ(info().IsSceondChange(), s.secondChange);
      EXPECT_EQ(Dots(), s.dots);
      // The change flag is raised together with the first dot and nothing in the loop resets it,
      // so it holds exactly when dots have been sent.
      EXPECT_EQ(info().IsChange(), s.dots > 0);
    }
  }
}

TEST_F(DrawCardInfoTest, TheRedDotShowsAFreeDrawOfEitherKind) {
  const struct {
    int normalTime, normalLeft, diamondTime;
    bool active;
  } rows[] = {
      {0, 2, 100, true},    // free normal draws left and no wait
      {50, 2, 0, true},     // the diamond draw is free
      {0, 0, 100, false},   // no free normal draw left
      {30, 2, 100, false},  // the normal draw still waits
      {-3, 1, -1, true},
  };
  // One instance serves all rows, since showShopDot works from just the three fields that each row
  // overwrites.
  for (const auto& r : rows) {
    info()._normalFreeTime = r.normalTime;
    info()._normalFreeTimes = r.normalLeft;
    info()._diamondFreeTime = r.diamondTime;
    info().showShopDot();
    EXPECT_EQ(info().isHaveFreeDraw, r.active);
    // The message has to carry the same answer as the field, as the listeners see only the
    // message.
    EXPECT_EQ(LastDot(), r.active);
  }
}

TEST_F(DrawCardInfoTest, ANewStateReadsCostsTicketsAndTheOfferAndPostsItsEvents) {
  module_shop::PBMsgShopCardsInfoRes res;
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "common_free_times_less: 2 common_free_times_all: 5 common_free_time: 30 diamond_free_time: 0 diamond_times: 3 "
      "common_one_consume { props_list { props_id: 20802 props_num: 1 } } "
      "common_ten_consume { props_list { props_id: 2 props_num: 90000 } } "
      "diamond_one_consume { props_list { props_id: 20803 props_num: 1 } props_list { props_id: 3 props_num: 280 } } "
      "diamond_ten_consume { } diamond_half_price: 1 diamond_one_card_time: 120 diamond_half_end_time: 1800000000",
      &res));
  // Marked beforehand, so that the cleared flag further down proves that the reply resets it.
  info().MarkChange();
  info().ReflashData(&res);
  EXPECT_EQ(info()._normalFreeTimes, 2);
  EXPECT_EQ(info()._normalMaxFreeTimes, 5);
  EXPECT_TRUE(info()._isNormalTicket);
  EXPECT_EQ(info()._normalOneSprite, "icon_putongchoukaquan");
  EXPECT_EQ(info()._normalOneCost, 1);
  // The first entry here is item 2 and not the normal ticket, so its 90000 is a price and the
  // ticket flag stays down.
  EXPECT_FALSE(info()._isNormalTicketTen);
  EXPECT_EQ(info()._normalTenCost, 90000);
  // The first entry counts: a ticket, not the diamonds behind it.
  EXPECT_TRUE(info()._isDiamondTicket);
  EXPECT_EQ(info()._diamondOneSprite, "icon_zuanshichoukaquan");
  EXPECT_EQ(info()._diamondOneCost, 1);
  EXPECT_EQ(info()._diamondTenCost, 0);  // an empty list costs nothing known
  EXPECT_EQ(info()._diamondTenSprite, "");
  EXPECT_TRUE(info()._isHalfActive);
  EXPECT_FLOAT_EQ(info()._activeLeftTime, 120);
  // Taking over a reply is not itself a change; the flag waits for a countdown to end.
  EXPECT_FALSE(info().IsChange());
  EXPECT_EQ(BusSeen(MsgID::DRAW_CARD_INFO_REFALSH), 1);
  EXPECT_TRUE(LastDot());  // the diamond draw is free
  // A missing state only evaluates the dot again.
  info().ReflashData(nullptr);
  EXPECT_EQ(BusSeen(MsgID::DRAW_CARD_INFO_REFALSH), 1);
  // One dot for each call: the reply sent the first and the null call the second, without another
  // state message.
  EXPECT_EQ(Dots(), 2);
}

TEST_F(DrawCardInfoTest, TheShowcaseListsAreReplacedWholeAndPickedByThePage) {
  EXPECT_EQ(info().getCurConfigHeroIds().size(), 8u);  // before the server's lists
  module_shop::PBShowHeroCard cards;
  for (int id : {1, 2, 3}) cards.add_show_hero_common_card(id);
  for (int id : {7, 8, 9, 10, 11}) cards.add_show_hero_diamond_card(id);
  info().refreshConfigHeros(&cards);
  // A null list must leave the lists just set untouched.
  info().refreshConfigHeros(nullptr);
  EXPECT_EQ(info().getCurConfigHeroIds(), (std::vector<int32_t>{1, 2, 3}));
  // Only the page changes here, so the different length shows that the choice is made on each
  // call.
  info().curShowType = ShowType::Diamond;
  EXPECT_EQ(info().getCurConfigHeroIds(), (std::vector<int32_t>{7, 8, 9, 10, 11}));
}

TEST_F(DrawCardInfoTest, ShowNumbersAboveTenThousandCountTenThousands) {
  // The suffix is chosen to make the results readable: 250000 / 10000 = 25 followed by 0k reads
  // 250k. The row for 19999 shows that the rest is cut and not rounded.
  Texts("Gift_Wan=0k\n");
  const struct {
    int n;
    const char* text;
  } rows[] = {{0, "0"}, {9999, "9999"}, {10000, "10000"}, {10001, "10k"}, {19999, "10k"}, {250000, "250k"}};
  for (const auto& r : rows) EXPECT_EQ(DrawCardUtil::getShowNumber(r.n), r.text) << r.n;
}

TEST_F(DrawCardInfoTest, ADrawNeedsAPlaceInTheHeroPackForEveryHeroItBrings) {
  // The sum of held and drawn may equal the limit but not pass it: 90 + 10 fits into 100, while 99
  // + 10 = 109 does not. With a limit of 0 even an empty pack has no room.
  const struct {
    int held, limit, drawn;
    bool passes;
  } rows[] = {
      {99, 100, 1, true}, {99, 100, 10, false}, {90, 100, 10, true}, {100, 100, 1, false}, {0, 0, 1, false},
  };
  for (const auto& r : rows) {
    player().heroPackage.Clear();
    // Every hero gets a key of its own, since equal keys would not add to the count.
    for (int i = 0; i < r.held; ++i) player().heroPackage.Set(i + 1, std::make_shared<module_hero::PBHero>());
    player().heroPackageLimit = r.limit;
    EXPECT_EQ(DrawCardUtil::HeroPackHasRoom(r.drawn), r.passes) << r.held << "+" << r.drawn << " of " << r.limit;
  }
  // A full pack says so, and its confirm leads to the smithy's melting page.
  Texts("DrawCard_Beyound=Full\nAlert_QianWang=Go\n");
  // The last row left a pack with a limit of 0, so a single hero is already too many.
  EXPECT_FALSE(DrawCardUtil::checkBagSpace(1));
  // The alert is given a few frames to appear before it is looked for.
  Frames(3);
  ASSERT_NE(pm().curAlert(), nullptr);
}

TEST_F(DrawCardInfoTest, ThePaymentPrecheckAsksForWhatIsMissing) {
  // Roomy enough that the pack check passes, which leaves the price as the only reason for a
  // refusal.
  player().heroPackageLimit = 50;
  player().gold = 100;
  // A wait of 600 s closes the free diamond draw, so the first gold checks depend on the diamonds.
  info()._diamondFreeTime = 600;
  info()._diamondOneCost = 280;
  info()._diamondTenCost = 2520;
  info()._normalFreeTimes = 0;
  EXPECT_FALSE(DrawCardUtil::checkDrawCardTest(module_shop::SHOP_CARD_SILVER_ONE, 0));  // no ticket, no free draw
  EXPECT_FALSE(DrawCardUtil::checkDrawCardTest(module_shop::SHOP_CARD_GOLD_ONE, 0));    // too few diamonds
  // 300 covers the single draw at 280 but not the ten-draw at 2520.
  player().gold = 300;
  EXPECT_TRUE(DrawCardUtil::checkDrawCardTest(module_shop::SHOP_CARD_GOLD_ONE, 0));
  EXPECT_FALSE(DrawCardUtil::checkDrawCardTest(module_shop::SHOP_CARD_GOLD_TEN, 0));
  // With the wait over, the single draw passes without any diamonds.
  info()._diamondFreeTime = 0;
  player().gold = 0;
  EXPECT_TRUE(DrawCardUtil::checkDrawCardTest(module_shop::SHOP_CARD_GOLD_ONE, 0));  // the free draw
}

// A ten-draw of silver takes ten tickets: nine are too few.
TEST_F(DrawCardInfoTest, ATenDrawOfSilverNeedsTenTickets) {
  player().heroPackageLimit = 50;
  for (const int tickets : {9, 10, 11}) {
    // Nine, ten and eleven lie around the boundary, so a comparison that is off by one fails here.
    SCOPED_TRACE(tickets);
    FillBag({playertest::Grid(1, DrawCardInfo::NORMAL_TICKET_ITEM, tickets)});
    ASSERT_EQ(DrawCardUtil::getNormalCardTicketNum(), tickets);
    EXPECT_EQ(DrawCardUtil::checkDrawCardTest(module_shop::SHOP_CARD_SILVER_TEN, 0), tickets >= 10);
    Frames(3);
    EXPECT_EQ(pm().curAlert() != nullptr, tickets < 10) << "too few say so";
    // The alert of the nine-ticket round has to be gone, or the next round would find it and take
    // it for its own.
    if (pm().curAlert()) pm().CloseAlert(pm().curAlert());
    Frames(3);
  }
}

TEST_F(DrawCardInfoTest, TheConfusedOrderKeepsTheLastElementAndEveryValue) {
  std::vector<int32_t> order{1, 2, 3, 4, 5, 6};
  DrawCardUtil::ConfusedOrder(order);
  // The order is random, so only what holds for every outcome is checked: the last element stays,
  // and sorting gives back the same six values without loss or repeat.
  EXPECT_EQ(order.back(), 6);
  std::vector<int32_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  // A single element takes the early return and comes back unchanged.
  std::vector<int32_t> one{9};
  DrawCardUtil::ConfusedOrder(one);
  EXPECT_EQ(one, std::vector<int32_t>{9});
}

}  // namespace
