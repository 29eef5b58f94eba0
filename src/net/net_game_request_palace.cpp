/*
 * Turns the palace page's actions into messages: looking at palaces, placing heroes, producing and
 * harvesting, shopping, and dealing with other players. Each method fills one request from its
 * arguments and hands it to the manager without checking the values or keeping any state. The two
 * requests that look for a target also name the reply they expect; the others are sent without
 * one.
 */
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "palace/module_palace.pb.h"
#include "shop/module_shop.pb.h"

using namespace module_palace;

void NetGameRequest::GetHostPlayerInfo() {
  manager_.SendPbNetMessage(ID_C2S_PLAYER_PALACE_INFO_REQ, PBMsgEnterPalaceReq());
}

// The role comes first and the palace second, the reverse of the bless, curse and plunder calls
// below. Both are int32_t, so a swap compiles without a word.
void NetGameRequest::GetOnePlaceInfo(int32_t roleId, int32_t iPalaceID) {
  PBMsgPalaceReq req;
  req.set_palace_id(iPalaceID);
  req.set_role_id(roleId);
  manager_.SendPbNetMessage(ID_C2S_PALACE_REQ, req);
}

void NetGameRequest::SendGetCouldAssignHaremList(int32_t palaceID) {
  PBMsgAssignPalaceHeroListReq req;
  req.set_palace_id(palaceID);
  manager_.SendPbNetMessage(ID_C2S_ASSIGN_PALACE_HERO_LIST_REQ, req);
}

void NetGameRequest::SendAddPalaceReq(int32_t iPalaceID, int32_t iHeroID) {
  PBMsgAssignPalaceHeroReq req;
  req.set_palace_id(iPalaceID);
  req.set_hero_id(iHeroID);
  manager_.SendPbNetMessage(ID_C2S_ASSIGN_PALACE_HERO_REQ, req);
}

// The shield choice travels with the start of production as avoid_war. SendAddArmisticeShieldReq
// is a message of its own and names no palace.
void NetGameRequest::SendStartProduceReq(int32_t iPalaceID, bool bUseShield) {
  PBMsgBeginProduceReq req;
  req.set_palace_id(iPalaceID);
  req.set_avoid_war(bUseShield);
  manager_.SendPbNetMessage(ID_C2S_BEGIN_PRODUCE_REQ, req);
}

namespace {
// Builds a request whose sole field to fill is palace_id. A Req without that field fails to
// compile. As it is defined here, the methods above can't use it.
template <class Req>
Req ForPalace(int32_t palaceId) {
  Req req;
  req.set_palace_id(palaceId);
  return req;
}
}  // namespace

void NetGameRequest::SendHarvestNowReq(int32_t iPalaceID) {
  manager_.SendPbNetMessage(ID_C2S_IMMEDIATELY_OBTAIN_REQ, ForPalace<PBMsgImmediatelyObtainReq>(iPalaceID));
}

// Asks about finishing now without doing it; SendSpeedUpHarvestReq carries it out. Both must be
// given the same palace for the answer to fit the action.
void NetGameRequest::SendAskSpeedupHarvestInfo(int32_t palaceID) {
  manager_.SendPbNetMessage(ID_C2S_FINISH_NOW_INFO_REQ, ForPalace<PBMsgFinishNowInfoReq>(palaceID));
}

void NetGameRequest::SendSpeedUpHarvestReq(int32_t iPalaceID) {
  manager_.SendPbNetMessage(ID_C2S_IMMEDIATELY_FINISH_REQ, ForPalace<PBMsgImmediatelyFinishReq>(iPalaceID));
}

void NetGameRequest::SendAddArmisticeShieldReq() {
  manager_.SendPbNetMessage(ID_C2S_PALACE_AVOID_WAR_REQ, PBMsgPalaceAvoidWarReq());
}

// Palace goods belong to the shop module, so the ids and messages are qualified. The infoId used
// to ask for the price is also the one SendBuyPalaceGoods takes.
void NetGameRequest::SendGetGoodsConsume(int32_t infoId) {
  module_shop::PBMsgPalaceGoodsConsumeGet req;
  req.set_info_id(infoId);
  manager_.SendPbNetMessage(module_shop::ID_GET_PALACE_GOODS_CONSUME, req);
}

void NetGameRequest::SendBuyPalaceGoods(int32_t infoId, int32_t iBuyNum) {
  module_shop::PBMsgBuyPalaceGoodsReq req;
  req.set_info_id(infoId);
  req.set_buy_num(iBuyNum);
  manager_.SendPbNetMessage(module_shop::ID_PALACE_GOODS_BUY, req);
}

void NetGameRequest::SendPalaceGetLogReq() { manager_.SendPbNetMessage(ID_C2S_OPERA_INFO_REQ, PBMsgOperaInfoReq()); }
void NetGameRequest::PalaceRefreshPlunderCd() { manager_.SendPbNetMessage(ID_C2S_PLUNDER_CD_REQ, PBMsgPlunderCDReq()); }
// Asks what clearing the plunder wait costs; PalaceClearCD does the clearing. Neither carries the
// price, so the client doesn't state what it expects to pay.
void NetGameRequest::PalaceGetClearCDConsume() {
  manager_.SendPbNetMessage(ID_C2S_ClEAR_PLUNDER_CD_INFO_REQ, PBMsgClearPlunderCDInfoReq());
}
void NetGameRequest::PalaceClearCD() { manager_.SendPbNetMessage(ID_C2S_ClEAR_PLUNDER_CD_REQ, PBMsgClearPlunderCDReq()); }

// The third argument is the reply's id, so this request is waited for, as TakeNewHandGift is.
void NetGameRequest::GetAttackTargetInfo() {
  manager_.SendPbNetMessage(ID_C2S_EXPLORE_REQ, PBMsgExploreReq(), ID_S2C_EXPLORE_RES);
}

void NetGameRequest::SendCurrentTargetReq() {
  manager_.SendPbNetMessage(ID_C2S_CUR_TARGET_REQ, PBMsgCurTargetReq(), ID_S2C_CUR_TARGET_RES);
}

void NetGameRequest::SendPalaceRevengeReq(int64_t linkId) {
  PBMsgRevengeReq req;
  req.set_link_id(linkId);
  manager_.SendPbNetMessage(ID_C2S_REVENGE_REQ, req);
}

// linkGuid and linkId are different numbers of the same 64-bit type and go to link_guid and
// palace_link_id. Mixing them up would not be caught by the compiler.
void NetGameRequest::PalaceEnterLink(int64_t linkGuid, int32_t ownerId, int64_t linkId) {
  PBMsgPalaceUseLinkReq req;
  req.set_link_guid(linkGuid);
  req.set_link_owner_id(ownerId);
  req.set_palace_link_id(linkId);
  manager_.SendPbNetMessage(ID_C2S_USE_PALACE_LINK_REQ, req);
}

void NetGameRequest::PalaceEnterFriend(int32_t roleId) {
  PBMsgEnterFriendPalaceReq req;
  req.set_friend_role_id(roleId);
  manager_.SendPbNetMessage(ID_C2S_ENTER_FRIEND_PALACE_REQ, req);
}

void NetGameRequest::Palaceshare(int64_t linkId) {
  PBMsgPalaceShareLinkReq req;
  req.set_link_id(linkId);
  manager_.SendPbNetMessage(ID_C2S_PALACE_SHARE_LINK_REQ, req);
}

// iRoleId is the target's role, not the player's own, and from goes out unchecked as target_from.
void NetGameRequest::SendBlessTargetReq(int32_t iPalaceID, int32_t iRoleId, int32_t from) {
  PBMsgBlessReq req;
  req.set_palace_id(iPalaceID);
  req.set_target_role_id(iRoleId);
  req.set_target_from(from);
  manager_.SendPbNetMessage(ID_C2S_BLESS_REQ, req);
}

// The palace and the type travel in the general fields client_param1 and client_param2. The names
// don't tell them apart, so whoever reads these fields has to keep this order.
void NetGameRequest::PalaceGetNaughtyMethod(int32_t palaceId, int32_t type) {
  PBMsgCurseMethodReq req;
  req.set_client_param1(palaceId);
  req.set_client_param2(type);
  manager_.SendPbNetMessage(ID_C2S_CURSE_METHOD_REQ, req);
}

void NetGameRequest::SendCurseTargetReq(int32_t iPalaceID, int32_t iRoleId, int32_t from, int32_t naughtyId) {
  PBMsgCurseReq req;
  req.set_palace_id(iPalaceID);
  req.set_target_role_id(iRoleId);
  req.set_target_from(from);
  req.set_curse_debuff_id(naughtyId);
  manager_.SendPbNetMessage(ID_C2S_CURSE_REQ, req);
}

// Unlike SendCurseTargetReq this names no palace, just the player and the curse, and uses the
// force message.
void NetGameRequest::PalaceCursePlayer(int32_t roleId, int32_t from, int32_t naughtyId) {
  PBMsgForceCurseReq req;
  req.set_target_role_id(roleId);
  req.set_target_from(from);
  req.set_curse_debuff_id(naughtyId);
  manager_.SendPbNetMessage(ID_C2S_FORCE_CURSE_REQ, req);
}

void NetGameRequest::SendStruggleTargetReq(int32_t iPalaceID, int32_t iRoleId, int32_t from) {
  PBMsgPlunderReq req;
  req.set_palace_id(iPalaceID);
  req.set_target_role_id(iRoleId);
  req.set_target_from(from);
  manager_.SendPbNetMessage(ID_C2S_PLUNDER_REQ, req);
}

// The counterpart of PalaceCursePlayer for plundering: it aims at a player as a whole, while
// SendStruggleTargetReq aims at one palace.
void NetGameRequest::SendPlunderPlayer(int32_t roleId, int32_t from) {
  PBMsgForcePlunderReq req;
  req.set_target_role_id(roleId);
  req.set_target_from(from);
  manager_.SendPbNetMessage(ID_C2S_FORCE_PLUNDER_REQ, req);
}
