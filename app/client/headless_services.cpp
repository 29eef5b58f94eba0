#include "headless_services.h"

#include "device/native/native_stand_in.h"

namespace client {

// An empty string counts as unset, like null: user "" keeps "demo-player".
void ApplyAccountEnvironment(DemoAccount& account, const char* user, const char* token) {
  if (user && *user) account.uid = user;
  if (token && *token) account.token = token;
}

void UseDemoPhone(const DemoAccount& account) {
  device::NativeStandIn& phone = device::NativeStandIn::Shared();
  phone.Reset();
  phone.table().deviceId = account.mac;
  phone.table().clientVersion = account.version;
  phone.SetAccount({account.uid, account.token, "", ""});
}

}  // namespace client
