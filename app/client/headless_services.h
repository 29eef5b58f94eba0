#pragma once
// The demo phone the client runs on, and what the network client asks of the
// screens, answered headless: the screens log what they would show. The
// platform values come from the bridge and the native stand-in; the game hooks
// are the start-up object's.
#include <memory>
#include <string>

#include "net/net_services.h"

namespace client {

// The demo phone: the account its SDK logs in, its device id and client
// version, and the server the player picks. None of them is a secret except the
// token, which is never logged.
struct DemoAccount {
  std::string uid = "demo-player";
  std::string token = "demo-token";
  std::string mac = "02:00:00:00:00:01";
  std::string version = "1.0.0";
  int serverId = 1;
};

// The account comes from CLIENT_USER and CLIENT_TOKEN when they are set, so that
// a real token never sits on the command line or in the source; either may be null.
void ApplyAccountEnvironment(DemoAccount& account, const char* user, const char* token);

// Sets the native stand-in up as that phone (its table and its SDK's account).
void UseDemoPhone(const DemoAccount& account);

// The description of the last statistics event the native side was handed
// after the first `skip` ("LOGIN SERVER NOT RESPOND"), or "".
std::string LastStatistic(size_t skip);

// Nobody answers an alert headless: it is logged and counted, and the main job
// takes one shown during the login as the login's failure.
class HeadlessUi final : public net::NetUi {
 public:
  bool ShowAlert(const net::Alert& alert) override;
  // Headless nothing stays on screen, so the next alert is shown (logged) too.
  bool AlertExist() const override { return false; }
  void ShowToast(const net::Toast& toast) override;
  void ShowPopup(const std::string& path, const BundlePtr& bundle) override;
  void LoadingNet(bool show) override;
  void LockBack(bool lock) override;

  int alerts() const { return alerts_; }
  // "title: content" of the last alert.
  const std::string& lastAlert() const { return lastAlert_; }
  bool maskShown() const { return mask_; }

 private:
  int alerts_ = 0;
  std::string lastAlert_;
  bool mask_ = false;
  int backLocks_ = 0;
};

}  // namespace client
