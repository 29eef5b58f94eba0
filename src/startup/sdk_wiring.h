#pragma once
// The platform SDK's login-side pages behind the login manager's screen seams.
namespace sdk_wiring {
void Install();
}
