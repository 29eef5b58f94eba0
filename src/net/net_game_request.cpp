/*
 * Turns calls from the game into protobuf requests and hands them to NetManager with their message
 * ids. Most methods fill one message, send it and return nothing, so an answer arrives through the
 * receive table and not here. Some sends also name the id of the reply, with 0 standing for none.
 * Login is the one path with state: it connects, queues the login frame, starts a timer once that
 * frame is written, and the timer acts only while MainState still says the login is in progress.
 * Ranges, duplicates and ownership of items are mostly passed on as given; a few methods refuse
 * bad enum values, uneven lists or empty input before sending.
 */
#include "net/net_game_request.h"

#include <charconv>

#include "active/module_active.pb.h"
#include "active_battle/module_active_battle.pb.h"
#include "auction/module_auction.pb.h"
#include "battle/module_battle.pb.h"
#include "change_info/module_change_info.pb.h"
#include "charge/module_charge.pb.h"
#include "chat/module_chat.pb.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "core/wq_time.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "fight/module_fight.pb.h"
#include "guild/module_guild.pb.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "arena/module_arena.pb.h"
#include "hero/module_hero.pb.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "plunder/module_plunder.pb.h"
#include "rank/module_rank.pb.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "shop/module_shop.pb.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "jewel/module_jewel.pb.h"
#include "pet/module_pet.pb.h"
#include "protocol/wire.h"
#include "task/module_task.pb.h"
#include "xinji/module_xinji.pb.h"

namespace {

// A decimal text as an unsigned 32-bit number; 0 (logged) when it is not one.
uint32_t ParseUInt32(const std::string& text, const char* what) {
  // Stays 0 until the parse succeeds; from_chars leaves it untouched on failure.
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both tests are needed. "12a" parses as 12 but stops at the letter, so ptr is not end;
  // "4294967296" is one past the 32-bit range and sets ec, as does an empty text. Signs and
  // leading spaces are refused too.
  if (ec != std::errc() || ptr != end) {
    engine::Debug::LogError(std::string("login: ") + what + " \"" + text + "\" is not an unsigned number; 0 sent");
    return 0;
  }
  return value;
}

}  // namespace

// The manager is kept by reference and must outlive the requests made here. The time-out callback
// is built once, and each login hands the same one to WQTime.
NetGameRequest::NetGameRequest(NetManager& manager) : manager_(manager) {
  // The timer may outlive the manager (a logout clears it): then it does nothing.
  loginTimeOutCallback_ = manager_.Guarded([this] { OnLoginTimerFired(); });
}

// Of the arguments, only uid, token and isGm reach the request; the device, version and platform
// fields are read from the platform bridge on each call.
void NetGameRequest::Login(const std::string&, const std::string&, const std::string& uid, const std::string& token,
                           int isGm, int) {
  // The connect is begun before the request is built. The frame need not be written by the time
  // this method returns, which is why the wait for an answer is started by a callback and not
  // here.
  manager_.Connect();
  net::PlatformBridge& bridge = net::NetServices::bridge();
  module_core::PBMsgLoginInfoReq req;
  req.set_is_gm(isGm);
  // A game id that is not a number does not stop the login: the error is logged and 0 is sent.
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
  // The values are read back from the message, so the log shows what is really sent.
  engine::Debug::Log("login1.Mac:" + req.mac() + " login1.version:" + req.version() + " login1.ad_id:" + req.ad_id());
  // The server id goes out twice, as text and as a number: "12" gives serverid "12" and ledraid
  // 12. A text that is not a number still goes out in serverid, while ledraid becomes 0.
  const std::string serverId = bridge.getServerId();
  req.set_sessionid(0);
  req.set_serverid(serverId);
  req.set_ledraid(ParseUInt32(serverId, "server id"));
  req.set_client_type(1);
  req.set_palt_code(bridge.gamePlatformCode());
  engine::Debug::Log("login request: server " + serverId + " game " + std::to_string(req.gameid()) + " user " + uid +
                     " platform " + req.palt_code());
  // These two are whatever MainState holds at this moment; this method reads them and does not
  // update them for the next login.
  req.set_last_username(MainState::last_username);
  req.set_last_userid(MainState::last_userId);
  // The callback runs on the writing of the frame, not on a time-out: it starts the wait that
  // OnLoginTimerFired may end.
  manager_.SendPbNetMessage(module_core::ID_LOGIN_INFO_REQ, req, [this] { onLoginTimeOut(); });
}

// Begins the wait for the login answer, whatever the name suggests. The state, the loading display
// and the timer are set together, and OnLoginTimerFired relies on all three.
void NetGameRequest::onLoginTimeOut() {
  // Runs when the login frame is written, at once or by a later update after the
  // connect: only from then on can the server answer it.
  MainState::g_isLogin = EM_LOGINING;
  // The argument matches the DisableLoadingNet(1) in OnLoginTimerFired; change both together.
  manager_.EnableLoadingNet(1);
  // Nothing here cancels the timer when the answer comes. It may still fire then, and the state
  // test in OnLoginTimerFired makes it do nothing.
  WQTime::Register("LoginTimeOut", kLoginTimeOutMs, loginTimeOutCallback_, nullptr);
}

void NetGameRequest::OnLoginTimerFired() {
  // Any state other than EM_LOGINING means this wait is over, so a late timer must not clear a
  // session that is already running.
  if (MainState::g_isLogin != EM_LOGINING) return;
  // The missing answer is reported before the manager is cleared below.
  net::NetServices::bridge().actionStatistic(net::StatisticEvent::EVENT_STARTUNITY, 0,
                                             net::StatisticEvent::STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND,
                                             "LOGIN SERVER NOT RESPOND");
  // The alert is filled in first but shown last, after the manager is cleared and the loading
  // display is released, so the player does not meet it with the failed login still pending.
  net::Alert alert;
  alert.title = LanguageUtil::Get("Conmon_Disconnect_Title");
  alert.content = LanguageUtil::Get("State_DisconTimeout");
  // There is no cancel choice, because the connection attempt has already been given up when the
  // alert appears.
  alert.containsCancel = false;
  alert.alertMode = net::Alert::kNone;
  manager_.Clear();
  manager_.DisableLoadingNet(1);
  net::NetServices::ui().ShowAlert(alert);
}

// The first half of a clock check. NetGameReceive::onVerifyTime is the other half: it sets the
// server time, ends the verification and continues WQTime.
void NetGameRequest::VerifyTime() {
  // Stopped before the request is sent, so timers do not advance on a clock that is about to be
  // replaced.
  WQTime::Stop();
  manager_.BeginTimeVerify();
  module_core::PBMsgTimeVerifyReq req;
  manager_.SendPbNetMessage(module_core::ID_C2S_TIME_VERIFY_REQ, req);
}

// The command text is sent exactly as given; nothing is parsed or checked on this side.
void NetGameRequest::SendDebug(const std::string& msg) {
  module_core::PBDebugCommandReq req;
  req.set_command(msg);
  manager_.SendPbNetMessage(module_core::ID_COMMON_DEBUG, req);
}

// Asks what a bag purchase costs; BagBuy makes the purchase and takes the same type. The type
// should not be negative, since the cast would turn -1 into 4294967295.
void NetGameRequest::BagBuyInfo(int type) {
  module_shop::PBMsgBuyPackGoodsConsumeGetReq req;
  req.set_shop_type(static_cast<uint32_t>(type));
  manager_.SendPbNetMessage(module_shop::ID_GET_PACK_GOODS_CONSUME_REQ, req);
}

void NetGameRequest::RequestBuyMoneyInfo(bool changePanel) {
  // The flag is not part of the request. It is handed to the hooks before the send, so it is in
  // place by the time an answer can be handled.
  net::NetServices::hooks().SetChangeCatPanel(changePanel);
  module_shop::PBMsgMoneyGoodsConsumeGet req;
  manager_.SendPbNetMessage(module_shop::ID_GET_MONEY_GOODS_CONSUME, req);
}

void NetGameRequest::EnterChargePage() {
  module_charge::PBChargeEnterReq req;
  manager_.SendPbNetMessage(module_charge::ID_CHARGE_ENTER_REQ, req);
}

// The item is named by its position in the pack, not by an item id, so the position must still be
// current when this is called. ItemUse takes the same kind of position.
void NetGameRequest::ItemUseInfoReq(int pos) {
  module_hero::PBMsgUsePropsInfoReq req;
  req.set_pack_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_USE_PROPS_INFO_REQ, req);
}

void NetGameRequest::GetVipBuyInfo(module_define::eVipPrivilegeKinds type, int param) {
  // An enum parameter can hold a number that was cast into it and matches no enumerator. A refused
  // value ends the call without a request, so the caller gets no answer to wait for.
  if (!protocol::CheckedEnum<module_define::eVipPrivilegeKinds>(type)) return;
  module_core::PBMsgVipBuyInfoReq req;
  req.set_buy_type(type);
  req.set_param(param);
  manager_.SendPbNetMessage(module_core::ID_VIP_BUY_INFO_REQ, req);
}

// Changes the setting, although the name reads like a question. The message is a general one for
// player settings: the type says which setting is meant and param carries the value, 1 for shown
// and 0 for hidden.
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

// A bare signal without amount, item or order, so the server has to know from elsewhere what was
// charged.
void NetGameRequest::ChargeFinish() {
  module_core::PBMsgC2SChargeEndReq req;
  manager_.SendPbNetMessage(module_core::ID_C2S_CHARGE_END, req);
}

// Sends a request, despite a name that looks like an event handler. The type is a plain number
// here and is not checked.
void NetGameRequest::onEnterRank(int type) {
  module_rank::PBMsgGetRankInfoReq req;
  req.set_rank_type(type);
  manager_.SendPbNetMessage(module_rank::ID_C2S_RANK_INFO_REQ, req);
}

void NetGameRequest::PlunderEnter(int propsId) {
  module_plunder::PBPlunderEnterReq req;
  req.set_props_id(propsId);
  manager_.SendPbNetMessage(module_plunder::ID_PLUNDER_ENTER_REQ, req);
}

// An installed hook replaces the send and does not merely precede it. A hook that still wants the
// request to go out must send it itself.
void NetGameRequest::EnterArena() {
  // The empty test is needed because calling an empty std::function throws std::bad_function_call.
  if (EnterArenaHook()) {
    EnterArenaHook()();
    return;
  }
  SendEnterArena();
}

// Follows the same rule as EnterArena: either the hook runs or the request is sent by this method,
// not both.
void NetGameRequest::enterKungfu() {
  if (EnterKungfuHook()) {
    EnterKungfuHook()();
    return;
  }
  SendEnterKungfu();
}

// The overload that builds the message; the two that take a ShopPopupTab::ShopType end here. Note
// that index becomes tags_flag and flag becomes refresh_flag: both are ints, so swapped arguments
// would compile.
void NetGameRequest::shopGetInfo(module_shop::eShopType type, int index, int flag) {
  module_shop::PBMsgShopGoodsReq req;
  req.set_shop_type(type);
  req.set_tags_flag(index);
  req.set_refresh_flag(flag);
  manager_.SendPbNetMessage(module_shop::ID_SHOP_GOODS_REQ, req);
}

void NetGameRequest::EnterVIPPage(int haveSelectVip) {
  module_core::PBMsgGetRoleVipReq req;
  req.set_vip_selected(haveSelectVip);
  manager_.SendPbNetMessage(module_core::ID_C2S_ROLE_VIP_REQ, req);
}

// ---- Role, heroes, items and shops: the requests of the feature handlers.

void NetGameRequest::CreateRole(const std::string& roleName, int32_t leader) {
  // The platform code comes from the same bridge call as in Login, so the role is created under
  // the platform that the login named.
  module_core::PBMsgCreateRoleReq req;
  req.set_rolename(roleName);
  req.set_leader(leader);
  req.set_palt_code(net::NetServices::bridge().gamePlatformCode());
  engine::Debug::Log("CreateRoleReq.palt_code is " + req.palt_code() + ";");
  manager_.SendPbNetMessage(module_core::ID_CREATE_ROLE_REQ, req);
}

// The message type belongs to module_fight while its id is listed in module_core, so the two
// modules must be kept in step for this request.
void NetGameRequest::ReqFirstBattle() {
  module_fight::PBMsgFirstFightReq req;
  manager_.SendPbNetMessage(module_core::ID_FIRST_FIGHT_REQ, req);
}

void NetGameRequest::PlayerEnergyRefreshTime() {
  module_core::PBMsgPlayerEnergyRefreshTimeReq req;
  manager_.SendPbNetMessage(module_core::ID_PLAYER_REFRESH_TIME_REQ, req);
}

// Copies the whole record into the request. Nothing is merged with data sent earlier, so a caller
// that wants to change one field should pass the others filled in as well.
void NetGameRequest::ChangeClientData(const module_core::PBRoleClientData& clientData) {
  module_core::PBMsgChangeRoleClientDataReq req;
  *req.mutable_client_data() = clientData;
  manager_.SendPbNetMessage(module_core::ID_C2S_CHANGE_CLIENT_DATA_REQ, req);
}

// Only roleId goes into the request; the first argument has no effect on what is sent.
void NetGameRequest::onRoleInfo(int32_t, int32_t roleId) {
  module_core::PBMsgHeroDetailInfoReq req;
  req.set_role_id(roleId);
  manager_.SendPbNetMessage(module_core::ID_C2S_HERO_DETIAL_INFO_REQ, req);
}

// heropos is the hero's place in the pack and teampos the place in the team. Both are plain
// numbers, so their order at the call matters.
void NetGameRequest::HeroSetTeam(int32_t heropos, int32_t teampos) {
  module_hero::PBMsgSetHeroTeamReq req;
  req.set_pack_pos(heropos);
  req.set_team_pos(teampos);
  manager_.SendPbNetMessage(module_hero::ID_SET_HERO_TEAM_REQ, req);
}

// The two lists run in parallel, and their index is the team position. With heroposes {5, 0, 7}
// and squareposes {2, 0, 4}, two records go out: team 0, pack 5, square 2 and team 2, pack 7,
// square 4.
void NetGameRequest::HeroSetSquare(const std::vector<int32_t>& heroposes, const std::vector<int32_t>& squareposes) {
  // Tested before anything is built, because the loop reads squareposes with an index that is
  // bounded only by heroposes. Uneven lists are logged and nothing is sent.
  if (heroposes.size() != squareposes.size()) {
    engine::Debug::LogError("set square data error");
    return;
  }
  module_hero::PBMsgSetHeroSquareReq req;
  module_hero::PBHeroTeamList* square = req.mutable_hero_square();
  for (size_t i = 0; i < heroposes.size(); ++i) {
    // A team position without a hero sends no record: a filler on square 0 would clash with the hero there.
    if (heroposes[i] <= 0) continue;
    module_hero::PBHeroTeam* entry = square->add_hero_team();
    // The loop index is used, not the number of records added so far, so a skipped position leaves
    // a gap and later heroes keep their own team place.
    entry->set_team_pos(static_cast<int32_t>(i));
    entry->set_pack_pos(heroposes[i]);
    entry->set_square_pos(squareposes[i]);
  }
  // Sent even when no hero was added; the list in the message is then empty.
  manager_.SendPbNetMessage(module_hero::ID_SET_HERO_SQUARE_REQ, req);
}

void NetGameRequest::HeroSetSupportTeam(int32_t heropos, int32_t tempos) {
  module_hero::PBMsgSetSupportTeamReq req;
  req.set_hero_pack_pos(heropos);
  req.set_support_pos(tempos);
  manager_.SendPbNetMessage(module_hero::ID_SET_SUPPORT_TEAM_REQ, req);
}

void NetGameRequest::HeroProtect(int32_t heropos, bool isProtect) {
  module_hero::PBMsgSetHeroProtectReq req;
  req.set_pack_pos(heropos);
  req.set_is_protect(isProtect);
  manager_.SendPbNetMessage(module_hero::ID_SET_HERO_PROTECT_REQ, req);
}

// The protocol knows a use of one pill or of ten here, not a free count: useOne picks the first,
// and false means ten.
void NetGameRequest::HeroUsePill(int32_t pos, int32_t pillId, bool useOne) {
  module_hero::PBMsgHeroUseExpPillReq req;
  req.set_exp_pill_id(pillId);
  req.set_hero_pack_pos(pos);
  // Whether ten pills are really in the pack is not tested before the request goes out.
  req.set_use_type(useOne ? module_hero::USE_1_EXP_PILL : module_hero::USE_10_EXP_PILLS);
  manager_.SendPbNetMessage(module_hero::ID_HERO_USE_EXP_PILL_REQ, req);
}

void NetGameRequest::HeroUpgrateInfo(int32_t pos) {
  module_hero::PBMsgHeroUpgradeInfoReq req;
  req.set_hero_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_HERO_UPGRADE_INFO_REQ, req);
}

// The position is that of the soul in the pack, not of a hero.
void NetGameRequest::SoulCombine(int32_t pos) {
  module_hero::PBMsgHeroComposeReq req;
  req.set_soul_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_HERO_COMPOSE_REQ, req);
}

// Only asks about the evolution; HeroEvolution performs it. The two take the same position and
// differ in message and id.
void NetGameRequest::HeroEvolutionInfo(int32_t pos) {
  module_hero::PBMsgHeroEvoInfoReq req;
  req.set_hero_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_HERO_EVO_INFO_REQ, req);
}

void NetGameRequest::HeroEvolution(int32_t pos) {
  module_hero::PBMsgHeroEvoReq req;
  req.set_hero_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_HERO_EVO_REQ, req);
}

void NetGameRequest::HeroRebirth(int32_t heroPos) {
  module_hero::PBMsgHeroRebirthReq req;
  // The field is a list, but this method puts exactly one hero in it.
  req.add_hero_pos(heroPos);
  manager_.SendPbNetMessage(module_hero::ID_HERO_REBIRTH_REQ, req);
}

void NetGameRequest::HeroUpgrade(int32_t, const std::vector<int32_t>&) {}
void NetGameRequest::HeroAscend(int32_t, const std::vector<int32_t>&) {}
void NetGameRequest::HeroSell(const std::vector<int32_t>&) {}

// Uses count pieces of the item at one pack position. Neither number is checked here, so zero or a
// negative count would be sent as it is.
void NetGameRequest::ItemUse(int32_t Pos, int32_t count) {
  module_hero::PBMsgUsePropsReq req;
  req.set_pack_pos(Pos);
  req.set_num(count);
  manager_.SendPbNetMessage(module_hero::ID_USE_PROPS_REQ, req);
}

// All positions travel in one request, in the order given. Duplicates are not removed, and an
// empty list still produces a request.
void NetGameRequest::SendMultiSell(const std::vector<int32_t>& poses) {
  module_hero::PBMsgBulkSellReq req;
  for (int32_t pos : poses) req.add_pack_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_BULK_SELL_REQ, req);
}

// The purchase that belongs to BagBuyInfo, with the same conversion of the type to an unsigned
// number.
void NetGameRequest::BagBuy(int type) {
  module_shop::PBMsgBuyPackGoodsReq req;
  req.set_shop_type(static_cast<uint32_t>(type));
  manager_.SendPbNetMessage(module_shop::ID_PACK_GOODS_BUY_REQ, req);
}

// The short form, which sends refresh flag 0.
void NetGameRequest::shopGetInfo(module_shop::eShopType type, ShopPopupTab::ShopType index) {
  shopGetInfo(type, static_cast<int32_t>(index), 0);
}

void NetGameRequest::shopGetInfo(module_shop::eShopType type, ShopPopupTab::ShopType index, int32_t flag) {
  // The cast selects the overload that takes an int. Passing index unchanged would choose this
  // same overload again and recurse without end.
  shopGetInfo(type, static_cast<int32_t>(index), flag);
}

void NetGameRequest::shopBuyItem(ShopPopupTab::ShopType type, int32_t goodsId, int32_t num) {
  module_shop::PBMsgShopBuyReq req;
  req.set_goods_id(goodsId);
  req.set_goods_num(num);
  // Only the Normal tab buys from the common shop; every other tab is sent as the mystical one. A
  // new tab with a shop of its own needs its own case here.
  req.set_shop_type(type == ShopPopupTab::Normal ? module_shop::SHOP_TYPE_COMMON : module_shop::SHOP_TYPE_MYSTICAL);
  manager_.SendPbNetMessage(module_shop::ID_SHOP_BUY_REQ, req);
}

void NetGameRequest::shopRefresh() {
  module_shop::PBMsgShopRefreshReq req;
  manager_.SendPbNetMessage(module_shop::ID_C2S_REFRESH_GOODS, req);
}

// Looks goods up by info id, while ShopBuyGoodsInPack buys by goods id. Both are plain numbers, so
// the compiler does not notice when one is passed for the other.
void NetGameRequest::ShopGetGoodsInfoByInfoId(int32_t infoId) {
  module_shop::PBMsgPropsGoodsInfoReq req;
  req.set_info_id(infoId);
  manager_.SendPbNetMessage(module_shop::ID_PROPS_GOODS_INFO_REQ, req);
}

void NetGameRequest::ShopBuyGoodsInPack(int32_t goodsId, int32_t num) {
  module_shop::PBMsgPropsGoodsBuyReq req;
  req.set_goods_id(goodsId);
  req.set_num(num);
  manager_.SendPbNetMessage(module_shop::ID_PROPS_GOODS_BUY_REQ, req);
}

// Only the card shop type is sent; the bool does not change the request.
void NetGameRequest::DrawCard(module_shop::eCardShopType drawCardType, bool) {
  module_shop::PBMsgShopBuyCardReq req;
  req.set_card_shop(drawCardType);
  manager_.SendPbNetMessage(module_shop::ID_CARD_SHOP_BUY_REQ, req);
  // Queued right behind the purchase, without waiting for its answer, so the card shop data is
  // asked for again after each draw.
  DrawCardInfoReq();
}

void NetGameRequest::DrawCardInfoReq() {
  module_shop::PBMsgShopCardsInfoReq req;
  manager_.SendPbNetMessage(module_shop::ID_CARDS_SHOP_REQ, req);
}

// isPopup acts twice: it travels to the server as client_param, and it decides whether the send
// names the stage information reply. Otherwise the reply id is 0.
void NetGameRequest::SendStagesInfo(const std::vector<int32_t>& stageIds, bool isPopup) {
  module_battle::PBMsgStagesInfoReq req;
  req.set_client_param(isPopup ? 1 : 0);
  for (int32_t id : stageIds) req.add_stage_id(id);
  manager_.SendPbNetMessage(module_battle::ID_C2S_STAGES_INFO_REQ, req,
                            isPopup ? static_cast<uint16_t>(module_battle::ID_S2C_STAGES_INFO_RES) : uint16_t{0});
}

void NetGameRequest::GetAreaInfo(int32_t areaId) {
  module_battle::PBMsgRoleEnterArea req;
  req.set_area_id(areaId);
  // Unlike SendStagesInfo, this send names its reply in every case.
  manager_.SendPbNetMessage(module_battle::ID_C2S_ENTER_AREA, req,
                            static_cast<uint16_t>(module_battle::ID_S2C_SEND_AREA_INFO));
}

// Here isPopup is only passed on as client_param; no reply id is named, whichever value it has.
void NetGameRequest::GetBattlesInfo(const std::vector<int32_t>& battleIds, bool isPopup) {
  module_battle::PBMsgBattleInfoReq req;
  req.set_client_param(isPopup ? 1 : 0);
  for (int32_t id : battleIds) req.add_battle_id(id);
  manager_.SendPbNetMessage(module_battle::ID_C2S_BATTLE_INFO_REQ, req);
}

void NetGameRequest::EnterBattle(int32_t battleId) {
  module_battle::PBMsgEnterBattle req;
  req.set_battle_id(battleId);
  manager_.SendPbNetMessage(module_battle::ID_C2S_ENTER_BATTLE, req);
}

// isWin is not sent. The server learns the outcome from the return code, the stars and the
// verification data, so the caller must keep those in agreement with isWin.
void NetGameRequest::PassBattle(int32_t ret, int32_t stars, bool isWin, const module_fight::PBFightVerify& verify) {
  module_battle::PBMsgPassBattle req;
  *req.mutable_fight_verify() = verify;
  req.set_returncode(ret);
  req.set_result_star(stars);
  engine::Debug::Log("pass battle return code : " + std::to_string(ret) + "  stars : " + std::to_string(stars));
  // The drop message is named as the reply only for a win; after a loss there is none to name.
  manager_.SendPbNetMessage(module_battle::ID_C2S_PASS_BATTLE, req,
                            isWin ? static_cast<uint16_t>(module_battle::ID_S2C_BATTLE_DROP) : uint16_t{0});
}

// One request covers all the sweeps: times goes out as sd_num, and the method does not repeat the
// send.
void NetGameRequest::SweepBattle(int32_t battleId, int32_t times) {
  module_battle::PBMsgBattleSDReq req;
  req.set_battle_id(battleId);
  req.set_sd_num(times);
  manager_.SendPbNetMessage(module_battle::ID_C2S_BATTLE_SD_REQ, req,
                            static_cast<uint16_t>(module_battle::ID_S2C_BATTLE_SD_RES));
}

void NetGameRequest::GetStageStarAward(int32_t stageId, int32_t stars) {
  module_battle::PBMsgGetAreaStarAwardReq req;
  req.set_stage_id(stageId);
  req.set_get_award_star(stars);
  manager_.SendPbNetMessage(module_battle::ID_C2S_BATTLE_GET_STAR_AWARD, req);
}

void NetGameRequest::GetGateBoxAward(int32_t boxId) {
  module_battle::PBMsgOpenStageBoxReq req;
  req.set_stage_box_id(boxId);
  manager_.SendPbNetMessage(module_battle::ID_C2S_OPEN_STAGE_BOX_REQ, req);
}

// Asks about resetting an elite battle; BuyEliteTime requests the reset. The elite id is sent as
// battle_id in both.
void NetGameRequest::GetEliteTimeCostInfo(int32_t eliteId) {
  module_battle::PBMsgJYBattleResetInfoReq req;
  req.set_battle_id(eliteId);
  manager_.SendPbNetMessage(module_battle::ID_C2S_JY_BATTLE_RESET_INFO_REQ, req);
}

void NetGameRequest::BuyEliteTime(int32_t eliteId) {
  module_battle::PBMsgJYBattleResetReq req;
  req.set_battle_id(eliteId);
  manager_.SendPbNetMessage(module_battle::ID_C2S_JY_BATTLE_RESET_REQ, req);
}

// One request asks about all the battles, with the ids in the order given.
void NetGameRequest::onReqBattleStatus(const std::vector<int32_t>& Ids) {
  module_battle::PBMsgBattleStatusReq req;
  for (int32_t id : Ids) req.add_battle_id(id);
  manager_.SendPbNetMessage(module_battle::ID_C2S_BATTLE_STATUS_REQ, req);
}

void NetGameRequest::EnterImperialExam() {
  module_imperial_exam::PBMsgEnterImperialExamReq req;
  manager_.SendPbNetMessage(module_imperial_exam::ID_ENTER_IMPERIALEXAM_REQ, req);
}

// From here to OpenImperialExamRank each request carries the exam type, because this object does
// not remember which exam is open. The number is not checked before it is sent.
void NetGameRequest::StartImperialExam(int32_t imperialexamType) {
  module_imperial_exam::PBMsgStartExamReq req;
  req.set_exam_type(imperialexamType);
  manager_.SendPbNetMessage(module_imperial_exam::ID_START_EXAM_REQ, req);
}

// Tells the server that answering is finished; the result itself can only come back as a separate
// message.
void NetGameRequest::GetImperialExamResult(int32_t imperialexamType) {
  module_imperial_exam::PBMsgAnswerFinishReq req;
  req.set_exam_type(imperialexamType);
  manager_.SendPbNetMessage(module_imperial_exam::ID_ANSWER_FINISH_REQ, req);
}

void NetGameRequest::RetryImperialExam(int32_t imperialexamType) {
  module_imperial_exam::PBMsgAnswerRetryReq req;
  req.set_exam_type(imperialexamType);
  manager_.SendPbNetMessage(module_imperial_exam::ID_ANSWER_RETRY_REQ, req);
}

void NetGameRequest::QuitImperialExam(int32_t imperialexamType) {
  module_imperial_exam::PBMsgQuitImperialExamReq req;
  req.set_exam_type(imperialexamType);
  manager_.SendPbNetMessage(module_imperial_exam::ID_QUIT_IMPERIAL_EXAM_REQ, req);
}

void NetGameRequest::OpenImperialExamRank(int32_t imperialexamType) {
  module_imperial_exam::PBMsgImperialExamRankReq req;
  req.set_exam_type(imperialexamType);
  manager_.SendPbNetMessage(module_imperial_exam::ID_IMPERIAL_EXAM_RANK_REQ, req);
}

void NetGameRequest::ChatSend(const module_chat::PBChatContent& content) {
  // The content is copied whole. Length, channel and wording are not examined here, so any such
  // test belongs before this call.
  module_chat::PBMsgChatSpeakReq req;
  *req.mutable_chat_content() = content;
  manager_.SendPbNetMessage(module_chat::ID_CHAT_SPEAK_REQ, req);
}

void NetGameRequest::GetLinkManData() {
  module_chat::PBMsgChatLinkmanReq req;
  manager_.SendPbNetMessage(module_chat::ID_CHAT_LINKMAN_REQ, req);
}

void NetGameRequest::ViewChatRoleInfo(int32_t roleId) {
  module_chat::PBMsgChatRoleInfoReq req;
  req.set_role_id(roleId);
  manager_.SendPbNetMessage(module_chat::ID_CHAT_ROLE_INFO_REQ, req);
}

void NetGameRequest::GetFaceInfo() {
  module_change_info::PBMsgFaceInfoReq req;
  manager_.SendPbNetMessage(module_change_info::ID_C2S_FACE_INFO_REQ, req);
}

// Only the id and the type are taken from the face passed in; anything else it may hold is not
// sent.
void NetGameRequest::FaceChange(const module_change_info::PBFace& face) {
  module_change_info::PBMsgFaceReplaceReq req;
  req.mutable_face()->set_face_id(face.face_id());
  req.mutable_face()->set_face_type(face.face_type());
  manager_.SendPbNetMessage(module_change_info::ID_C2S_FACE_REPLACE_REQ, req);
}

void NetGameRequest::ChangeFaceVersion(int32_t version) {
  module_core::PBMsgChangeCustomFaceVersionReq req;
  req.set_version(version);
  manager_.SendPbNetMessage(module_core::ID_CHANGE_CUSTOM_FACE_VERSION_REQ, req);
}

// ---- Charge and VIP.

void NetGameRequest::MonthCardDailyAward() {
  module_charge::PBMsgGetMothCardDailyAwardReq req;
  manager_.SendPbNetMessage(module_charge::ID_GET_MONTH_CARD_DAILY_AWARD_REQ, req);
}

// Opens the first charge page only; FirstChargeGetAward is the separate request that claims the
// gift.
void NetGameRequest::FirstChargeEnterPage() {
  module_charge::PBEnterFirstChargeGiftReq req;
  manager_.SendPbNetMessage(module_charge::ID_ENTER_FIRST_CHARGE_GIFT_REQ, req);
}

void NetGameRequest::FirstChargeGetAward() {
  module_charge::PBGetFirstChargeGiftReq req;
  manager_.SendPbNetMessage(module_charge::ID_GET_FIRST_CHARGE_GIFT_REQ, req);
}

void NetGameRequest::ChargeActiveEnter() {
  module_charge::PBMsgEnterChargeActiveReq req;
  manager_.SendPbNetMessage(module_charge::ID_ENTER_CHARGE_ACTIVE_REQ, req);
}

// The same request as getChargeAward with the arguments in another order: ("a", 60, 2, 9) becomes
// charge 9, type 2, diamond amount 60, item "a". The two middle arguments are both 32-bit numbers,
// so a swap would compile.
void NetGameRequest::ChargeActiveGet(const std::string& itemId, int32_t amount, int32_t activeType, int64_t chargeId) {
  getChargeAward(chargeId, activeType, amount, itemId);
}

// The charge id is 64 bits wide, unlike the type and the amount; keep it so on the way here, or
// large ids are cut.
void NetGameRequest::getChargeAward(int64_t chargeID, int32_t chargeType, int32_t diamond, const std::string& ItemId) {
  module_charge::PBChargeGetActivityAwardsReq req;
  req.set_charge_id(chargeID);
  req.set_charge_type(chargeType);
  req.set_diamond_amount(diamond);
  req.set_item_id(ItemId);
  manager_.SendPbNetMessage(module_charge::ID_CHARGE_GET_ACTIVITY_AWARDS_REQ, req);
}

// The index says which drop of that level's award is wanted, so one level can need more than one
// request.
void NetGameRequest::getVIPAward(int32_t level, int32_t index) {
  module_core::PBMsgVipGetAwardReq req;
  req.set_vip_lvl(level);
  req.set_drop_index(index);
  manager_.SendPbNetMessage(module_core::ID_C2S_ROLE_VIP_GET_AWARD_REQ, req);
}

void NetGameRequest::vipBuy(module_define::eVipPrivilegeKinds type, int32_t param) {
  // The same check as in GetVipBuyInfo, so a kind that cannot be asked about cannot be bought
  // either.
  if (!protocol::CheckedEnum<module_define::eVipPrivilegeKinds>(type)) return;
  module_core::PBMsgVipBuyReq req;
  req.set_buy_type(type);
  req.set_param(param);
  manager_.SendPbNetMessage(module_core::ID_VIP_BUY_REQ, req);
}

void NetGameRequest::BuyMoney(int32_t times) {
  module_shop::PBMsgBuyMoneyGoodsReq req;
  req.set_buy_num(times);
  manager_.SendPbNetMessage(module_shop::ID_MONEY_GOODS_BUY, req);
}

// ---- Equipment, keepsakes and melting.

void NetGameRequest::onWearEquip(int32_t teamPos, const std::vector<module_hero::PBHeroPropsPos>& list) {
  module_hero::PBMsgWearEquipReq req;
  req.set_team_pos(teamPos);
  // Each slot is copied into the list as it stands. Two entries for one slot would both be sent,
  // since nothing is merged.
  for (const module_hero::PBHeroPropsPos& slot : list) *req.add_equip_list() = slot;
  manager_.SendPbNetMessage(module_hero::ID_WEAR_EQUIP_REQ, req);
}

void NetGameRequest::EquipUpgrate(int32_t teamPos, int32_t type, int32_t equipIndex) {
  module_hero::PBMsgUpgradeEquipReq req;
  // The field is named by text, so renaming it in the message definition would not be caught by
  // the compiler. A number that the check refuses ends the call before the other fields are set,
  // and nothing is sent.
  if (!protocol::SetEnumChecked(req, "type", type)) return;
  req.set_team_pos(teamPos);
  req.set_equip_index(equipIndex);
  manager_.SendPbNetMessage(module_hero::ID_UPGRADE_EQUIP_REQ, req);
}

// Takes no equipment index, unlike EquipUpgrate: the request is for the whole team position.
void NetGameRequest::EquipUpAll(int32_t teamPos) {
  module_hero::PBMsgUpgradeEquipAllReq req;
  req.set_team_pos(teamPos);
  manager_.SendPbNetMessage(module_hero::ID_UPGRADE_EQUIP_ALL_REQ, req);
}

void NetGameRequest::EquipAdvanced(int32_t teamPos, int32_t index) {
  module_hero::PBMsgEquipAdvancedReq req;
  req.set_team_pos(teamPos);
  req.set_equip_index(index);
  manager_.SendPbNetMessage(module_hero::ID_EQUIP_ADVANCED_REQ, req);
}

// The list is copied whole; whether the pack holds what it names is not tested here.
void NetGameRequest::EquipAddExp(int32_t teamPos, int32_t index, const module_drop::PBDropList& list) {
  module_hero::PBMsgEquipRefineReq req;
  req.set_team_pos(teamPos);
  req.set_equip_index(index);
  *req.mutable_drop_list() = list;
  manager_.SendPbNetMessage(module_hero::ID_EQUIP_REFINE_REQ, req);
}

// What the method names call a token is a keepsake in the protocol. index goes to keepsake_index
// and tokenPos to keepsake_pos, and both are plain numbers that are easily swapped.
void NetGameRequest::TokenWear(int32_t teamPos, int32_t index, int32_t tokenPos) {
  module_hero::PBMsgWearKeepsakeReq req;
  req.set_team_pos(teamPos);
  req.set_keepsake_index(index);
  req.set_keepsake_pos(tokenPos);
  manager_.SendPbNetMessage(module_hero::ID_WEAR_KEEPSAKE_REQ, req);
}

// tokenIndex names the keepsake to upgrade, together with teamPos. The list is something else:
// pack positions, sent in the order given and without removing duplicates.
void NetGameRequest::TokenUpgrade(int32_t teamPos, int32_t tokenIndex, const std::vector<int32_t>& tokenPos) {
  module_hero::PBMsgKeepsakeUpgradeReq req;
  req.set_team_pos(teamPos);
  req.set_keepsake_index(tokenIndex);
  for (int32_t pos : tokenPos) req.add_pack_pos(pos);
  manager_.SendPbNetMessage(module_hero::ID_UPGRADE_KEEPSAKE_REQ, req);
}

void NetGameRequest::UpgradeGlyphReq(int32_t glyphPos) {
  module_hero::PBMsgUpgradeGlyphReq req;
  req.set_glyph_pos(glyphPos);
  manager_.SendPbNetMessage(module_hero::ID_UPGRADE_GLYPH_REQ, req);
}

// Three positions of the same type: the equipment, the index of the glyph on it, and the position
// of the glyph. The compiler cannot tell them apart, so their order must be kept at each call.
void NetGameRequest::ChangeGlyphReq(int32_t equipPos, int32_t glyphIndex, int32_t glyphPos) {
  module_hero::PBMsgChangeGlyphReq req;
  req.set_equip_pos(equipPos);
  req.set_glyph_index(glyphIndex);
  req.set_glyph_pos(glyphPos);
  manager_.SendPbNetMessage(module_hero::ID_CHANGE_GLYPH_REQ, req);
}

void NetGameRequest::MeltProps(const std::vector<int32_t>& herosPos, const std::vector<int32_t>& equipsPos,
                               const std::vector<module_hero::PBHeroSoulMelt>& soulPos) {
  // Only when all three lists are empty is there nothing to melt: the player then sees a short
  // toast and no request goes out. One entry in any list is enough to send.
  if (herosPos.empty() && equipsPos.empty() && soulPos.empty()) {
    net::NetServices::ui().ShowToast({LanguageUtil::Get("Smithy_Melt_Alert0"), net::ToastLength::Short});
    return;
  }
  module_hero::PBMsgMeltPropsReq req;
  for (int32_t pos : herosPos) req.add_hero_pos(pos);
  for (int32_t pos : equipsPos) req.add_equip_pos(pos);
  for (const module_hero::PBHeroSoulMelt& soul : soulPos) *req.add_soul_frag() = soul;
  manager_.SendPbNetMessage(module_hero::ID_MELT_PROPS_REQ, req);
}

// Takes heroes and souls but no equipment, so the preview of a mixed melt covers those two lists
// only. Empty lists are sent as they are, without the toast of MeltProps.
void NetGameRequest::MeltPreviewProps(const std::vector<int32_t>& herosPos,
                                      const std::vector<module_hero::PBHeroSoulMelt>& soulPos) {
  module_hero::PBMsgMeltPropsPreviewReq req;
  for (int32_t pos : herosPos) req.add_hero_pos(pos);
  for (const module_hero::PBHeroSoulMelt& soul : soulPos) *req.add_soul_frag() = soul;
  manager_.SendPbNetMessage(module_hero::ID_MELT_PROPS_INFO_REQ, req);
}

void NetGameRequest::onTakeOffEquip(int32_t, int32_t) {}
void NetGameRequest::EquipForge(int32_t) {}

// ---- Jewels.

void NetGameRequest::InlayJewel(int32_t index, int32_t team_pos, int32_t jewel_pos) {
  // The arguments come as index, team position, jewel position, and each goes into the field of
  // its own name; the order of the setters below is not the order of the arguments.
  module_jewel::PBMsgInlayJewelReq req;
  req.set_jewel_index(index);
  req.set_jewel_pos(jewel_pos);
  req.set_team_pos(team_pos);
  manager_.SendPbNetMessage(module_jewel::ID_INLAY_JEWEL_REQ, req);
}

// Needs no jewel position: the index and the team position already say which jewel comes out.
void NetGameRequest::RemoveJewel(int32_t index, int32_t team_pos) {
  module_jewel::PBMsgDemountJewelReq req;
  req.set_jewel_index(index);
  req.set_team_pos(team_pos);
  manager_.SendPbNetMessage(module_jewel::ID_DEMOUNT_JEWEL_REQ, req);
}

void NetGameRequest::ComposeJewelReq(int32_t pos) {
  module_jewel::PBMsgComposeJewelReq req;
  req.set_pack_pos(pos);
  manager_.SendPbNetMessage(module_jewel::ID_COMPOSE_JEWEL_REQ, req);
}

void NetGameRequest::JewelShopReq(int32_t type) {
  module_jewel::PBMsgJewelShopReq req;
  // type is really the jewel colour. The field is set by its text name and only to a number the
  // check accepts; otherwise no list is requested.
  if (!protocol::SetEnumChecked(req, "jewel_color", type)) return;
  manager_.SendPbNetMessage(module_jewel::ID_JEWEL_SHOP_LIST_REQ, req);
}

void NetGameRequest::JewelBuyReq(int32_t infoId, int32_t num) {
  module_jewel::PBMsgJewelBuyReq req;
  req.set_jewel_info_id(infoId);
  req.set_num(num);
  manager_.SendPbNetMessage(module_jewel::ID_JEWEL_SHOP_BUY_REQ, req);
}

// ---- Tasks.

void NetGameRequest::CompleteTaskReq(int32_t taskId, bool awaitReply) {
  // awaitReply does not reach the server. It only decides whether the send names the task
  // completion reply or passes 0.
  module_task::PBMsgCompleteTaskReq req;
  req.set_task_id(taskId);
  manager_.SendPbNetMessage(module_task::ID_TASK_COMPLETE_REQ, req,
                            awaitReply ? static_cast<uint16_t>(module_task::ID_TASK_COMPLETE_RES) : uint16_t{0});
}

void NetGameRequest::TaskActiveAwardInfoReq() {
  module_task::PBMsgTaskActiveAwardInfoReq req;
  manager_.SendPbNetMessage(module_task::ID_TASK_ACTIVE_AWARD_INFO_REQ, req);
}

// The value goes out as active_num and is unsigned, so a caller with a signed number must rule out
// negatives first.
void NetGameRequest::TaskObtainActiveAwardReq(uint32_t value) {
  module_task::PBMsgObtainActiveAwardReq req;
  req.set_active_num(value);
  manager_.SendPbNetMessage(module_task::ID_TASK_ACTIVE_OBTAIN_AWARD_REQ, req);
}

// ---- Imperial exam.

void NetGameRequest::AnswerAndImperialExamQuestion(const module_imperial_exam::PBMsgAnswerQuestionReq* data) {
  // A null pointer is accepted and sends nothing. Otherwise the caller has filled in the complete
  // message, exam type included, and it goes out unchanged.
  if (!data) return;
  manager_.SendPbNetMessage(module_imperial_exam::ID_ANSWER_QUESTION_REQ, *data);
}

// ---- Xinji and pets.

void NetGameRequest::XinjiUpgrade(int32_t heroPos, int32_t xinjiIndex) {
  module_xinji::PBMsgXinjiUpgradeReq req;
  req.set_hero_pos(heroPos);
  req.set_xinji_pos(xinjiIndex);
  manager_.SendPbNetMessage(module_xinji::ID_C2S_XINJI_UPGRADE_REQ, req);
}

// Takes the hero and the index like XinjiUpgrade, plus a type that is passed on unchecked.
void NetGameRequest::XinjiChange(int32_t heroPos, int32_t xinjiIndex, int32_t type) {
  module_xinji::PBMsgXinjiXilianReq req;
  req.set_hero_pos(heroPos);
  req.set_xinji_pos(xinjiIndex);
  req.set_xilian_type(type);
  manager_.SendPbNetMessage(module_xinji::ID_C2S_XINJI_XILIAN_REQ, req);
}

// Names the same place as XinjiChange but carries no type or result, so the server must itself
// know what to put there.
void NetGameRequest::XinjiReplace(int32_t heroPos, int32_t xinjiIndex) {
  module_xinji::PBMsgXinjiXilianReplaceReq req;
  req.set_hero_pos(heroPos);
  req.set_xinji_pos(xinjiIndex);
  manager_.SendPbNetMessage(module_xinji::ID_C2S_XINJI_XILIAN_REPLACE_REQ, req);
}

void NetGameRequest::onChangePet(int32_t pos) {
  module_pet::PBMsgPetChooseReq req;
  req.set_choose_pet_pos(pos);
  manager_.SendPbNetMessage(module_pet::ID_C2S_CHOOSE_PET_REQ, req);
}

// The null message stands for an empty body, as in GetAuctionMySelfList: the id alone is the
// request.
void NetGameRequest::onPetEat() { manager_.SendPbNetMessage(module_pet::ID_C2S_PET_EAT_REQ, nullptr); }

// ---- Emperor trip.

void NetGameRequest::WhereGoEnter() {
  module_find_emperor::PBEnterEmperorReq req;
  manager_.SendPbNetMessage(module_find_emperor::ID_ENTER_EMPEROR_REQ, req);
}

void NetGameRequest::WhereGoFight(int32_t battleId, bool boss, int32_t difficulty) {
  // Recorded before the branch, so the hooks learn of an ordinary battle too and a true left from
  // an earlier boss fight is overwritten.
  net::NetServices::hooks().SetWhereGoIsBoss(boss);
  // A boss fight sends an empty request; battleId and difficulty matter only for an ordinary
  // battle.
  if (boss) {
    module_find_emperor::PBEmperorFightBossReq req;
    manager_.SendPbNetMessage(module_find_emperor::ID_EMPEROR_FIGHT_BOSS_REQ, req);
    return;
  }
  module_find_emperor::PBEmperorFightBattleReq req;
  req.set_battle_id(battleId);
  req.set_difficulty(difficulty);
  manager_.SendPbNetMessage(module_find_emperor::ID_EMPEROR_FIGHT_BATTLE_REQ, req);
}

// boss must be the same value that WhereGoFight was given: it is not read back from the hooks, and
// it selects both the message and the reply id. For a boss only the result is sent, without
// battleId.
void NetGameRequest::WhereGoFightResult(int32_t battleId, int32_t fightRes, bool boss) {
  if (boss) {
    module_find_emperor::PBEmperorFightBossResultReq req;
    req.set_fight_result(fightRes);
    manager_.SendPbNetMessage(module_find_emperor::ID_EMPEROR_FIGHT_BOSS_RESULT_REQ, req,
                              static_cast<uint16_t>(module_find_emperor::ID_EMPEROR_FIGHT_BOSS_RESULT_RES));
    return;
  }
  module_find_emperor::PBEmperorFightBattleResultReq req;
  req.set_battle_id(battleId);
  req.set_fight_result(fightRes);
  manager_.SendPbNetMessage(module_find_emperor::ID_EMPEROR_FIGHT_BATTLE_RESULT_REQ, req,
                            static_cast<uint16_t>(module_find_emperor::ID_EMPEROR_FIGHT_BATTLE_RESULT_RES));
}

void NetGameRequest::WhereGoReset() {
  module_find_emperor::PBEmperorResetReq req;
  manager_.SendPbNetMessage(module_find_emperor::ID_EMPEROR_RESET_REQ, req);
}

// ---- Inventory: the shops that an item's use leads to.

namespace {
// Shared by the arena, kungfu and guild shops. All three use the arena message and its id, and the
// shop type alone tells the server which shop is meant.
void SendShopGoods(NetManager& manager, module_shop::eShopType type) {
  module_shop::PBMsgArenaShopGoodsReq req;
  req.set_shop_type(type);
  manager.SendPbNetMessage(module_shop::ID_ARENA_SHOP_GOODS_REQ, req);
}
}  // namespace

void NetGameRequest::ArenaShopGoodsReq() { SendShopGoods(manager_, module_shop::SHOP_TYPE_ARENA); }
void NetGameRequest::KungfuShopGoodsReq() { SendShopGoods(manager_, module_shop::SHOP_TYPE_KUNGFU); }
// Uses the guild's own goods message, which has no shop type set. GuildShopReq below is a
// different request, going through SendShopGoods.
void NetGameRequest::GuildShopGoodsReq() {
  manager_.SendPbNetMessage(module_shop::ID_GUILD_SHOP_GOODS_REQ, module_shop::PBMsgGuildShopGoodsReq());
}
void NetGameRequest::GuildShopReq() { SendShopGoods(manager_, module_shop::SHOP_TYPE_GUILD); }
// The number is sent as client_param, not as the id of a gift.
void NetGameRequest::ReqOnlineGiftInfo(int i) {
  module_active::PBMsgOnlineAwardInfoReq req;
  req.set_client_param(i);
  manager_.SendPbNetMessage(module_active::ID_C2S_ONLINE_AWARD_INFO_REQ, req);
}

// ---- Stage information.

void NetGameRequest::ActiveEnterBattle(int32_t battleId) {
  // The id is an active battle id, sent under the active battle module's own message; EnterBattle
  // takes the ids of ordinary battles.
  module_active_battle::PBMsgActiveBattleEnterReq req;
  req.set_active_battle_id(battleId);
  manager_.SendPbNetMessage(module_active_battle::ID_C2S_ACTIVEBATTLE_ENTER_REQ, req);
}

// ---- Player info: guild membership.

void NetGameRequest::GuildMemberManagerReq(int32_t manageType, int32_t roleId) {
  // One message serves all the actions on a member: manageType selects the action and roleId the
  // member it applies to. Neither is checked here, so a mistaken type asks for a different action.
  module_guild::PBMsgGuildMemberManageReq req;
  req.set_manage_type(manageType);
  req.set_role_id(roleId);
  manager_.SendPbNetMessage(module_guild::ID_GUILD_MEMBER_MANAGE_REQ, req);
}

// ---- The auction house

void NetGameRequest::GetAuctionList(const std::vector<int32_t>& IDs, int32_t type, int32_t page, bool up) {
  // Each call asks for one page of results, so turning a page means repeating the same filter,
  // type and direction. An empty IDs list adds no item filter to the request.
  module_auction::PBMsgAHSearchReq req;
  for (int32_t id : IDs) req.add_props_list(id);
  // The cast does not test the number, so type must already be one of the declared search types.
  req.set_search_type(static_cast<module_auction::ESEARCH_TYPE>(type));
  req.set_page_req(page);
  // true asks for ascending order and false for descending.
  req.set_be_ascend(up);
  manager_.SendPbNetMessage(module_auction::ID_C2S_AH_SEARCH_REQ, req);
}

// The module's list request has no fields: the frame carries an empty body.
void NetGameRequest::GetAuctionMySelfList() { manager_.SendPbNetMessage(module_auction::ID_C2S_AH_SELL_LIST_REQ, nullptr); }

// The id is the sequence number of the auction entry, not an item id. It is 64 bits wide and must
// not pass through an int on its way here. AuctionCancelSell takes the same kind of number.
void NetGameRequest::AuctionBuyItem(uint64_t id) {
  module_auction::PBMsgAHBuyReq req;
  req.set_sequence_id(id);
  manager_.SendPbNetMessage(module_auction::ID_C2S_AH_BUY_REQ, req);
}

void NetGameRequest::AuctionCancelSell(uint64_t id) {
  module_auction::PBMsgAHCancelReq req;
  req.set_sequence_id(id);
  manager_.SendPbNetMessage(module_auction::ID_C2S_AH_CANCEL_REQ, req);
}

// The item record is copied whole, while price and color travel beside it as separate fields. The
// color is not derived from the record, so the caller must pass the one that belongs to this item.
void NetGameRequest::SetAuctionSell(const module_props::PBPropsInfo& info, int32_t price, int32_t color) {
  module_auction::PBMsgAHSellReq req;
  *req.mutable_props_info() = info;
  req.set_price(price);
  req.set_color(color);
  manager_.SendPbNetMessage(module_auction::ID_C2S_AH_SELL_REQ, req);
}
