/*
 * Checks the UnionPay hand-off against a plugin whose result the test sets, and the web pay page
 * inside a real navigation stack. Results and page transitions arrive later, so the tests pump or
 * advance the clock before they look.
 */
#include "platform_sdk/pay/unionpay_bridge.h"

#include <gtest/gtest.h>

#include "platform_sdk/pay/pay_test_support.h"
#include "platform_sdk/pay/web_pay_page.h"

namespace platform_sdk {
namespace {

struct Listener : VXUPPayDelegate {
  void vxUPPayPluginResult(const std::string& result) override { results.push_back(result); }
  std::vector<std::string> results;
};

class UnionPayTest : public PayTest {};

TEST_F(UnionPayTest, ThePluginsResultGoesBackUnchanged) {
  // "other" is no result the plugin is known for; it shows that the model filters nothing.
  for (const char* result : {"success", "fail", "cancel", "other"}) {
    // Clears the starts of the round before, so that exactly one is counted below.
    device::UnionPayPlugin::Reset();
    device::UnionPayPlugin::SetResult(result);
    Listener listener;
    VXUPPayModel model;
    model.vxDelegate = &listener;
    model.vxRunUPPayWithTN("TN42");
    // The result must not arrive inside the call that starts the payment, hence the pump that
    // follows.
    EXPECT_TRUE(listener.results.empty());
    ASSERT_TRUE(Pump([&] { return !listener.results.empty(); })) << result;
    EXPECT_EQ(listener.results, std::vector<std::string>{result});
    const auto starts = device::UnionPayPlugin::starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].tradeNumber, "TN42");
    EXPECT_EQ(starts[0].mode, "00");
  }
}

TEST_F(UnionPayTest, AResultAfterTheModelHasGoneIsDropped) {
  Listener listener;
  {
    VXUPPayModel model;
    model.vxDelegate = &listener;
    model.vxRunUPPayWithTN("TN1");
  }
  // The model left its scope with the payment still open; this gives the late result time to
  // arrive.
  Advance(0.5);
  EXPECT_TRUE(listener.results.empty());
  // A model without a delegate tells no one.
  VXUPPayModel alone;
  alone.vxRunUPPayWithTN("TN2");
  Advance(0.5);
  // Calls the callback directly with `vxDelegate` null, which must simply do nothing.
  alone.UPPayPluginResult("cancel");
}

struct TitleCase {
  int style;
  std::string title;
};

TEST_F(UnionPayTest, TheWebPayPageTitlesItsStyle) {
  for (const TitleCase& c : {TitleCase{0, "充值中心-支付宝"}, TitleCase{4, "充值中心-MO9充值"}, TitleCase{1, ""},
                             TitleCase{2, ""}}) {
    EXPECT_EQ(PayCenterWebViewController::initWithUrl("http://p", c.style)->title, c.title) << c.style;
  }
}

// Loads are counted, not their content, so nothing has to answer at the address. Covering the page
// and uncovering it makes it appear twice, hence two loads.
TEST_F(UnionPayTest, TheWebPayPageLoadsEachTimeItAppearsAndBackPopsIt) {
  auto root = std::make_shared<QMViewController>("PayCenterRoot");
  auto nav = QMNavigationController::Make(root);
  PresentController(device::KeyWindow::Shared().rootViewController(), nav, false);
  Advance(0.5);
  auto page = PayCenterWebViewController::initWithUrl("http://127.0.0.1:1/mo9/pay.html?order=7", 4);
  nav->pushViewController(page, true);
  Advance(0.5);
  ASSERT_TRUE(page->homeWebview);
  EXPECT_EQ(page->homeWebview->requestUrl, "http://127.0.0.1:1/mo9/pay.html?order=7");
  EXPECT_EQ(page->homeWebview->loads, 1);
  EXPECT_FALSE(nav->navigationBarHidden);
  EXPECT_TRUE(page->barStyleBlack);
  EXPECT_NE(device::DescribeNativeViews().find("充值中心-MO9充值"), std::string::npos);
  // Another page on top, then back: the address loads again from the start.
  auto other = std::make_shared<QMViewController>("Other");
  nav->pushViewController(other, false);
  Advance(0.5);
  nav->popViewControllerAnimated(false);
  Advance(0.5);
  EXPECT_EQ(page->homeWebview->loads, 2);
  ASSERT_TRUE(device::TapNativeView("payWebBackBtn"));
  Advance(0.5);
  EXPECT_EQ(nav->topViewController(), root.get());
  // Leaving the page hides the bar that it showed when it loaded.
  EXPECT_TRUE(nav->navigationBarHidden);
}

TEST_F(UnionPayTest, OnAPhoneThePageNeverTurnsUpsideDown) {
  auto page = PayCenterWebViewController::initWithUrl("http://p", 4);
  EXPECT_TRUE(page->shouldAutorotate());
  device::DeviceIdentity::Current().phoneIdiom = true;
  EXPECT_TRUE(page->shouldAutorotateToInterfaceOrientation(1));
  EXPECT_FALSE(page->shouldAutorotateToInterfaceOrientation(2));
  EXPECT_TRUE(page->shouldAutorotateToInterfaceOrientation(3));
  // Off the phone all four orientations are allowed, upside down included.
  device::DeviceIdentity::Current().phoneIdiom = false;
  for (int o = 1; o <= 4; ++o) EXPECT_TRUE(page->shouldAutorotateToInterfaceOrientation(o)) << o;
  EXPECT_TRUE(page->shouldStartLoadWithRequest("http://anything"));
}

}  // namespace
}  // namespace platform_sdk
