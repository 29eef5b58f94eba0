#pragma once
// The network client's view of the platform bridge: statistics steps, the SDK
// logout and the values of the login request, all answered by
// PlatFormInterface. Installed at start-up with InstallBridgeForNet().
#include <string>

#include "net/net_services.h"

class BridgeForNet final : public net::PlatformBridge {
 public:
  void actionStatistic(net::StatisticEvent eventPId, int eventId, net::StatisticEvent eventStepId,
                       const std::string& eventDesc) override;
  void logOut() override;
  std::string getMac() override;
  std::string getAdid() override;
  std::string getVersion() override;
  std::string getServerId() override;
  std::string gameId() override;
  std::string gamePlatformCode() override;

  // The statistic id of a name the network client reports.
  static int Id(net::StatisticEvent event);
};

// Makes the bridge (when not made yet) and installs it for the network client.
void InstallBridgeForNet();

// Forgets what the bridge's static helpers hold across players (the documents
// folder, the plugin tool, the HTTP client's pool and interceptions, the
// platform state factory), for a new run or a new test.
void ResetBridgeStatics();
