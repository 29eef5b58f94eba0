#pragma once
// The platform SDK's pages behind the login manager's screen seams, and the
// App Store purchase flow behind the facade's purchases.
#include "platform_sdk/vuvev.h"

namespace sdk_wiring {
void Install();
// The purchase service the facade is given: the App Store flow (`QMIAP`).
platform_sdk::AppStorePurchases AppStoreFlow();
// Makes the SDK's core, which its first call would make otherwise.
void MakeCoreAhead();
}
