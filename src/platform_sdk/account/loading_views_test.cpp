// The login flows' banner (greeting, hint and filling dots on the run loop's
// clock) and the shared processing overlay.
#include "platform_sdk/account/loading_views.h"

#include <gtest/gtest.h>

#include "device/main_queue.h"

namespace platform_sdk {
namespace {

class LoadingViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device::MainQueue::Reset();
    device::KeyWindow::Shared().SetScreen(480, 320);
    device::KeyWindow::Shared().Reset();
    LoadingLayer::sharedInstance().Reset();
  }
  void Advance(double seconds) {
    const double until = now_ + seconds;
    while (now_ < until - 1e-9) {
      now_ += 0.05;
      device::MainQueue::Run(now_);
    }
  }
  double now_ = 0;
};

using TextRun = MutableColorLabel::Run;

TEST_F(LoadingViewsTest, GreetingHighlightsTheAccountsFirstOccurrence) {
  struct Case {
    std::optional<std::string> account;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"  ", {{"羽沼游戏的用户", "Helvetica", "black"}, {"  ", "Helvetica-Bold", "red"}, {"，欢迎你!", "Helvetica", "black"}}},
      {"alice01", {{"羽沼游戏的用户", "Helvetica", "black"}, {"alice01", "Helvetica-Bold", "red"}, {"，欢迎你!", "Helvetica", "black"}}},
      // Found first among the fixed words: highlighted there.
      {"游戏", {{"羽沼", "Helvetica", "black"}, {"游戏", "Helvetica-Bold", "red"}, {"的用户游戏，欢迎你!", "Helvetica", "black"}}},
      {"", {{"羽沼游戏的用户，欢迎你!", "Helvetica", "black"}}},
      {std::nullopt, {{"羽沼游戏的用户，欢迎你!", "Helvetica", "black"}}},
  };
  for (const Case& c : cases) {
    MutableColorLabel label;
    EXPECT_FLOAT_EQ(label.fontSize, 15);
    label.account = c.account;
    EXPECT_EQ(label.Runs(), c.runs) << c.account.value_or("(none)");
  }
}

TEST_F(LoadingViewsTest, BannerIsReadyWithTwoSpacesAndTheLoginHint) {
  auto view = std::make_shared<QMLoadingView>();
  ASSERT_TRUE(view->colorLabel);
  EXPECT_EQ(view->colorLabel->account, std::optional<std::string>("  "));
  EXPECT_EQ(view->userLoginInforLabel->text, "羽沼游戏的用户  ，欢迎你!");
  EXPECT_EQ(view->userLoginInforLabel->color, "clear");
  EXPECT_EQ(view->loadingHintLabel->text, "正在登录");
  EXPECT_EQ(view->colorLabel->colorTextColor, "rgb(41,170,252)");
  EXPECT_EQ(view->colorLabel->frame(), view->userLoginInforLabel->bounds());
  // The hint group lies right below the greeting, centred, the dots against its right edge.
  const device::NativeRect g = view->userLoginInforLabel->frame(), h = view->hintGroup->frame();
  EXPECT_FLOAT_EQ(h.y, g.y + g.height);
  EXPECT_FLOAT_EQ(h.x + h.width / 2, view->frame().width / 2);
  EXPECT_FLOAT_EQ(view->loadingPointLabel->frame().x + view->loadingPointLabel->frame().width, h.width);
}

TEST_F(LoadingViewsTest, NoneChangesNothingAndAHintChangeKeepsTheGroupCentred) {
  auto view = std::make_shared<QMLoadingView>();
  view->setAccount(std::string("alice01"));
  view->setHintInfor(std::string("一键登录中"));
  const std::string greeting = view->userLoginInforLabel->text;
  view->setAccount(std::nullopt);
  EXPECT_EQ(view->userLoginInforLabel->text, greeting) << "none lays out nothing";
  EXPECT_EQ(view->account(), "");
  view->setHintInfor(std::nullopt);
  EXPECT_EQ(view->hint(), "一键登录中");
  const float dots = view->loadingPointLabel->frame().width;
  view->startLoading();
  Advance(0.35);
  view->setHintInfor(std::string("注册中"));
  const device::NativeRect h = view->hintGroup->frame();
  EXPECT_FLOAT_EQ(h.x + h.width / 2, view->frame().width / 2);
  EXPECT_FLOAT_EQ(view->loadingPointLabel->frame().width, dots) << "the dots keep the width of \"...\"";
  view->setColorTextColor(std::string("green"));
  EXPECT_EQ(view->colorLabel->colorTextColor, "green");
  view->setNomralTextColor(std::nullopt);
  EXPECT_EQ(view->colorLabel->nomralTextColor, "black");
}

TEST_F(LoadingViewsTest, DotsFillEveryThreeTenthsWhileRunningAndHoldWhenEnded) {
  auto view = std::make_shared<QMLoadingView>();
  EXPECT_FALSE(view->timerMade());
  view->startLoading();
  EXPECT_TRUE(view->timerMade());
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    Advance(0.3);
    seen.push_back(view->loadingPointLabel->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", ""}));
  view->endLoading();
  EXPECT_FALSE(view->isLoading());
  Advance(1.2);
  EXPECT_EQ(view->loadingPointLabel->text, "") << "paused where it was";
  view->startLoading();
  view->startLoading();  // one timer, resumed
  Advance(0.32);
  EXPECT_EQ(view->loadingPointLabel->text, ".");
}

TEST_F(LoadingViewsTest, ProcessingOverlayNeedsNoExactPairing) {
  LoadingLayer& layer = LoadingLayer::sharedInstance();
  EXPECT_FALSE(layer.isloading());
  layer.stopLoading();
  layer.startLoading();
  layer.startLoading();
  EXPECT_TRUE(layer.alertView()->OnScreen());
  ASSERT_EQ(layer.alertView()->subviews().size(), 2u);
  EXPECT_EQ(layer.alertView()->subviews()[1]->center(), (device::NativePoint{137.5f, 70}));
  layer.stopLoading();
  EXPECT_FALSE(layer.isloading());
  EXPECT_FALSE(layer.alertView()->OnScreen()) << "two starts and one stop leave no overlay";
}

// The overlay is modal: while it shows, nothing under it on the screen takes a tap.
TEST_F(LoadingViewsTest, TheProcessingOverlayTakesTheTouchesItCovers) {
  int taps = 0;
  auto corner = std::make_shared<device::Button>(device::NativeRect{5, 5, 60, 30}, "corner");
  corner->name = "cornerButton";
  corner->action = [&taps] { ++taps; };
  device::KeyWindow::Shared().view()->AddSubview(corner);
  LoadingLayer& layer = LoadingLayer::sharedInstance();
  layer.startLoading();
  EXPECT_FALSE(device::TapNativeView("cornerButton"));
  EXPECT_EQ(taps, 0);
  layer.stopLoading();
  EXPECT_TRUE(device::TapNativeView("cornerButton"));
  EXPECT_EQ(taps, 1);
  corner->RemoveFromSuperview();
}

}  // namespace
}  // namespace platform_sdk
