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
namespace module_core {
class PBRoleClientData;
}
namespace module_shop {
enum eShopType : int;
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
  // The own face version (bit 0: the role shows its uploaded photo); the reply updates it.
  void ChangeFaceVersion(int version);
  void GetNewHandGiftInfo();
  // Saves the role's whole client data (tutorial and story records); no reply.
  void ChangeClientData(const module_core::PBRoleClientData& data);

  // The module entries that the main screen and the module jump send; the
  // replies open their screens.
  // One ranking list (1: role level).
  void onEnterRank(int type);
  // The plunder hub; `propsId` names a treasure piece to look for (0: none).
  void PlunderEnter(int propsId);
  void EnterArena();
  void enterKungfu();
  // The goods of a shop on one tab (`index`); `flag` asks for a refresh.
  void shopGetInfo(module_shop::eShopType type, int index, int flag = 0);
  // The energy and its next refill time (the numbers come back as a push).
  void PlayerEnergyRefreshTime();
  // The VIP page; `haveSelectVip` is the VIP level to show (-9999: the player's own).
  void EnterVIPPage(int haveSelectVip);

 private:
  void OnLoginTimerFired();

  NetManager& manager_;
  CallFunc loginTimeOutCallback_;
};
