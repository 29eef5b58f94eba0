#include "platform_sdk/usercenter/forum_page.h"

#include "platform_sdk/usercenter/game_views.h"
#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

class ForumPageTest : public UserCenterTest {
 protected:
  std::shared_ptr<QMBBSViewCtr> Show() {
    auto page = std::make_shared<QMBBSViewCtr>();
    page->view()->SetFrame({0, 0, 320, 480});
    page->loadViewIfNeeded();
    return page;
  }
};

TEST_F(ForumPageTest, FramesOfTheBarsShownRestoredAndReading) {
  auto page = Show();
  EXPECT_EQ(page->webView->requestUrl, CenterSettings().forumHost + "/forum.php");
  EXPECT_TRUE(page->webView->scalesPageToFit);
  EXPECT_EQ(page->blurImageView->frame(), (device::NativeRect{20, 44, 280, 366}));
  EXPECT_EQ(page->webView->frame(), (device::NativeRect{30, 54, 260, 346}));
  EXPECT_EQ(page->showBarBtn->frame(), (device::NativeRect{210, 7, 30, 30}));
  EXPECT_TRUE(page->showBarBtn->hidden);
  EXPECT_EQ(page->coverViewForWebView->frame(), page->webView->frame());
  // Front to back: the cover, the top bar, the web view.
  const auto& subs = page->view()->subviews();
  ASSERT_GE(subs.size(), 3u);
  EXPECT_EQ(subs[subs.size() - 1], page->coverViewForWebView);
  EXPECT_EQ(subs[subs.size() - 2], page->navigationView);
  EXPECT_EQ(subs[subs.size() - 3], page->webView);

  page->showBar(false, false);
  EXPECT_EQ(page->blurImageView->frame(), (device::NativeRect{-10, -10, 340, 500}));
  EXPECT_EQ(page->webView->frame(), (device::NativeRect{0, 0, 320, 480}));
  EXPECT_FLOAT_EQ(page->navigationView->frame().y, -44);
  EXPECT_EQ(page->showBarBtn->frame(), (device::NativeRect{270, 7, 46, 46}));
  EXPECT_FALSE(page->showBarBtn->hidden);
  EXPECT_FALSE(page->coverViewForWebView->userInteractionEnabled);

  page->showBarButtonClick();
  EXPECT_EQ(page->blurImageView->frame(), (device::NativeRect{10, 44, 300, 366}));
  EXPECT_EQ(page->webView->frame(), (device::NativeRect{20, 54, 280, 346}));
  EXPECT_EQ(page->showBarBtn->frame(), (device::NativeRect{230, 7, 46, 46}));
  EXPECT_TRUE(page->showBarBtn->hidden);
  // The cover takes touches once the 0.3 s animation has ended.
  EXPECT_FALSE(page->coverViewForWebView->userInteractionEnabled);
  Advance(0.35);
  EXPECT_TRUE(page->coverViewForWebView->userInteractionEnabled);
  // A tap on the cover hides the bars at once.
  EXPECT_TRUE(page->coverViewForWebView->Tap());
  EXPECT_FLOAT_EQ(page->navigationView->frame().y, -44);
  EXPECT_FALSE(page->coverViewForWebView->userInteractionEnabled);
  EXPECT_EQ(page->webView->loads, 1);
}

TEST_F(ForumPageTest, ReadingModeComesHalfASecondAfterTheForumTabShows) {
  LogIn();
  ASSERT_TRUE(OpenCenter());
  QMTabBarController* bar = Bar();
  ASSERT_TRUE(bar);
  ASSERT_TRUE(Tap("tabButton0"));
  auto* page = dynamic_cast<QMBBSViewCtr*>(bar->selectedViewController());
  ASSERT_TRUE(page);
  ExpectGolden("forum_bars", device::DescribeNativeViews());
  Advance(0.3);
  EXPECT_FLOAT_EQ(page->navigationView->frame().y, 0);
  Advance(0.6);
  EXPECT_FLOAT_EQ(page->navigationView->frame().y, -page->navigationView->frame().height);
  EXPECT_FLOAT_EQ(bar->bgView->frame().y, bar->tabBarFrame.y + bar->tabBarFrame.height);
  ExpectGolden("forum_reading", device::DescribeNativeViews());
  ASSERT_TRUE(Tap("showBarBtn"));
  EXPECT_EQ(bar->bgView->frame(), bar->tabBarFrame);
  // Leaving the forum tab within the half second: the page reads, the bar stays for the other tab.
  ASSERT_TRUE(Tap("tabButton2"));
  bar->tapBtnWithIndex(0);
  bar->tapBtnWithIndex(2);
  Advance(0.6);
  EXPECT_EQ(bar->bgView->frame(), bar->tabBarFrame);
  std::vector<nlohmann::json> told;
  SdkNotifications::Observe("VXCloseCurrenttControllerNotification", [&](const nlohmann::json& info) { told.push_back(info); });
  bar->tapBtnWithIndex(0);
  ASSERT_TRUE(Tap("forumCloseBtn"));
  Advance(0.5);
  EXPECT_FALSE(UserCenterOnScreen());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (nlohmann::json{{"key", "leave userCneter"}}));
}

}  // namespace
}  // namespace platform_sdk
