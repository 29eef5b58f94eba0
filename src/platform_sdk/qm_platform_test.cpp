#include "platform_sdk/qm_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/native_views.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/logout_alert_view.h"
#include "platform_sdk/account/sdk_test_support.h"
#include "platform_sdk/pay/pay_center_view_controller.h"
#include "platform_sdk/pay/pay_test_support.h"
#include "platform_sdk/usercenter/user_center.h"

namespace platform_sdk {
namespace {

class QMPlatformWiringTest : public SdkTest {};

// The user centre's logout question is asked with the SDK's own yes/no box, and the
// registration pages' terms link has its page.
TEST_F(QMPlatformWiringTest, TheLogoutQuestionUsesTheSdksBoxAndTheTermsLinkHasItsPage) {
  QMPlatform::defaultPlatform();
  ASSERT_TRUE(UserCenterLogoutQuestion());
  EXPECT_TRUE(QMLoginScreens::Shared().serviceRuleRunner);
  device::KeyWindow::Shared().SetScreen(480, 320);
  const auto& window = device::KeyWindow::Shared().view();
  for (bool yes : {true, false}) {
    std::vector<std::string> answers;
    UserCenterLogoutQuestion()(window, "sure?", [&] { answers.push_back("no"); }, [&] { answers.push_back("yes"); });
    std::shared_ptr<QMLogoutAlertView> box;
    for (const auto& v : window->subviews())
      if (auto b = std::dynamic_pointer_cast<QMLogoutAlertView>(v)) box = b;
    ASSERT_TRUE(box);
    Advance(0.5);
    ASSERT_TRUE(yes ? box->yesButton->Tap() : box->noButton->Tap());
    Advance(0.5);
    EXPECT_EQ(answers, std::vector<std::string>{yes ? "yes" : "no"});
    EXPECT_FALSE(box->superview());
  }
}

class QMPlatformPayTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    device::KeyWindow::Shared().SetScreen(320, 480);
    device::DeviceIdentity::Current().interfaceOrientation = 1;
    QMLoginManager::defaultManager().interfaceOrientation = 1;
  }
  void ForgetSdk() override {
    PayTest::ForgetSdk();
    QMPlatform::Reset();
  }
};

TEST_F(QMPlatformPayTest, ThePlatformCoreOpensTheCentreForAPayment) {
  QMPlatform& core = QMPlatform::defaultPlatform();
  QMLoginManager::defaultManager().loginStatus = true;
  QMLoginManager::defaultManager().currentLoggedInUserEntity.account = std::string("ann");
  core.qmGameID = "1";
  core.runQMPaymentCenter("7", "钻石", "6", "P6", 0);
  Advance(0.6);
  ASSERT_TRUE(PayCenter());
  EXPECT_TRUE(PayCenter()->view()->OnScreen());
  EXPECT_EQ(PayCenter()->gatewayId, "7");
  EXPECT_EQ(PayCenter()->productCode, "P6");
  EXPECT_EQ(PayCenter()->passportNameFromSDK, "ann");
  ASSERT_TRUE(PayCenter()->payPage(kPayStyleAlipay));
  EXPECT_EQ(PayCenter()->payPage(kPayStyleAlipay)->rechargeAmount, "6");
  EXPECT_TRUE(device::FindNativeView("payTab0"));
  EXPECT_TRUE(device::FindNativeView("payTab5"));
}

}  // namespace
}  // namespace platform_sdk
