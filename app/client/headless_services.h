#pragma once
// What the network client asks of the screens and the platform, answered
// headless: the bridge gives fixed demo login values, the screens log what they
// would show, and the game hooks log the calls that a real game would act on.
#include <memory>
#include <string>

#include "net/net_services.h"

namespace client {

// The login values a device would give. None of them is a secret except the
// token, which is never logged.
struct DemoAccount {
  std::string uid = "demo-player";
  std::string token = "demo-token";
  std::string mac = "02:00:00:00:00:01";
  std::string adid = "demo-ad";
  std::string version = "1.0.0";
  std::string serverId = "1";
  std::string gameId = "1";
  std::string platformCode = "headless";
};

// The account comes from CLIENT_USER and CLIENT_TOKEN when they are set, so that
// a real token never sits on the command line or in the source; either may be null.
void ApplyAccountEnvironment(DemoAccount& account, const char* user, const char* token);

class HeadlessBridge final : public net::PlatformBridge {
 public:
  explicit HeadlessBridge(DemoAccount account) : account_(std::move(account)) {}
  void actionStatistic(net::StatisticEvent eventPId, int eventId, net::StatisticEvent eventStepId,
                       const std::string& eventDesc) override;
  void logOut() override;
  std::string getMac() override { return account_.mac; }
  std::string getAdid() override { return account_.adid; }
  std::string getVersion() override { return account_.version; }
  std::string getServerId() override { return account_.serverId; }
  std::string gameId() override { return account_.gameId; }
  std::string gamePlatformCode() override { return account_.platformCode; }

  // The description of the last statistics step ("LOGIN SERVER NOT RESPOND").
  const std::string& lastStatistic() const { return lastStatistic_; }

 private:
  DemoAccount account_;
  std::string lastStatistic_;
};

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

class HeadlessHooks final : public net::GameHooks {
 public:
  void showAddEnergy(bool checkItem) override;
  void ClearGuide() override;
  void ClearStory() override;
  void ClearDataByLogout() override;
  void ChangeLoginPanel(net::EMLoginFrom fromWhere) override;
  void SetChangeCatPanel(bool value) override;
};

}  // namespace client
