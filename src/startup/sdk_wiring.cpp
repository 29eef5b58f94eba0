#include "startup/sdk_wiring.h"

#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/pay/channel_pages.h"

namespace sdk_wiring {

void Install() {
  platform_sdk::QMLoginManager::SetScreenInstaller(&platform_sdk::QMLoginScreens::Install);
  // The pay centre's channel pages and records page.
  platform_sdk::InstallChannelPages();
}

}  // namespace sdk_wiring
