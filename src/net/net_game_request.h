#pragma once
// One method per server request. This file holds the connection's own requests
// (login, clock, debug command) and the few that the error notices offer.
#include <cstdint>
#include <string>

#include "core/callbacks.h"

class NetManager;

namespace module_define {
enum eVipPrivilegeKinds : int;
}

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

  // The use information of the item at a bag position (the amount to use comes back).
  void ItemUseInfoReq(int pos);
  // The price and limits of one VIP purchase of a kind (`param`: the stage or
  // activity it is for, 0 when the kind has none).
  void GetVipBuyInfo(module_define::eVipPrivilegeKinds type, int param);
  // Whether others see the player's VIP level; the setting changes with the reply.
  void isShowVIPReq(bool isShow);
  // A fresh open record of one activity (0: the whole list).
  void RefreshActive(int activeId);
  void ReqSignInInfo();
  void GetNewHandGiftInfo();

 private:
  void OnLoginTimerFired();

  NetManager& manager_;
  CallFunc loginTimeOutCallback_;
};
