#pragma once
// The user centre's tests: the SDK's test phone with the platform core made,
// an account logged in through the login flow against the scripted peer,
// the user centre opened as the game opens it, and the text walks compared
// with the goldens under testdata/ (USERCENTER_UPDATE_GOLDENS=1 writes them).
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "device/keyboard_notifications.h"
#include "device/user_defaults.h"
#include "platform_sdk/account/sdk_test_support.h"
#include "platform_sdk/qm_platform.h"
#include "platform_sdk/usercenter/game_views.h"
#include "platform_sdk/usercenter/tab_bar.h"
#include "platform_sdk/usercenter/user_center.h"

namespace platform_sdk {

class UserCenterTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    SdkSwitches().isOnline = false;
    device::UserDefaults::Standard().Set("isShowUserCenter", "1");
    QMPlatform::defaultPlatform();
  }
  void ForgetSdk() override {
    SdkTest::ForgetSdk();
    QMPlatform::Reset();
    UserCenterLogoutQuestion() = nullptr;
    CenterSettings() = UserCenterSettings();
    DBHelperController::getInstance().closeDatabase();
  }

  QMLoginManager& manager() { return QMLoginManager::defaultManager(); }
  QMAlertViewManager& alerts() { return QMAlertViewManager::defaultAlertManager(); }
  std::string LastAlert() { return alerts().history().empty() ? "" : alerts().history().back(); }
  // The alert on screen, as "title / message" ("" when none shows).
  std::string ShownAlert() {
    if (!alerts().alertView()) return "";
    return alerts().shownTitle().value_or("") + " / " + alerts().shownMessage().value_or("");
  }

  void LogIn(const std::string& account = "ann", const std::string& password = "secret1") {
    peer_->AddAccount(account, {password, "token-" + account});
    manager().beginToLoginWithAccount(account, password, true);
    ASSERT_TRUE(Pump([&] { return manager().loginStatus; }));
    Advance(2);  // the welcome alert goes
    alerts().Reset();
  }

  // The game's user centre call; the centre is on screen on tab 2.
  std::shared_ptr<QMNavigationController> OpenCenter() {
    QMPlatform::defaultPlatform().QMUserCenter("");
    Pump([] { return UserCenterOnScreen() != nullptr; }, 2);
    Advance(0.5);
    return UserCenterOnScreen();
  }
  QMTabBarController* Bar() {
    std::shared_ptr<QMNavigationController> nav = UserCenterOnScreen();
    if (!nav || nav->viewControllers().empty()) return nullptr;
    return dynamic_cast<QMTabBarController*>(nav->viewControllers().front().get());
  }
  template <class T>
  T* Top() {
    std::shared_ptr<QMNavigationController> nav = UserCenterOnScreen();
    return nav ? dynamic_cast<T*>(nav->topViewController()) : nullptr;
  }
  bool Tap(const std::string& name) { return device::TapNativeView(name); }

  void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string file = std::string(USERCENTER_GOLDEN_DIR) + "/" + name + ".txt";
    if (std::getenv("USERCENTER_UPDATE_GOLDENS")) {
      std::ofstream(file) << text;
      return;
    }
    EXPECT_EQ(text, engine::ReadWholeFile(file).value_or("(no golden " + file + ")")) << name;
  }
};

}  // namespace platform_sdk
