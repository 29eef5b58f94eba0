#pragma once
// One method per server request. This file holds the connection's own requests
// (login, clock, debug command) and the few that the error notices offer.
#include <cstdint>
#include <string>

#include "core/callbacks.h"

class NetManager;

class NetGameRequest {
 public:
  static constexpr int64_t kLoginTimeOutMs = 5000;

  explicit NetGameRequest(NetManager& manager);

  // name, password and unixtime are not sent.
  void Login(const std::string& name, const std::string& password, const std::string& uid, const std::string& token,
             int isGm, int unixtime);
  // The login frame's send callback: the login is under way from here on.
  void onLoginTimeOut();
  void VerifyTime();
  void SendDebug(const std::string& msg);

  void BagBuyInfo(int type);
  void RequestBuyMoneyInfo(bool changePanel);
  void EnterChargePage();
  // The platform reported a finished payment (no reply of its own).
  void ChargeFinish();

 private:
  void OnLoginTimerFired();

  NetManager& manager_;
  CallFunc loginTimeOutCallback_;
};
