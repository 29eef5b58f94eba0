/*
 * Checks the three yuan pay pages at two levels. The refusal table runs on bare pages without a
 * delegate, since the check needs just the style and the amount held. The fixture tests give each
 * page a frame and a recording pay centre, then look at texts, confirm, editing, the ratio reply
 * and row positions. The last test installs the real page makers and confirms which page belongs
 * to which tab.
 */
#include "platform_sdk/pay/amount_pages.h"

#include <gtest/gtest.h>

#include "platform_sdk/pay/channel_pages.h"
#include "platform_sdk/pay/paid_records_view.h"
#include "platform_sdk/pay/pay_pages_test_support.h"
#include "platform_sdk/pay/qm_one_card_view.h"
#include "platform_sdk/pay/rechargeable_card_view.h"

namespace platform_sdk {
namespace {

// One amount given to one page, with the exact refusal text expected.
struct AmountCase {
  // An index into the test's `pages` array, not the style: UnionPay is 1 here but has style 2.
  int page;  // 0 Alipay, 1 UnionPay, 2 MO9
  std::optional<std::string> amount;
  std::optional<std::string> refusal;  // none: accepted
};

TEST(AmountRefusalTest, TheWholeTextMustBeAnAmountOfTheChannel) {
  const std::string alipay = "单笔充值金额限度为1~99999元的整数";
  const std::string union_ = "单笔充值金额限度为1~9999元的整数";
  const std::string mo9 = "单笔充值金额限度为5元或者10~9999之间的整数";
  const std::string blank = "请输入充值金额";
  // Blanks around a number are accepted, and an amount of nothing but whitespace counts as
  // missing. A leading zero is refused even when the value is in range, as with "0100". The
  // twenty-digit amount exceeds 64 bits, so it must be refused rather than wrap or throw. For MO9,
  // 6 and 9 probe the gap between the single value 5 and the range from 10.
  const AmountCase cases[] = {
      {0, "99999", std::nullopt},
      {0, "1", std::nullopt},
      {0, " 250 ", std::nullopt},
      {0, "100000", alipay},
      {0, "0", alipay},
      {0, "-5", alipay},
      {0, "0100", alipay},
      {0, "10abc", alipay},
      {0, "1.5", alipay},
      {0, "99999999999999999999", alipay},
      {0, std::nullopt, blank},
      {0, "", blank},
      {0, " \n", blank},
      {1, "9999", std::nullopt},
      {1, "10000", union_},
      {1, "12元", union_},
      {2, "5", std::nullopt},
      {2, "10", std::nullopt},
      {2, "9999", std::nullopt},
      {2, "4", mo9},
      {2, "6", mo9},
      {2, "9", mo9},
      {2, "05", mo9},
      {2, "10000", mo9},
      {2, "", blank},
  };
  // The order must match the numbering in `AmountCase::page`. The pages are reused from case to
  // case, each new amount replacing the last.
  const std::shared_ptr<QMAmountPayView> pages[] = {std::make_shared<AlipayView>(), std::make_shared<UnionpayPayView>(),
                                                    std::make_shared<MO9PayView>()};
  for (const AmountCase& c : cases) {
    pages[c.page]->setRechargeAmount(c.amount);
    EXPECT_EQ(pages[c.page]->amountRefusal(), c.refusal) << c.page << " amount " << c.amount.value_or("(none)");
  }
}

class AmountPagesTest : public PayPageTest {
 protected:
  // Makes fresh pages in the order Alipay, UnionPay, MO9, which the tests rely on when they index
  // the result.
  std::vector<std::shared_ptr<QMAmountPayView>> Pages() {
    std::vector<std::shared_ptr<QMAmountPayView>> pages{std::make_shared<AlipayView>(),
                                                        std::make_shared<UnionpayPayView>(),
                                                        std::make_shared<MO9PayView>()};
    for (const auto& page : pages) {
      // All three report to the same centre, so its list of styles shows the order of the
      // confirms.
      page->vxDelegate = &centre_;
      page->SetFrame({0, 0, 320, 400});
    }
    return pages;
  }
};

TEST_F(AmountPagesTest, ThePagesDifferOnlyInTheirTextsFigureAndStyle) {
  const auto pages = Pages();
  EXPECT_EQ(pages[0]->ratio, "10");
  EXPECT_EQ(pages[1]->ratio, "10");
  EXPECT_EQ(pages[2]->ratio, "9");
  EXPECT_EQ(pages[2]->unitConversionLabel->text, "（1元 = 9钻石）");
  // The number of blanks is tied to where the box is placed, so it is pinned exactly.
  EXPECT_EQ(pages[0]->chargeMoneyLabel->text, "充值金额：" + std::string(25, ' ') + "元");
  EXPECT_EQ(pages[1]->chargeMoneyLabel->text, "充值金额：" + std::string(22, ' ') + "元");
  EXPECT_EQ(pages[0]->chargeMoneyLabel->alignment, "left") << "the amount box lies in the caption's blanks";
  EXPECT_EQ(pages[0]->confirmButton->title, "使用支付宝充值");
  EXPECT_EQ(pages[1]->infoLabel->text, "请确认支付信息，使用银联卡支付");
  EXPECT_EQ(pages[2]->confirmButton->title, "使用 mo9 充值");
  for (const auto& page : pages) {
    EXPECT_EQ(page->productName, "钻石");
    EXPECT_EQ(page->titleLabel1->text, "亲爱的：");
    EXPECT_EQ(page->titleLabel2->text, "");
  }
}

TEST_F(AmountPagesTest, TheAmountShowsInTheBoxAndConfirmSendsOnlyTheStyle) {
  const auto pages = Pages();
  for (const auto& page : pages) {
    page->setRechargeAmount("250");
    EXPECT_EQ(page->chargeMoneyTextField->text, "250");
    EXPECT_EQ(page->rechargeAmount, "250");
    // The reset clears what is shown but not what is held, which is why the two are compared
    // separately.
    page->vxReset();
    EXPECT_EQ(page->chargeMoneyTextField->text, "");
    EXPECT_EQ(page->rechargeAmount, "250") << "a confirm still sends the last amount";
    page->setRechargeAmount(std::nullopt);
    EXPECT_EQ(page->chargeMoneyTextField->text, "");
    EXPECT_EQ(page->amountRefusal(), "请输入充值金额");
    // Tapped while the amount is missing and `amountRefusal` gives a message: the page still
    // passes its style on, because refusing is left to the centre.
    ASSERT_TRUE(page->confirmButton->Tap());
  }
  // One entry per page, in page order; a page that held back its confirm would leave a gap here.
  EXPECT_EQ(centre_.styles, (std::vector<int>{0, 2, 4}));
}

TEST_F(AmountPagesTest, TouchingTheAmountBoxOpensNoKeyboardAndChangesNothing) {
  const auto pages = Pages();
  pages[0]->setRechargeAmount("30");
  // Exercises both handlers of the box: one ends editing as soon as it begins, the other rejects
  // the typed character.
  pages[0]->chargeMoneyTextField->Type("5");
  EXPECT_FALSE(pages[0]->chargeMoneyTextField->editing());
  EXPECT_EQ(pages[0]->chargeMoneyTextField->text, "30");
  EXPECT_EQ(pages[0]->rechargeAmount, "30");
  EXPECT_EQ(pages[0]->activeTextField, nullptr);
}

TEST_F(AmountPagesTest, TheRatioReplyShowsWhatAYuanBuys) {
  const auto pages = Pages();
  for (const auto& page : pages) {
    // The reply replaces the built-in hint, ratio and product name alike, so all three pages end
    // with the same text whatever they started with.
    page->configUnitConversionLabelWithRatio1("1", "12", "元宝");
    EXPECT_EQ(page->unitConversionLabel->text, "（1元 = 12元宝）");
    EXPECT_EQ(page->ratio, "12");
    EXPECT_EQ(page->productName, "元宝");
    page->setGameName("宫廷");
    EXPECT_EQ(page->gameName, "宫廷");
    // Setting the game name afterwards must not bring the built-in hint back.
    EXPECT_EQ(page->unitConversionLabel->text, "（1元 = 12元宝）");
    EXPECT_GT(page->unitConversionLabel->frame().width, 0);
  }
}

// The expected tops of four rows for one device, given as y values in the page's coordinates.
struct LayoutCase {
  const char* name;
  bool phone;
  // 1 and 2 are upright, 3 and 4 landscape in the cases below.
  int orientation;
  const char* system;
  float hintTop, captionTop, boxTop, buttonTop;
};

TEST_F(AmountPagesTest, TheRowsFollowIdiomOrientationAndSystem) {
  // Page 320 x 400. The instruction fits on one line within page width - margin,
  // so its height is one line of its font (1.2 font sizes).
  const LayoutCase cases[] = {
      // phone upright: bar 10..40, goods line at 50, hint 70, info 110 (16.8 high), caption 136.8
      {"phone upright", true, 1, "8.1", 70, 136.8f, 136.8f, 350},
      // landscape: gap 5, no goods line: hint 45, info 80, caption 101.8
      {"phone landscape", true, 3, "8.1", 45, 101.8f, 101.8f, 350},
      // before 7.0 each gap is 6 less; in landscape it becomes -1
      {"phone landscape before 7", true, 4, "6.1", 39, 83.8f, 83.8f, 350},
      {"phone upright before 7", true, 2, "6.1", 64, 118.8f, 118.8f, 350},
      // tablet: bar 20..60, gap 10 both ways: hint 70, info 120 (20.4 high), caption 150.4; box 45 high
      {"tablet landscape", false, 3, "8.1", 70, 150.4f, 147.9f, 331},
      {"tablet upright", false, 1, "8.1", 70, 150.4f, 147.9f, 331},
  };
  for (const LayoutCase& c : cases) {
    // Must come before the page is made, because the constructor already picks font sizes by
    // device, and the instruction's height depends on them.
    Phone(c.phone, c.orientation, c.system);
    auto page = std::make_shared<UnionpayPayView>();
    page->SetFrame({0, 0, 320, 400});
    page->setGameName("g");
    EXPECT_FLOAT_EQ(page->unitConversionLabel->frame().y, c.hintTop) << c.name;
    EXPECT_FLOAT_EQ(page->chargeMoneyLabel->frame().y, c.captionTop) << c.name;
    EXPECT_FLOAT_EQ(page->chargeMoneyTextField->frame().y, c.boxTop) << c.name;
    EXPECT_FLOAT_EQ(page->confirmButton->frame().y, c.buttonTop) << c.name;
    // A button 200 wide centred on 320 leaves 60 at either side, whatever the device.
    EXPECT_FLOAT_EQ(page->confirmButton->frame().x, 60) << c.name;
    EXPECT_FLOAT_EQ(page->chargeMoneyTextField->frame().x, c.phone ? 108 : 115) << c.name;
  }
}

TEST_F(AmountPagesTest, TheViewsJoinThePageOnceInTheirOrder) {
  auto page = std::make_shared<AlipayView>();
  page->SetFrame({0, 0, 320, 400});
  page->setGameName("g");
  // An explicit further layout: views that have joined already must not be added again, so the
  // count stays at six.
  page->layoutSubviews();
  ASSERT_EQ(page->subviews().size(), 6u);
  EXPECT_EQ(page->subviews()[0], page->titleIMV);
  EXPECT_EQ(page->subviews()[1], page->chargeMoneyLabel);
  EXPECT_EQ(page->subviews()[2], page->chargeMoneyTextField);
  EXPECT_EQ(page->subviews()[5], page->confirmButton);
  // Alipay has its own box position on a phone, unlike the 108 checked for UnionPay above.
  EXPECT_FLOAT_EQ(page->chargeMoneyTextField->frame().x, 105);
  // The second title label starts exactly where the first one ends.
  EXPECT_FLOAT_EQ(page->titleLabel2->frame().x, page->titleLabel1->frame().width);
}

TEST_F(AmountPagesTest, TheCentreMakesEachTabsPage) {
  // The makers are shared state that installing overwrites, so a copy is kept and put back at the
  // end for other tests.
  const PayCenterPageMakers kept = PayPageMakers();
  InstallChannelPages();
  // Both makers are checked before use, as an unset one cannot be called.
  ASSERT_TRUE(PayPageMakers().payPage);
  ASSERT_TRUE(PayPageMakers().recordsPage);
  // The cast gives null for a page of another class, so each line proves the type as well as that
  // a page was made. The index equals the style these pages send: 0, 2 and 4.
  EXPECT_TRUE(std::dynamic_pointer_cast<AlipayView>(PayPageMakers().payPage(0)));
  EXPECT_TRUE(std::dynamic_pointer_cast<RechargeableCardView>(PayPageMakers().payPage(1)));
  EXPECT_TRUE(std::dynamic_pointer_cast<UnionpayPayView>(PayPageMakers().payPage(2)));
  EXPECT_TRUE(std::dynamic_pointer_cast<QMOneCardView>(PayPageMakers().payPage(3)));
  EXPECT_TRUE(std::dynamic_pointer_cast<MO9PayView>(PayPageMakers().payPage(4)));
  // The first number past the last tab yields no page.
  EXPECT_FALSE(PayPageMakers().payPage(5));
  EXPECT_TRUE(std::dynamic_pointer_cast<PaidRecordsView>(PayPageMakers().recordsPage()));
  PayPageMakers() = kept;
}

}  // namespace
}  // namespace platform_sdk
