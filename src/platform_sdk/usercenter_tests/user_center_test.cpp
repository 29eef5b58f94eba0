#include "platform_sdk/usercenter/user_center.h"

#include "platform_sdk/usercenter/account_manage.h"
#include "platform_sdk/usercenter/bind_phone.h"
#include "platform_sdk/usercenter/password_change.h"
#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

class UserCenterPageTest : public UserCenterTest {};

TEST_F(UserCenterPageTest, TheGamesCallOpensTheCentreOnTabTwoWithTheAccount) {
  LogIn();
  ASSERT_TRUE(OpenCenter());
  QMTabBarController* bar = Bar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->selectedIndex(), 2u);
  ASSERT_EQ(bar->itemsBtnArray.size(), 3u);
  EXPECT_TRUE(bar->itemsBtnArray[2]->selected);
  EXPECT_FALSE(bar->itemsBtnArray[0]->selected);
  auto* page = dynamic_cast<QMUserCenterCtrl*>(bar->selectedViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->gameaccountLabel->text, "ann");
  EXPECT_EQ(page->whiteLineimgView->fill, Rgb255(227, 230, 229));
  EXPECT_FALSE(page->userCenterScrollView->scrollEnabled);
  EXPECT_EQ(page->nibName(), "QMUserCenterCtrl");
  ExpectGolden("user_center", device::DescribeNativeViews());
}

TEST_F(UserCenterPageTest, NobodyLoggedInGetsTheAlertAndNoCentre) {
  QMPlatform::defaultPlatform().QMUserCenter("");
  Advance(0.5);
  EXPECT_FALSE(UserCenterOnScreen());
  EXPECT_EQ(LastAlert(), " / 还未登录，请先登录");
}

TEST_F(UserCenterPageTest, WithoutALastUserTheAccountLabelIsEmpty) {
  LogIn();
  device::UserDefaults::Standard().Remove("lastLoginUser");
  ASSERT_TRUE(OpenCenter());
  auto* page = dynamic_cast<QMUserCenterCtrl*>(Bar()->selectedViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->gameaccountLabel->text, "");
}

TEST_F(UserCenterPageTest, CloseLeavesTheScreensAndTellsTheCore) {
  LogIn();
  ASSERT_TRUE(OpenCenter());
  std::vector<nlohmann::json> told;
  SdkNotifications::Observe("VXCloseCurrenttControllerNotification", [&](const nlohmann::json& info) { told.push_back(info); });
  ASSERT_TRUE(Tap("userCenterCloseBtn"));
  Advance(0.5);
  EXPECT_FALSE(UserCenterOnScreen());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (nlohmann::json{{"key", "leave userCneter"}}));
  EXPECT_FALSE(device::FindNativeView("QMTabBarController"));
}

TEST_F(UserCenterPageTest, ThePhoneCheckDecidesBetweenTheAlertAndTheBindPage) {
  struct Row {
    std::string name;
    std::string reply;  // of "isBindPhoneNum"
    bool pushed;
    std::string alert;
  };
  const Row rows[] = {
      {"bound", R"({"resultCode":-1304})", false, " / 该账号已绑定手机号"},
      {"not bound", R"({"resultCode":-1307})", true, ""},
      {"unexpected reply", R"({"resultCode":5})", true, ""},
      {"server error", "", true, ""},
  };
  LogIn();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(OpenCenter());
    alerts().Reset();
    peer_->Reply("isBindPhoneNum", {r.reply.empty() ? 500 : 200, r.reply, 0});
    ASSERT_TRUE(Tap("bindPhoneBtn"));
    ASSERT_TRUE(device::FindNativeView("QMProgressHUD"));
    EXPECT_TRUE(Pump([] { return !device::FindNativeView("QMProgressHUD"); }, 5));
    Advance(0.5);
    EXPECT_EQ(Top<QMBindPhoneCtrl>() != nullptr, r.pushed);
    if (!r.alert.empty()) {
      EXPECT_EQ(LastAlert(), r.alert);
    }
    if (r.pushed) {
      ASSERT_TRUE(Top<QMBindPhoneCtrl>());
      EXPECT_EQ(Top<QMBindPhoneCtrl>()->nibName(), "QMBindPhoneCtrl");
    }
    if (UserCenterOnScreen()) DismissController(UserCenterOnScreen(), false);
    Advance(0.5);
  }
}

TEST_F(UserCenterPageTest, TheLogoutAsksThenLeavesLogsOutAndForgetsTheLastUser) {
  LogIn();
  std::vector<std::string> events;
  std::function<void()> cancel, confirm;
  std::string asked;
  UserCenterLogoutQuestion() = [&](const std::shared_ptr<device::View>&, const std::string& message,
                                   std::function<void()> no, std::function<void()> yes) {
    asked = message;
    cancel = std::move(no);
    confirm = std::move(yes);
  };
  SdkNotifications::Observe("VXCloseCurrenttControllerNotification",
                            [&](const nlohmann::json& info) { events.push_back("close " + info.value("key", "")); });
  SdkNotifications::Observe("VXOnLeaveLoginPlatformNotification", [&](const nlohmann::json&) { events.push_back("leave"); });
  ASSERT_TRUE(OpenCenter());
  ASSERT_TRUE(Tap("logoutBtn"));
  EXPECT_EQ(asked, "亲爱的，您真的要退出么!");
  // "否" only closes the box.
  ASSERT_TRUE(cancel);
  cancel();
  Advance(0.5);
  EXPECT_TRUE(UserCenterOnScreen());
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(Tap("logoutBtn"));
  ASSERT_TRUE(confirm);
  confirm();
  Advance(0.5);
  EXPECT_FALSE(UserCenterOnScreen());
  EXPECT_EQ(events, (std::vector<std::string>{"close logout", "leave"}));
  EXPECT_FALSE(manager().loginStatus);
  EXPECT_FALSE(device::UserDefaults::Standard().Get("lastLoginUser"));
  EXPECT_EQ(LastAlert(), "退出登录提示 / 你已经成功退出登录!");
}

TEST_F(UserCenterPageTest, WithoutTheQuestionBoxTheLogoutDoesNothing) {
  LogIn();
  ASSERT_TRUE(OpenCenter());
  ASSERT_TRUE(Tap("logoutBtn"));
  Advance(0.5);
  EXPECT_TRUE(UserCenterOnScreen());
  EXPECT_TRUE(manager().loginStatus);
}

TEST_F(UserCenterPageTest, TheRecommendedGamesSettingsStartAsMade) {
  const QMUserCenterInfo& info = QMUserCenterInfo::info();
  EXPECT_EQ(&info, &QMUserCenterInfo::info());
  EXPECT_EQ(info.gameSuggestContentCount, 7);
  EXPECT_EQ(info.gameSuggestContentViewSize, NativeSize{});
  EXPECT_TRUE(info.contentDict.is_null());
}

}  // namespace
}  // namespace platform_sdk

namespace platform_sdk {
namespace {

TEST_F(UserCenterPageTest, APageAskedForWhileAnotherGoesFollowsIt) {
  LogIn();
  ASSERT_TRUE(OpenCenter());
  ASSERT_TRUE(Tap("pwdChangeBtn"));
  Advance(0.5);
  ASSERT_TRUE(Top<QMPasswordChangeCtrl>());
  // Back, and at once account management while the page still slides away.
  ASSERT_TRUE(Tap("backButton"));
  ASSERT_TRUE(Tap("accountManageBtn"));
  EXPECT_TRUE(UserCenterOnScreen()->transitioning());
  Advance(0.35);
  EXPECT_TRUE(UserCenterOnScreen()->transitioning());  // the push runs now
  Advance(0.35);
  EXPECT_TRUE(Top<QMAccountManageCtrl>());
  EXPECT_EQ(UserCenterOnScreen()->viewControllers().size(), 2u);
}

}  // namespace
}  // namespace platform_sdk
