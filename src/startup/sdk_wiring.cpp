#include "startup/sdk_wiring.h"

#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_screens.h"

namespace sdk_wiring {

void Install() { platform_sdk::QMLoginManager::SetScreenInstaller(&platform_sdk::QMLoginScreens::Install); }

}  // namespace sdk_wiring
