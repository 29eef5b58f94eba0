#pragma once
// The demo phone the client runs on: its account, device id and client
// version, set on the native stand-in that answers the bridge's C functions.
#include <string>

namespace client {

// The demo phone: the account its SDK logs in, its device id and client
// version. None of them is a secret except the
// token, which is never logged.
struct DemoAccount {
  std::string uid = "demo-player";
  std::string token = "demo-token";
  std::string mac = "02:00:00:00:00:01";
  std::string version = "1.0.0";
};

// The account comes from CLIENT_USER and CLIENT_TOKEN when they are set, so that
// a real token never sits on the command line or in the source; either may be null.
void ApplyAccountEnvironment(DemoAccount& account, const char* user, const char* token);

// Sets the native stand-in up as that phone (its table and its SDK's account).
void UseDemoPhone(const DemoAccount& account);

}  // namespace client
