// The composition root puts the SDK's login pages behind the login manager's
// seams, for the manager of now and every one made later.
#include "startup/sdk_wiring.h"

#include <gtest/gtest.h>

#include "device/main_queue.h"
#include "device/native_views.h"
#include "platform_sdk/account/fast_login_view.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/view_stack.h"

namespace {

TEST(SdkWiringTest, TheLoginRootShowsTheFastLoginViewOfEveryNewManager) {
  device::MainQueue::Reset();
  device::KeyWindow::Shared().SetScreen(480, 320);
  device::KeyWindow::Shared().Reset();
  sdk_wiring::Install();
  for (int process = 0; process < 2; ++process) {
    platform_sdk::QMLoginManager::Reset();
    platform_sdk::QMLoginViewsManager::defaultManager().Reset();
    platform_sdk::QMLoginManager& m = platform_sdk::QMLoginManager::defaultManager();
    ASSERT_TRUE(m.runFastLoginView);
    m.initRootVCAndLoginView();
    m.runFastLoginView();
    EXPECT_TRUE(dynamic_cast<platform_sdk::QMFastLoginView*>(
        platform_sdk::QMLoginViewsManager::defaultManager().topView().get()))
        << "the page, not the one-tap stand-in";
    EXPECT_TRUE(platform_sdk::QMLoginScreens::Shared().fastLoginView);
  }
  platform_sdk::QMLoginManager::SetScreenInstaller(nullptr);
  platform_sdk::QMLoginManager::Reset();
  platform_sdk::QMLoginScreens::Reset();
  platform_sdk::QMLoginViewsManager::defaultManager().Reset();
  device::MainQueue::Reset();
}

}  // namespace
