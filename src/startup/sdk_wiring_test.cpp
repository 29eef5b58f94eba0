// The composition root puts the SDK's login pages behind the login manager's
// seams, for the manager of now and every one made later.
#include "startup/sdk_wiring.h"

#include <gtest/gtest.h>

#include "device/main_queue.h"
#include "device/purchase_service.h"
#include "device/native_views.h"
#include "engine/test_support.h"
#include "platform_sdk/account/fast_login_view.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/view_stack.h"
#include "platform_sdk/pay/app_store_flow.h"

namespace {

TEST(SdkWiringTest, TheLoginRootShowsTheFastLoginViewOfEveryNewManager) {
  device::MainQueue::Reset();
  device::KeyWindow::Shared().SetScreen(480, 320);
  device::KeyWindow::Shared().Reset();
  // The login root reads the saved accounts: the database is the test's own.
  engine::TempFolder documents;
  const std::filesystem::path before = platform_sdk::Settings().documents;
  platform_sdk::Settings().documents = documents.path();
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
  platform_sdk::Settings().documents = before;
}

// The purchases the facade is given buy on the phone's store through the App Store flow.
TEST(SdkWiringTest, TheAppStoreFlowTakesThePurchases) {
  device::MainQueue::Reset();
  device::PurchaseService::Reset();
  device::PurchaseService::SetProducts({{"demo.gold60", "60 gold", "6.00"}});
  const platform_sdk::AppStorePurchases store = sdk_wiring::AppStoreFlow();
  ASSERT_TRUE(store.init);
  ASSERT_TRUE(store.pay);
  int inits = 0;
  store.init("1", "demo.gold60", 3, [&inits](const std::string&) { ++inits; });
  for (double t = 0.1; t < 1 && inits == 0; t += 0.1) device::MainQueue::Run(t);
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(platform_sdk::QMIAP::defaultSDK().m_ProductList.size(), 1u);
  store.pay("O1", "demo.gold60", "u-1", "http://notify.example/n", "7", "{}", [](bool, const std::string&) {});
  EXPECT_EQ(device::PurchaseService::payments(), std::vector<std::string>{"demo.gold60"});
  EXPECT_EQ(platform_sdk::QMIAP::defaultSDK().userName, "u-1");
  // The notify address and the gateway land where the flow sends them, not swapped.
  EXPECT_EQ(platform_sdk::QMIAP::defaultSDK().callbackUrl, "http://notify.example/n");
  EXPECT_EQ(platform_sdk::QMIAP::defaultSDK().gatewayId, "7");
  platform_sdk::QMIAP::Reset();
  device::PurchaseService::Reset();
  device::MainQueue::Reset();
}

}  // namespace
