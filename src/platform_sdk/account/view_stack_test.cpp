#include "platform_sdk/account/view_stack.h"

#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

class Screen : public QMView {
 public:
  explicit Screen(std::string n) : QMView({0, 0, 200, 100}) { name = std::move(n); }
  void viewAppear() override { ++appeared; }
  void viewDisapper() override { ++disappeared; }
  int appeared = 0, disappeared = 0;
};

class ViewStackTest : public SdkTest {
 protected:
  QMLoginViewsManager& stack = QMLoginViewsManager::defaultManager();
  std::shared_ptr<device::ViewController> host() { return device::KeyWindow::Shared().rootViewController(); }
};

TEST_F(ViewStackTest, TheFirstViewShowsAtOnceAndAPushAnimatesInTwoSteps) {
  auto a = std::make_shared<Screen>("A"), b = std::make_shared<Screen>("B"), c = std::make_shared<Screen>("C");
  bool shownA = false;
  a->showOnRootViewController(host(), false, [&] { shownA = true; });
  EXPECT_TRUE(shownA) << "onto an empty stack the callback runs before the call returns";
  EXPECT_TRUE(a->isRootView);
  EXPECT_EQ(a->appeared, 1);
  EXPECT_FALSE(stack.isAnimation());
  EXPECT_EQ(a->center(), (device::NativePoint{240, 160}));

  bool shownB = false;
  b->showOnRootViewController(host(), false, [&] { shownB = true; });
  EXPECT_TRUE(stack.isAnimation());
  // Nothing else moves while the transition runs.
  c->showOnRootViewController(host(), false);
  a->removeFromSuperViewWithAnimation(false);
  EXPECT_EQ(stack.views().size(), 2u);
  Advance(0.35);
  EXPECT_EQ(a->disappeared, 1) << "the old front view left after its 0.3 s";
  EXPECT_EQ(b->appeared, 1);
  EXPECT_FALSE(shownB);
  EXPECT_TRUE(stack.isAnimation());
  Advance(0.35);
  EXPECT_TRUE(shownB);
  EXPECT_FALSE(stack.isAnimation());
  EXPECT_EQ(stack.topView(), b);
  EXPECT_TRUE(b->OnScreen());
  EXPECT_FALSE(a->OnScreen());

  // A pop brings A back, and its callback runs when A has grown in.
  bool removed = false;
  b->removeFromSuperViewWithAnimation(false, [&] { removed = true; });
  EXPECT_EQ(stack.topView(), a);
  Advance(0.35);
  EXPECT_FALSE(removed);
  EXPECT_EQ(a->appeared, 2);
  Advance(0.35);
  EXPECT_TRUE(removed);
  EXPECT_TRUE(a->OnScreen());
  EXPECT_FALSE(stack.isAnimation());
}

TEST_F(ViewStackTest, PopToAViewAndCloseWithoutGoingBack) {
  auto a = std::make_shared<Screen>("A"), b = std::make_shared<Screen>("B"), c = std::make_shared<Screen>("C");
  a->showOnRootViewController(host(), false);
  b->showOnRootViewController(host(), false);
  Advance(0.7);
  c->showOnRootViewController(host(), false);
  Advance(0.7);
  ASSERT_EQ(stack.views().size(), 3u);
  bool done = false;
  c->removeFromSuperViewToView(a, false, [&] { done = true; });
  EXPECT_EQ(stack.views().size(), 1u);
  Advance(0.7);
  EXPECT_TRUE(done);
  EXPECT_TRUE(a->OnScreen());

  // A target not in the stack: the stack stays and the callback still runs.
  auto stranger = std::make_shared<Screen>("S");
  done = false;
  a->removeFromSuperViewToView(stranger, false, [&] { done = true; });
  Advance(0.4);
  EXPECT_TRUE(done);
  EXPECT_EQ(stack.views().size(), 1u);

  b->showOnRootViewController(host(), false);
  Advance(0.7);
  done = false;
  b->removeFromSuperViewForNotBackWithCompleteBock([&] { done = true; });
  Advance(0.35);
  EXPECT_TRUE(done);
  EXPECT_FALSE(b->OnScreen());
  EXPECT_EQ(stack.topView(), a);
  EXPECT_FALSE(a->OnScreen()) << "the view below is not put back";
}

TEST_F(ViewStackTest, KeyboardHeightByVersionAndOrientation) {
  device::DeviceIdentity::Current().systemVersion = "8.1";
  EXPECT_EQ(QMView::getKeyBoardHeight({0, 0, 162, 480}), 162) << "a height equal to the larger side gives the width";
  EXPECT_EQ(QMView::getKeyBoardHeight({0, 0, 480, 162}), 162);
  device::DeviceIdentity::Current().systemVersion = "7.1";
  device::DeviceIdentity::Current().interfaceOrientation = 3;
  EXPECT_EQ(QMView::getKeyBoardHeight({0, 0, 162, 480}), 162);
  device::DeviceIdentity::Current().interfaceOrientation = 1;
  EXPECT_EQ(QMView::getKeyBoardHeight({0, 0, 320, 216}), 216);
}

TEST_F(ViewStackTest, ANormalAlertFadesInHoldsAndFadesOut) {
  QMAlertViewManager& alerts = QMAlertViewManager::defaultAlertManager();
  auto root = device::KeyWindow::Shared().rootViewController()->view();
  int appeared = 0, gone = 0;
  alerts.showAlertViewWith(std::string("登录失败"), std::string("账号密码不匹配"), root, 1, [&] { ++appeared; }, 1.0,
                           [&] { ++gone; });
  EXPECT_TRUE(alerts.show());
  EXPECT_EQ(alerts.alertView()->frame(), (device::NativeRect{120, 110, 240, 100}));
  EXPECT_NE(device::DescribeNativeViews().find("\"账号密码不匹配\""), std::string::npos);
  Advance(0.35);
  EXPECT_EQ(appeared, 1);
  Advance(0.7);
  EXPECT_EQ(gone, 0);
  Advance(0.35);
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(alerts.show());
  EXPECT_EQ(device::DescribeNativeViews().find("账号密码不匹配"), std::string::npos);

  // A new request dismisses the alert on screen first; the old timer does nothing later.
  alerts.showAlertViewWith(std::nullopt, std::string("first"), root, 1, nullptr, 0.2, nullptr);
  alerts.showAlertViewWith(std::nullopt, std::string("second"), root, 1, nullptr, 0, [&] { ++gone; });
  Advance(0.4);
  EXPECT_EQ(alerts.shownMessage(), std::optional<std::string>("second"));
  Advance(2);
  EXPECT_EQ(alerts.shownMessage(), std::optional<std::string>("second")) << "a delay of 0 stays";
  bool dismissed = false;
  alerts.dismissWithDismissComplete([&] { dismissed = true; });
  Advance(0.35);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(gone, 1) << "the request's own dismiss callback was never stored";
  dismissed = false;
  alerts.dismissWithDismissComplete([&] { dismissed = true; });
  EXPECT_TRUE(dismissed) << "with no alert the callback runs at once";
}

TEST_F(ViewStackTest, AStatusBarAlertSlidesInHoldsThreeSecondsAndSlidesOut) {
  QMAlertViewManager& alerts = QMAlertViewManager::defaultAlertManager();
  auto root = device::KeyWindow::Shared().rootViewController()->view();
  bool gone = false;
  alerts.showAlertViewWith(std::string("登陆成功提示"), std::string("欢迎"), root, 0, nullptr, 0, [&] { gone = true; });
  Advance(0.7);
  ASSERT_TRUE(alerts.alertView());
  EXPECT_EQ(alerts.alertView()->frame().y, 10);
  EXPECT_EQ(alerts.alertView()->frame().width, 240);
  Advance(2.9);
  EXPECT_TRUE(alerts.show());
  Advance(0.5);
  EXPECT_FALSE(alerts.show());
  EXPECT_FALSE(gone) << "a delay of 0 stores no dismiss callback";
}

}  // namespace
}  // namespace platform_sdk
