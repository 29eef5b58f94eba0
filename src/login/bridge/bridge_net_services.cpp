/*
 * Passes the network client's questions on to PlatFormInterface, turning its statistic names into
 * the numbers of EventStatistic on the way. The adapter holds no state and asks for Instance() at
 * every call, so it keeps no pointer that could go stale. Installing it and resetting the static
 * helpers are separate steps: the reset leaves the installed adapter in place.
 */
#include "login/bridge/bridge_net_services.h"

#include <memory>

#include "login/bridge/address_config.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/http_client.h"
#include "login/bridge/plugin_tool.h"
#include "login/bridge/platform_interface.h"

// Parent ids and step ids share this one switch: EVENT_STARTUNITY gives 3,
// STARTUNITY_STEP_LOGINGAME_FINISH gives 15.
int BridgeForNet::Id(net::StatisticEvent event) {
  switch (event) {
    case net::StatisticEvent::EVENT_STARTUNITY: return EventStatistic::EVENT_STARTUNITY;
    case net::StatisticEvent::STARTUNITY_STEP_LOGIN_NET_ERROR: return EventStatistic::STARTUNITY_STEP_LOGIN_NET_ERROR;
    case net::StatisticEvent::STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND:
      return EventStatistic::STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND;
    case net::StatisticEvent::STARTUNITY_STEP_LOGINGAME_FAIL: return EventStatistic::STARTUNITY_STEP_LOGINGAME_FAIL;
    case net::StatisticEvent::STARTUNITY_STEP_CREATEROLE_COMPLETE:
      return EventStatistic::STARTUNITY_STEP_CREATEROLE_COMPLETE;
    case net::StatisticEvent::STARTUNITY_STEP_LOGINGAME_FINISH: return EventStatistic::STARTUNITY_STEP_LOGINGAME_FINISH;
    case net::StatisticEvent::STARTUNITY_STEP_FIRSTBATTLE_BEGIN: return EventStatistic::STARTUNITY_STEP_FIRSTBATTLE_BEGIN;
  }
  // A name without a case becomes 0, a value that no EventStatistic constant has.
  return 0;
}

void BridgeForNet::actionStatistic(net::StatisticEvent eventPId, int eventId, net::StatisticEvent eventStepId,
                                   const std::string& eventDesc) {
  // The middle argument is already a number and goes through unconverted.
  PlatFormInterface::Instance()->actionStatistic(Id(eventPId), eventId, Id(eventStepId), eventDesc);
}

void BridgeForNet::logOut() { PlatFormInterface::Instance()->logOut(nullptr); }
std::string BridgeForNet::getMac() { return PlatFormInterface::Instance()->getMac(); }
std::string BridgeForNet::getAdid() { return PlatFormInterface::Instance()->getAdid(); }
std::string BridgeForNet::getVersion() { return PlatFormInterface::Instance()->getVersion(); }
std::string BridgeForNet::getServerId() { return PlatFormInterface::Instance()->getServerId(); }
std::string BridgeForNet::gameId() { return PlatFormInterface::Instance()->get_gameId(); }
std::string BridgeForNet::gamePlatformCode() { return PlatFormInterface::Instance()->get_gamePlatformCode(); }

void InstallBridgeForNet() {
  // Called for its effect alone: the bridge exists before the network client can ask it anything.
  PlatFormInterface::Instance();
  net::NetServices::SetBridge(std::make_shared<BridgeForNet>());
}

void ResetBridgeStatics() {
  AddressConfig::Reset();
  PluginTool::Reset();
  HttpClient::Reset();
  PlatFormInterface::SetPlatformStateFactory(nullptr);
}
