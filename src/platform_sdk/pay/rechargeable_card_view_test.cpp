#include "platform_sdk/pay/rechargeable_card_view.h"

#include <gtest/gtest.h>

#include "platform_sdk/pay/pay_pages_test_support.h"

namespace platform_sdk {
namespace {

using RechargeableCardViewTest = OnePageTest<RechargeableCardView>;

TEST_F(RechargeableCardViewTest, StartsOnTheFirstRowsWithItsOwnDefaults) {
  EXPECT_EQ(page_->chargeChannelStyle, 20);
  EXPECT_EQ(page_->chargeMoneyStyle, 100);
  EXPECT_EQ(page_->cardStyleTextField->text, "   移 动");
  EXPECT_EQ(page_->cardValueTextField->text, "   10元");
  EXPECT_EQ(page_->cardStyleSelectedIndexPath, (CardListPosition{0, 0}));
  EXPECT_EQ(page_->cardValueSelectedIndexPath, (CardListPosition{0, 0}));
  // A closed list has no width, so it takes no room on the page before its button is tapped.
  EXPECT_EQ(page_->cardStyleTableView->frame().width, 0);
}

// One amount from the game with the text and yuan it must select; `nullopt` stands for no amount
// at all.
struct CardAmountCase {
  std::optional<std::string> amount;
  const char* shown;
  int face;
};

// The smallest face value not below the amount wins: 11 goes to 20, 150 to 200 and 301 to 500.
// Above the largest card, as with 100000, the choice stays at 500. Zero, negative and unreadable
// amounts fall back to 10, while "25abc" counts as 25 and goes to 30.
TEST_F(RechargeableCardViewTest, AnAmountChoosesTheFaceValueThatCoversIt) {
  const CardAmountCase cases[] = {
      {"10", "   10元", 10},     {"11", "   20元", 20},   {"100", "   100元", 100}, {"150", "   200元", 200},
      {"300", "   300元", 300},  {"301", "   500元", 500}, {"100000", "   500元", 500}, {"0", "   10元", 10},
      {"-5", "   10元", 10},     {"abc", "   10元", 10},  {"", "   10元", 10},       {std::nullopt, "   10元", 10},
      {"25abc", "   30元", 30},
  };
  // The cases share one page, so each starts from the choice before it. "0" follows a case that
  // left 500, which shows that the fallback really sets 10 and does not just keep the old value.
  for (const CardAmountCase& c : cases) {
    page_->cardAccTextField->text = "123";
    page_->cardPwdTextField->text = "456";
    page_->setRechargeAmount(c.amount);
    EXPECT_EQ(page_->cardValueTextField->text, c.shown) << c.amount.value_or("(none)");
    EXPECT_EQ(page_->chargeMoneyStyle, c.face) << c.amount.value_or("(none)");
    // The amount is kept as it came, not rounded to the card: after "11" the page holds "11"
    // beside a face value of 20.
    EXPECT_EQ(page_->rechargeAmount, c.amount);
    EXPECT_EQ(page_->cardAccTextField->text, "");
    EXPECT_EQ(page_->cardPwdTextField->text, "");
  }
  EXPECT_EQ(page_->chargeChannelStyle, 20) << "the operator is not touched";
}

TEST_F(RechargeableCardViewTest, OpeningOneListClosesTheOtherAndGrowsOverThreeTenths) {
  ASSERT_TRUE(page_->cardStyleButton->Tap());
  EXPECT_TRUE(page_->cardStyleButton->selected);
  Advance(0.3);
  const device::NativeRect box = page_->cardStyleBgView->frame();
  // The height left between the bottom of the operator box and the top of the confirm button; an
  // open list may not grow past it.
  const float room = page_->confirmButton->frame().y - (box.y + box.height);
  // Three rows of 36 make 108. The 2 extra make up for the list starting 2 above the bottom edge
  // of its box, so its rows still get the full height.
  EXPECT_FLOAT_EQ(page_->cardStyleTableView->frame().height, std::min(108.0f, room) + 2);
  EXPECT_FLOAT_EQ(page_->cardStyleTableView->frame().y, box.y + box.height - 2);

  ASSERT_TRUE(page_->cardValueButton->Tap());
  EXPECT_FALSE(page_->cardStyleButton->selected);
  EXPECT_EQ(page_->cardStyleTableView->frame().width, 0);
  EXPECT_EQ(page_->cardStyleTableView->frame().height, 0);
  EXPECT_EQ(page_->cardValueTableView->frame().height, 0) << "it grows from nothing";
  // The test clock shows only the end of the animation: at 0.29 the height is still 0, and the
  // last 0.01 brings the whole list.
  Advance(0.29);
  EXPECT_EQ(page_->cardValueTableView->frame().height, 0);
  Advance(0.01);
  const device::NativeRect valueBox = page_->cardValueBgView->frame();
  const float valueRoom = page_->confirmButton->frame().y - (valueBox.y + valueBox.height);
  // Eight rows of 36 make 288, cut to the room above the confirm button. The extra here is 3, so a
  // list that starts 2 above the box's edge may end 1 below the button's top, which the next check
  // allows.
  EXPECT_FLOAT_EQ(page_->cardValueTableView->frame().height, std::min(288.0f, valueRoom) + 3);
  EXPECT_LE(page_->cardValueTableView->frame().y + page_->cardValueTableView->frame().height,
            page_->confirmButton->frame().y + 1);
  // The open box is in front of the page, its list just under it.
  ASSERT_GE(page_->subviews().size(), 2u);
  // Later subviews are drawn over earlier ones, so the order at the end of the vector decides what
  // covers what.
  EXPECT_EQ(page_->subviews().back(), page_->cardValueBgView);
  EXPECT_EQ(page_->subviews()[page_->subviews().size() - 2], page_->cardValueTableView);
}

TEST_F(RechargeableCardViewTest, AClosedListShowsNoneOfItsRows) {
  EXPECT_TRUE(page_->cardValueTableView->hidden) << "rows made by an amount stay out of sight";
  EXPECT_EQ(page_->cardValueButton->title, "▼");
  ASSERT_TRUE(page_->cardValueButton->Tap());
  EXPECT_FALSE(page_->cardValueTableView->hidden);
  EXPECT_EQ(page_->cardValueButton->title, "▲");
  Advance(0.3);
  ASSERT_EQ(page_->cardValueTableView->cells().size(), 8u);
  // Rows take their width from the box, not from the list, which has width 0 while it is closed.
  EXPECT_EQ(page_->cardValueTableView->cells()[0]->frame().width, 200) << "the rows are the box's width";
  ASSERT_TRUE(page_->cardStyleButton->Tap());
  EXPECT_TRUE(page_->cardValueTableView->hidden);
  EXPECT_EQ(page_->cardValueButton->title, "▼");
}

TEST_F(RechargeableCardViewTest, TappingTheOpenListsButtonClosesItAtOnce) {
  ASSERT_TRUE(page_->cardValueButton->Tap());
  ASSERT_TRUE(page_->cardValueButton->Tap());
  EXPECT_FALSE(page_->cardValueButton->selected);
  EXPECT_EQ(page_->cardValueTableView->frame().height, 0);
  // Runs well past the 0.3 of the opening animation, whose end must not bring back a list that was
  // closed in the meantime.
  Advance(1);
  EXPECT_EQ(page_->cardValueTableView->frame().height, 0) << "the animation ends where the list was left";
  EXPECT_EQ(page_->cardValueSelectedIndexPath, (CardListPosition{0, 0}));
}

TEST_F(RechargeableCardViewTest, ChoosingRowsSetsOperatorAndFaceValue) {
  ASSERT_TRUE(page_->cardStyleButton->Tap());
  Advance(0.3);
  ASSERT_TRUE(page_->cardStyleTableView->SelectRow(2));
  EXPECT_EQ(page_->chargeChannelStyle, 22);
  EXPECT_EQ(page_->cardStyleTextField->text, "   电 信");
  EXPECT_EQ(page_->cardStyleTableView->frame().height, 0);
  EXPECT_FALSE(page_->cardStyleButton->selected);
  ASSERT_TRUE(page_->cardValueButton->Tap());
  // The row is picked without waiting for the list to grow; a choice must count from the moment
  // the list opens.
  ASSERT_TRUE(page_->cardValueTableView->SelectRow(7));
  EXPECT_EQ(page_->chargeMoneyStyle, 500);
  EXPECT_EQ(page_->cardValueTextField->text, "   500元");
  ASSERT_TRUE(page_->cardValueButton->Tap());
  // The rows run 10, 20, 30, 50, 100, 200, 300, 500, so row 3 is 50 yuan.
  ASSERT_TRUE(page_->cardValueTableView->SelectRow(3));
  EXPECT_EQ(page_->chargeMoneyStyle, 50);
}

TEST_F(RechargeableCardViewTest, TheChosenRowIsTealTheOthersGrey) {
  ASSERT_TRUE(page_->cardStyleButton->Tap());
  ASSERT_TRUE(page_->cardStyleTableView->SelectRow(1));
  const auto& cells = page_->cardStyleTableView->cells();
  ASSERT_EQ(cells.size(), 3u);
  // Gives the colour and text of the first label in a row, joined by a space, or an empty string
  // for a row without a label.
  auto ink = [&](size_t row) {
    for (const auto& v : cells[row]->subviews())
      if (auto label = std::dynamic_pointer_cast<device::Label>(v)) return label->color + " " + label->text;
    return std::string();
  };
  EXPECT_EQ(ink(0), "rgb(189,187,188) 移 动");
  EXPECT_EQ(ink(1), "rgb(64,205,188) 联 通");
  EXPECT_EQ(ink(2), "rgb(189,187,188) 电 信");
}

TEST_F(RechargeableCardViewTest, TheCentreReadsTheTextAsEditingBegan) {
  // Typing starts editing but does not store the text. `cardNoString` changes when the field
  // returns, which also moves the player on to the password; returning from the password leaves no
  // active field.
  page_->cardAccTextField->Type("1234567890");
  EXPECT_EQ(page_->activeTextField, page_->cardAccTextField);
  ASSERT_TRUE(page_->confirmButton->Tap());
  EXPECT_EQ(centre_.styles, std::vector<int>{1});
  EXPECT_EQ(page_->cardNoString, "") << "the page neither checks nor ends editing";
  page_->cardAccTextField->shouldReturn();
  EXPECT_EQ(page_->cardNoString, "1234567890");
  EXPECT_TRUE(page_->cardPwdTextField->editing());
  page_->cardPwdTextField->Type("密码 with any length and characters 0123456789");
  page_->cardPwdTextField->shouldReturn();
  EXPECT_EQ(page_->cardPwdString, "密码 with any length and characters 0123456789");
  EXPECT_EQ(page_->activeTextField, nullptr);
  page_->vxReset();
  EXPECT_EQ(page_->cardAccTextField->text, "");
  EXPECT_FALSE(page_->cardNoString);
}

TEST_F(RechargeableCardViewTest, TheRatioReplyShowsWhatAYuanBuys) {
  // The first two arguments are the two sides of the rate, so "1" and "12" read as 1 yuan for 12
  // coins. A missing coin name keeps the one from the last reply.
  page_->configUnitConversionLabelWithRatio1("1", "12", "元宝");
  EXPECT_EQ(page_->unitConversionLabel->text, "（1元 = 12元宝,卡面值需与充值金额一致）");
  EXPECT_EQ(page_->ratio, "12");
  EXPECT_GT(page_->unitConversionLabel->frame().width, 0);
  EXPECT_EQ(page_->confirmButton->frame(), (device::NativeRect{60, 355, 200, 35}));
  page_->configUnitConversionLabelWithRatio1("2", "25", std::nullopt);
  EXPECT_EQ(page_->unitConversionLabel->text, "（2元 = 25元宝,卡面值需与充值金额一致）") << "the name kept";
}

// The card's password is masked on screen and in the text walk, as the login's are.
TEST_F(RechargeableCardViewTest, TheCardPasswordIsMasked) {
  EXPECT_TRUE(page_->cardPwdTextField->secure);
  EXPECT_FALSE(page_->cardAccTextField->secure);
  page_->cardPwdTextField->BeginEditing();
  page_->cardPwdTextField->Type("s3cret99");
  page_->cardPwdTextField->EndEditing();
  EXPECT_EQ(page_->cardPwdString, "s3cret99");
  EXPECT_EQ(page_->cardPwdTextField->Describe().find("s3cret99"), std::string::npos);
}

// The stored strings must go along with the visible text, since the centre reads the strings and
// not the fields.
TEST_F(RechargeableCardViewTest, AResetForgetsTheTypedCardToo) {
  page_->cardAccTextField->BeginEditing();
  page_->cardAccTextField->Type("123");
  page_->cardPwdTextField->BeginEditing();
  page_->cardPwdTextField->Type("456");
  page_->cardPwdTextField->EndEditing();
  page_->vxReset();
  EXPECT_EQ(page_->cardAccTextField->text, "");
  EXPECT_FALSE(page_->cardNoString) << "nothing hidden is left to send";
  EXPECT_FALSE(page_->cardPwdString);
}

// A missing position on either side is unequal to a present one. With both present, row and
// section must match: row 2 of section 0 is not row 2 of section 1.
TEST(RechargeableCardListTest, PositionsAreEqualOnlyWhenBothArePresent) {
  EXPECT_FALSE(RechargeableCardView::ISIndexPath(std::nullopt, CardListPosition{}));
  EXPECT_FALSE(RechargeableCardView::ISIndexPath(CardListPosition{}, std::nullopt));
  EXPECT_TRUE(RechargeableCardView::ISIndexPath(CardListPosition{2, 0}, CardListPosition{2, 0}));
  EXPECT_FALSE(RechargeableCardView::ISIndexPath(CardListPosition{2, 0}, CardListPosition{2, 1}));
}

}  // namespace
}  // namespace platform_sdk
