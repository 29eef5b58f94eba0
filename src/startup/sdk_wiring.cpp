/*
 * Connects the platform SDK's pieces through function objects, so neither the login manager nor
 * the facade has to name the screens or the purchase flow. AppStoreFlow only builds the pair of
 * callbacks; QMIAP's shared instance is first asked for when one of them runs.
 */
#include "startup/sdk_wiring.h"

#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/pay/app_store_flow.h"
#include "platform_sdk/pay/channel_pages.h"
#include "platform_sdk/vuvev.h"

namespace sdk_wiring {

// The facade pays through the App Store purchase flow on the phone's store.
platform_sdk::AppStorePurchases AppStoreFlow() {
  platform_sdk::AppStorePurchases store;
  store.init = [](const std::string& gameId, const std::string& productList, int orientation,
                  std::function<void(const std::string&)> initFinished) {
    platform_sdk::QMIAP::defaultSDK().QMInitWithAppId(gameId, "", "", productList, orientation,
                                                      std::move(initFinished));
  };
  store.pay = [](const std::string& orderId, const std::string& product, const std::string& customInfo,
                 const std::string& notifyUrl, const std::string& gatewayId, const std::string& ext,
                 std::function<void(bool, const std::string&)> finished) {
    // Nearly all of these are strings, so a swapped pair would still compile. The notify URL must
    // land in QMIAP's callbackUrl and "7" in its gatewayId when those are passed.
    platform_sdk::QMIAP::defaultSDK().QMPaymentWithOrderId(orderId, product, customInfo, "", "", notifyUrl, gatewayId,
                                                           ext, std::move(finished));
  };
  return store;
}

// The returned reference is dropped; the call matters for making the shared instance.
void MakeCoreAhead() { platform_sdk::VUVEV::defaultSDK(); }

void Install() {
  platform_sdk::QMLoginManager::SetScreenInstaller(&platform_sdk::QMLoginScreens::Install);
  platform_sdk::VUVEV::SetAppStore(AppStoreFlow());
  // The pay centre's channel pages and records page.
  platform_sdk::InstallChannelPages();
}

}  // namespace sdk_wiring
