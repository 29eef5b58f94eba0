/*
 * Routes the connection's own server messages to handlers and keeps a process-wide list of feature
 * registrars. Initialize stores the manager, registers four messages on it, then runs the
 * registrars. The session handler writes to that manager, and the clock handler completes the
 * exchange that NetGameRequest::VerifyTime begins.
 */
#include "net/net_game_receive.h"

#include <vector>

#include "config/error_config.h"
#include "config/proto_manager.h"
#include "core/module_core.pb.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "net/net_manager.h"

namespace {

// A function-local static is built on the first call, so a registrar added during static
// initialisation still finds a ready list.
std::vector<NetGameReceive::FeatureRegistrar>& FeatureRegistrars() {
  static std::vector<NetGameReceive::FeatureRegistrar> registrars;
  return registrars;
}

}  // namespace

void NetGameReceive::AddFeatureHandlers(FeatureRegistrar registrar) {
  FeatureRegistrars().push_back(registrar);
  if (NetManager::isInstance()) registrar(NetManager::Instance());
}

NetGameReceive::NetGameReceive() {
  // The table is fetched on each lookup, not at construction, so one loaded later is found;
  // without a table the row is null.
  errorRows_ = [](int32_t code) -> const ErrorConfigData* {
    ErrorConfig* table = ProtoManager::Instance().getProto<ErrorConfig>();
    return table ? table->getErrorConfigData(code) : nullptr;
  };
}

NetGameReceive::~NetGameReceive() = default;

void NetGameReceive::Initialize(NetManager& manager) {
  // Set before the registrations because the handlers use manager_ without a null test. The
  // lambdas capture this, so this object must live as long as they can be called.
  manager_ = &manager;
  using namespace module_core;
  manager.Register<PBMsgServerCloseSocketNotice>(
      ID_SERVER_CLOSE_SOCKET_NOTICE, [this](uint16_t id, const auto& m) { OnServerCloseSocket(id, m); });
  manager.Register<PBMsgCommonErrorCode>(ID_ERR_CODE_NOTICE,
                                         [this](uint16_t id, const auto& m) { OnErrorNotice(id, m); });
  manager.Register<PBMsgPlayerSessionIDNotify>(ID_PLAYER_SESSION_NOTIFY,
                                               [this](uint16_t id, const auto& m) { OnSessionNotify(id, m); });
  manager.Register<PBMsgTimeVerifyRes>(ID_S2C_TIME_VERIFY_RES,
                                       [this](uint16_t id, const auto& m) { onVerifyTime(id, m); });
  for (const FeatureRegistrar& registrar : FeatureRegistrars()) registrar(manager);
}

void NetGameReceive::OnSessionNotify(uint16_t, const std::shared_ptr<module_core::PBMsgPlayerSessionIDNotify>& notify) {
  manager_->sessionId = notify->session_id();
}

void NetGameReceive::onVerifyTime(uint16_t, const std::shared_ptr<module_core::PBMsgTimeVerifyRes>& res) {
  // The server time is set before WQTime continues, so timers do not resume on the old clock.
  TimeUtil::init(res->server_time());
  manager_->EndTimeVerify();
  WQTime::Continue();
}

void NetGameReceive::OnServerCloseSocket(uint16_t,
                                         const std::shared_ptr<module_core::PBMsgServerCloseSocketNotice>&) {
  manager_->DisConnect();
}
