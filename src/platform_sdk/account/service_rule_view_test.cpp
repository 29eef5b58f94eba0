#include "platform_sdk/account/service_rule_view.h"

#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

class ServiceRuleViewTest : public SdkTest {
 protected:
  void ForgetSdk() override {
    SdkTest::ForgetSdk();
    ResetServiceRuleView();
  }
  // The login side's host with a registration-like page on its stack.
  std::shared_ptr<QMView> Below() {
    QMLoginManager& m = QMLoginManager::defaultManager();
    m.initRootVCAndLoginView();
    device::KeyWindow::Shared().rootViewController()->Present(m.rootViewController(), false, nullptr);
    auto page = std::make_shared<QMView>(device::NativeRect{0, 0, 300, 200}, "RegistPage");
    page->name = "RegistPage";
    page->showOnRootViewController(m.rootViewController(), false);
    Advance(0.5);
    return page;
  }
};

// The registration pages' link reaches the terms with the screens a new login manager installs.
TEST_F(ServiceRuleViewTest, TheRegistrationLinkOpensTheTermsAfterTheScreensAreMadeAgain) {
  std::shared_ptr<QMView> page = Below();
  QMLoginScreens::Install(QMLoginManager::defaultManager());
  QMLoginScreens::Shared().runSerViceRuleView();
  Advance(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<QMServiceRuleView>(QMLoginViewsManager::defaultManager().topView()));
  QMLoginScreens::Reset();
}

TEST_F(ServiceRuleViewTest, TheTermsOpenOnceOverThePageAndCloseBackToIt) {
  engine::WriteFileAtomically(Settings().bundleFolder / "QMSDKResource.bundle" / "quillmoor-regulations.html",
                              "<p>条款</p>");
  std::shared_ptr<QMView> page = Below();
  QMLoginViewsManager& stack = QMLoginViewsManager::defaultManager();
  runSerViceRuleView();
  Advance(1);
  runSerViceRuleView();  // on top already: nothing
  Advance(1);
  ASSERT_EQ(stack.views().size(), 2u);
  auto terms = std::dynamic_pointer_cast<QMServiceRuleView>(stack.topView());
  ASSERT_TRUE(terms);
  EXPECT_EQ(terms->contentWebView.html, "<p>条款</p>");
  EXPECT_EQ(terms->contentWebView.baseUrl,
            (Settings().bundleFolder / "QMSDKResource.bundle" / "quillmoor-regulations.html").string());
  EXPECT_EQ(terms->contentWebView.cornerRadius, 6);
  EXPECT_FALSE(terms->contentWebView.opaque);
  EXPECT_EQ(terms->contentWebView.blue, 224);
  EXPECT_EQ(terms->protralContentCornerRadius, 3);
  // Landscape phone: the layout's own size.
  EXPECT_EQ(terms->frame().width, 400);
  const std::string walk = device::DescribeNativeViews();
  const std::string shown =
      "QMServiceRuleView QMServiceRuleView (40,20 400x280) terms 13 bytes\n"
      "        ImageView (0,0 400x280) image sdk_blur_bg.png\n"
      "        ImageView (140,8 120x30) image sdk_logo.png\n"
      "        ContentBackground (16,44 368x220)\n"
      "          Label serviceRuleTitle (10,6 348x22) \"用户服务协议\"\n"
      "          Label serviceRuleText (10,34 348x176) \"条款\"\n"
      "        Button serviceRuleCloseButton (354,6 40x30) [关闭]\n";
  EXPECT_NE(walk.find(shown), std::string::npos) << walk;
  ASSERT_TRUE(device::TapNativeView("serviceRuleCloseButton"));
  Advance(1);
  EXPECT_EQ(stack.topView(), page);
  EXPECT_EQ(stack.views().size(), 1u);
  // Shown again: the same page.
  runSerViceRuleView();
  Advance(1);
  EXPECT_EQ(stack.topView(), terms);
}

TEST_F(ServiceRuleViewTest, AMissingTermsFileGivesAnEmptyPageThatStillCloses) {
  device::DeviceIdentity::Current().interfaceOrientation = 1;
  std::shared_ptr<QMView> page = Below();
  runSerViceRuleView();
  Advance(1);
  auto terms = std::dynamic_pointer_cast<QMServiceRuleView>(QMLoginViewsManager::defaultManager().topView());
  ASSERT_TRUE(terms);
  EXPECT_EQ(terms->contentWebView.html, "");
  EXPECT_FLOAT_EQ(terms->frame().width, 300);  // 0.75 times on a phone in portrait
  EXPECT_FLOAT_EQ(terms->frame().height, 336);
  ASSERT_TRUE(device::TapNativeView("serviceRuleCloseButton"));
  Advance(1);
  EXPECT_EQ(QMLoginViewsManager::defaultManager().topView(), page);
}

// On a phone held upright the page is narrower and taller than its layout:
// its parts are placed on the size it has, and the text keeps a line a block.
TEST_F(ServiceRuleViewTest, OnAnUprightPhoneThePartsFitThePageAndTheTextKeepsItsLines) {
  device::DeviceIdentity::Current().interfaceOrientation = 1;
  engine::WriteFileAtomically(Settings().bundleFolder / "QMSDKResource.bundle" / "quillmoor-regulations.html",
                              "<html><head><title>条款</title></head><body><h3>总则</h3>\n<p>一、守规</p><p>二、文明</p></body></html>");
  Below();
  runSerViceRuleView();
  Advance(1);
  auto terms = std::dynamic_pointer_cast<QMServiceRuleView>(QMLoginViewsManager::defaultManager().topView());
  ASSERT_TRUE(terms);
  ASSERT_FLOAT_EQ(terms->frame().width, 300);
  ASSERT_FLOAT_EQ(terms->frame().height, 336);
  EXPECT_EQ(terms->blurImageView->frame(), (device::NativeRect{0, 0, 300, 336}));
  EXPECT_EQ(terms->logoImageView->frame(), (device::NativeRect{90, 8, 120, 30}));
  EXPECT_EQ(terms->protralContentBgView->frame(), (device::NativeRect{16, 44, 268, 276}));
  EXPECT_EQ(terms->pageText->frame(), (device::NativeRect{10, 34, 248, 232}));
  EXPECT_EQ(terms->closeButton->frame(), (device::NativeRect{254, 6, 40, 30})) << "the close button on the page";
  EXPECT_EQ(terms->pageText->text, "总则\n一、守规\n二、文明") << "no head, a line a block";
  EXPECT_EQ(terms->pageTitle->color, "dark");
}

}  // namespace
}  // namespace platform_sdk
