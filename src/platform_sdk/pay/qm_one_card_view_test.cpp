#include "platform_sdk/pay/qm_one_card_view.h"

#include <gtest/gtest.h>

#include "platform_sdk/pay/pay_pages_test_support.h"

namespace platform_sdk {
namespace {

using QMOneCardViewTest = OnePageTest<QMOneCardView>;

struct ConfirmCase {
  const char* number;
  const char* password;
  bool requested;
};

TEST_F(QMOneCardViewTest, ConfirmAsksForStyleThreeOnlyWithBothFieldsFilled) {
  const ConfirmCase cases[] = {
      {"", "", false}, {"1234", "", false}, {"", "99", false}, {" ", " ", true}, {"1234", "99", true},
  };
  for (const ConfirmCase& c : cases) {
    device::SystemAlerts::Reset();
    centre_.styles.clear();
    page_->vxReset();
    page_->cardAccTextField->Type(c.number);
    page_->cardPwdTextField->Type(c.password);
    ASSERT_TRUE(page_->confirmButton->Tap());
    if (c.requested) {
      EXPECT_EQ(centre_.styles, std::vector<int>{3}) << c.number << "/" << c.password;
      EXPECT_EQ(ShownAlert(), "");
      EXPECT_EQ(page_->cardNoString, c.number);
      EXPECT_EQ(page_->cardPwdString, c.password);
    } else {
      EXPECT_TRUE(centre_.styles.empty()) << c.number << "/" << c.password;
      EXPECT_EQ(ShownAlert(), "/请输入卡号或密码");
      ASSERT_TRUE(device::SystemAlerts::Current());
      EXPECT_EQ(device::SystemAlerts::Current()->buttons, std::vector<std::string>{"OK"});
      EXPECT_EQ(page_->cardAccTextField->text, c.number) << "the fields keep their texts";
    }
  }
}

TEST_F(QMOneCardViewTest, ConfirmEndsEditingSoTheCentreReadsWhatIsTyped) {
  page_->cardAccTextField->Type("12345");
  page_->cardAccTextField->shouldReturn();
  EXPECT_TRUE(page_->cardPwdTextField->editing()) << "return in the number moves to the password";
  EXPECT_EQ(page_->cardNoString, "12345");
  page_->cardPwdTextField->Type("678");
  EXPECT_EQ(page_->activeTextField, page_->cardPwdTextField);
  EXPECT_EQ(page_->cardPwdString, "") << "taken when editing began";
  ASSERT_TRUE(page_->confirmButton->Tap());
  EXPECT_FALSE(page_->cardPwdTextField->editing());
  EXPECT_EQ(page_->activeTextField, nullptr);
  EXPECT_EQ(page_->cardPwdString, "678");
  EXPECT_EQ(centre_.styles, std::vector<int>{3});
}

TEST_F(QMOneCardViewTest, OneFieldEditsAtATime) {
  page_->cardAccTextField->Type("42");
  page_->cardPwdTextField->Type("7");
  EXPECT_FALSE(page_->cardAccTextField->editing()) << "the focus moved to the password";
  EXPECT_EQ(page_->cardNoString, "42");
  EXPECT_EQ(page_->activeTextField, page_->cardPwdTextField);
}

TEST_F(QMOneCardViewTest, ReturnInThePasswordClosesTheKeyboard) {
  page_->cardPwdTextField->Type("1");
  page_->cardPwdTextField->shouldReturn();
  EXPECT_FALSE(page_->cardPwdTextField->editing());
  EXPECT_FALSE(page_->cardAccTextField->editing());
}

TEST_F(QMOneCardViewTest, AChangePastTheLimitIsRefusedWithTheAlert) {
  page_->cardAccTextField->Type("12345678901234567");
  EXPECT_EQ(page_->cardAccTextField->text, "1234567890123456");
  EXPECT_EQ(ShownAlert(), "/超过了最大字数不能输入了");
  device::SystemAlerts::Reset();
  page_->cardPwdTextField->Type("密码密码密码密码密");
  EXPECT_EQ(ShownAlert(), "") << "nine characters fit";
  page_->cardPwdTextField->Type("x");
  EXPECT_EQ(page_->cardPwdTextField->text, "密码密码密码密码密");
  EXPECT_EQ(ShownAlert(), "/超过了最大字数不能输入了");
}

TEST_F(QMOneCardViewTest, ResetEmptiesTheFieldsAndForgetsWhatTheyHeld) {
  page_->cardAccTextField->Type("1");
  page_->cardAccTextField->shouldReturn();
  page_->cardPwdTextField->Type("2");
  page_->cardPwdTextField->shouldReturn();
  page_->vxReset();
  EXPECT_EQ(page_->cardAccTextField->text, "");
  EXPECT_EQ(page_->cardPwdTextField->text, "");
  EXPECT_FALSE(page_->cardNoString);
  EXPECT_FALSE(page_->cardPwdString);
  page_->setRechargeAmount("0");
  EXPECT_EQ(page_->rechargeAmount, "0");
}

TEST_F(QMOneCardViewTest, TheRatioReplyShowsWhatAYuanBuysAndThePasswordIsMasked) {
  EXPECT_EQ(page_->unitConversionLabel->text, "（1元 = 9钻石）");
  page_->configUnitConversionLabelWithRatio1("1", "9", "元宝");
  EXPECT_EQ(page_->unitConversionLabel->text, "（1元 = 9元宝）");
  EXPECT_EQ(page_->ratio, "9");
  EXPECT_EQ(page_->productName, "元宝");
  EXPECT_TRUE(page_->cardPwdTextField->secure);
}

TEST_F(QMOneCardViewTest, TheRowsStandUnderTheInstruction) {
  // Phone upright: strip 10..40, note at 70 (30 high), instruction at 110 (one line, 16.8 high).
  EXPECT_FLOAT_EQ(page_->unitConversionLabel->frame().y, 70);
  EXPECT_FLOAT_EQ(page_->infoLabel->frame().y, 110);
  EXPECT_FLOAT_EQ(page_->cardAccTextFieldBgView->frame().y, 136.8f);
  EXPECT_FLOAT_EQ(page_->cardPwdTextFieldBgView->frame().y, 176.8f);
  const float labelW = page_->titleLabel1->frame().width;
  EXPECT_FLOAT_EQ(page_->cardAccTextField->frame().x, labelW);
  EXPECT_FLOAT_EQ(page_->cardAccTextField->frame().width, 268 - labelW);
  EXPECT_FLOAT_EQ(page_->leftPwdLabel->frame().width, labelW);
  EXPECT_EQ(page_->confirmButton->frame(), (device::NativeRect{60, 350, 200, 40}));
  Phone(true, 3);
  page_->layoutSubviews();
  EXPECT_FLOAT_EQ(page_->unitConversionLabel->frame().y, 45) << "landscape: gap 5, no goods line";
  ASSERT_EQ(page_->subviews().size(), 6u);
  EXPECT_EQ(page_->subviews()[4], page_->infoLabel);
}

}  // namespace
}  // namespace platform_sdk
