#pragma once
// The handlers of server messages and the registrations of the receive table.
// This file holds the connection's own messages (session, clock, close notice)
// and the server error notice; the feature handlers register beside them.
#include <cstdint>
#include <functional>
#include <memory>

namespace module_core {
class PBMsgPlayerSessionIDNotify;
class PBMsgTimeVerifyRes;
class PBMsgServerCloseSocketNotice;
class PBMsgCommonErrorCode;
}  // namespace module_core
class NetManager;
class ErrorConfigData;

class NetGameReceive {
 public:
  // The error code built in for a platform login that is no longer valid.
  static constexpr int32_t kLoginInvalidCode = -1811;

  using ErrorRowLookup = std::function<const ErrorConfigData*(int32_t code)>;

  NetGameReceive();
  ~NetGameReceive();

  // Makes every registration of the receive table, once each: the connection's
  // own, then those of the feature handlers added below, in the order added.
  void Initialize(NetManager& manager);

  // The feature handlers live above the network client; start-up adds their
  // registrations here once. They are made on every manager created from then
  // on, and at once on the manager that exists already.
  using FeatureRegistrar = std::function<void(NetManager&)>;
  static void AddFeatureHandlers(FeatureRegistrar registrar);

  void OnSessionNotify(uint16_t protocolId, const std::shared_ptr<module_core::PBMsgPlayerSessionIDNotify>& notify);
  void onVerifyTime(uint16_t protocolId, const std::shared_ptr<module_core::PBMsgTimeVerifyRes>& res);
  void OnServerCloseSocket(uint16_t protocolId,
                           const std::shared_ptr<module_core::PBMsgServerCloseSocketNotice>& notice);
  void OnErrorNotice(uint16_t protocolId, const std::shared_ptr<module_core::PBMsgCommonErrorCode>& pbErr);

  // Where error rows come from: the error config table unless replaced (tests).
  void SetErrorRowLookup(ErrorRowLookup lookup) { errorRows_ = std::move(lookup); }

 private:
  void ReturnToLogin();

  NetManager* manager_ = nullptr;
  ErrorRowLookup errorRows_;
  std::unique_ptr<ErrorConfigData> loginInvalidRow_;
};
