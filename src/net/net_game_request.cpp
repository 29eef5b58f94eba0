#include "net/net_game_request.h"

#include <charconv>

#include "active/module_active.pb.h"
#include "charge/module_charge.pb.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "core/wq_time.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "hero/module_hero.pb.h"
#include "shop/module_shop.pb.h"

namespace {

// A decimal text as an unsigned 32-bit number; 0 (logged) when it is not one.
uint32_t ParseUInt32(const std::string& text, const char* what) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) {
    engine::Debug::LogError(std::string("login: ") + what + " \"" + text + "\" is not an unsigned number; 0 sent");
    return 0;
  }
  return value;
}

}  // namespace

NetGameRequest::NetGameRequest(NetManager& manager) : manager_(manager) {
  // The timer may outlive the manager (a logout clears it): then it does nothing.
  loginTimeOutCallback_ = manager_.Guarded([this] { OnLoginTimerFired(); });
}

void NetGameRequest::Login(const std::string&, const std::string&, const std::string& uid, const std::string& token,
                           int isGm, int) {
  manager_.Connect();
  net::PlatformBridge& bridge = net::NetServices::bridge();
  module_core::PBMsgLoginInfoReq req;
  req.set_is_gm(isGm);
  req.set_gameid(ParseUInt32(bridge.gameId(), "game id"));
  req.set_username(uid);
  req.set_token(token);
  req.set_passwd("");
  req.set_cp_id("QM-WQZ");
  req.set_sdk("VUVEV1.0");
  req.set_os("IOS");
  req.set_mac(bridge.getMac());
  req.set_version(bridge.getVersion());
  req.set_ad_id(bridge.getAdid());
  engine::Debug::Log("login1.Mac:" + req.mac() + " login1.version:" + req.version() + " login1.ad_id:" + req.ad_id());
  const std::string serverId = bridge.getServerId();
  req.set_sessionid(0);
  req.set_serverid(serverId);
  req.set_ledraid(ParseUInt32(serverId, "server id"));
  req.set_client_type(1);
  req.set_palt_code(bridge.gamePlatformCode());
  engine::Debug::Log("login request: server " + serverId + " game " + std::to_string(req.gameid()) + " user " + uid +
                     " platform " + req.palt_code());
  req.set_last_username(MainState::last_username);
  req.set_last_userid(MainState::last_userId);
  manager_.SendPbNetMessage(module_core::ID_LOGIN_INFO_REQ, req, [this] { onLoginTimeOut(); });
}

void NetGameRequest::onLoginTimeOut() {
  // Runs when the login frame is written, at once or by a later update after the
  // connect: only from then on can the server answer it.
  MainState::g_isLogin = EM_LOGINING;
  manager_.EnableLoadingNet(1);
  WQTime::Register("LoginTimeOut", kLoginTimeOutMs, loginTimeOutCallback_, nullptr);
}

void NetGameRequest::OnLoginTimerFired() {
  if (MainState::g_isLogin != EM_LOGINING) return;
  net::NetServices::bridge().actionStatistic(net::StatisticEvent::EVENT_STARTUNITY, 0,
                                             net::StatisticEvent::STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND,
                                             "LOGIN SERVER NOT RESPOND");
  net::Alert alert;
  alert.title = LanguageUtil::Get("Conmon_Disconnect_Title");
  alert.content = LanguageUtil::Get("State_DisconTimeout");
  alert.containsCancel = false;
  alert.alertMode = net::Alert::kNone;
  manager_.Clear();
  manager_.DisableLoadingNet(1);
  net::NetServices::ui().ShowAlert(alert);
}

void NetGameRequest::VerifyTime() {
  WQTime::Stop();
  manager_.BeginTimeVerify();
  module_core::PBMsgTimeVerifyReq req;
  manager_.SendPbNetMessage(module_core::ID_C2S_TIME_VERIFY_REQ, req);
}

void NetGameRequest::SendDebug(const std::string& msg) {
  module_core::PBDebugCommandReq req;
  req.set_command(msg);
  manager_.SendPbNetMessage(module_core::ID_COMMON_DEBUG, req);
}

void NetGameRequest::BagBuyInfo(int type) {
  module_shop::PBMsgBuyPackGoodsConsumeGetReq req;
  req.set_shop_type(static_cast<uint32_t>(type));
  manager_.SendPbNetMessage(module_shop::ID_GET_PACK_GOODS_CONSUME_REQ, req);
}

void NetGameRequest::RequestBuyMoneyInfo(bool changePanel) {
  net::NetServices::hooks().SetChangeCatPanel(changePanel);
  module_shop::PBMsgMoneyGoodsConsumeGet req;
  manager_.SendPbNetMessage(module_shop::ID_GET_MONEY_GOODS_CONSUME, req);
}

void NetGameRequest::EnterChargePage() {
  module_charge::PBChargeEnterReq req;
  manager_.SendPbNetMessage(module_charge::ID_CHARGE_ENTER_REQ, req);
}

void NetGameRequest::ItemUseInfoReq(int pos) {
  module_hero::PBMsgUsePropsInfoReq req;
  req.set_pack_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_USE_PROPS_INFO_REQ, req);
}

void NetGameRequest::GetVipBuyInfo(module_define::eVipPrivilegeKinds type, int param) {
  module_core::PBMsgVipBuyInfoReq req;
  req.set_buy_type(type);
  req.set_param(param);
  manager_.SendPbNetMessage(module_core::ID_VIP_BUY_INFO_REQ, req);
}

void NetGameRequest::isShowVIPReq(bool isShow) {
  module_core::PBMsgPlayerSettingsReq req;
  req.set_settings_type(module_core::E_PLAYER_SETTINGS_IS_SHOW_VIP_LVL);
  req.set_param(isShow ? 1 : 0);
  manager_.SendPbNetMessage(module_core::ID_C2S_PLAYER_SETTINGS_REQ, req);
}

void NetGameRequest::RefreshActive(int activeId) {
  module_core::PBMsgActiveOpenReq req;
  req.set_active_id(activeId);
  manager_.SendPbNetMessage(module_core::ID_C2S_ACTIVE_OPEN_REQ, req);
}

void NetGameRequest::ReqSignInInfo() {
  module_active::PBMsgSigninAwardListReq req;
  manager_.SendPbNetMessage(module_active::ID_C2S_SIGNIN_AWARD_LIST_REQ, req);
}

void NetGameRequest::GetNewHandGiftInfo() {
  module_active::PBMsgLoginAwardListReq req;
  manager_.SendPbNetMessage(module_active::ID_C2S_LOGIN_AWARD_LIST_REQ, req);
}

void NetGameRequest::ChargeFinish() {
  module_core::PBMsgC2SChargeEndReq req;
  manager_.SendPbNetMessage(module_core::ID_C2S_CHARGE_END, req);
}
