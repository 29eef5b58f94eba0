// The requests of the arena, its token shops and the kungfu trial.
#include "arena/module_arena.pb.h"
#include "core/module_core.pb.h"
#include "fight/module_fight.pb.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "plunder/module_plunder.pb.h"
#include "shop/module_shop.pb.h"

namespace {

// The check is generated by protobuf and is true just for numbers declared in the enum, so gaps
// between declared values are refused too.
bool ValidFightType(int32_t type) { return module_arena::E_ARENA_FIGHT_TYPE_IsValid(type); }

// An undeclared number turns into a common fight instead of stopping the request. A caller with a
// wrong type therefore gets no error here, but a message of the common kind.
module_arena::E_ARENA_FIGHT_TYPE FightType(int32_t type) {
  return ValidFightType(type) ? static_cast<module_arena::E_ARENA_FIGHT_TYPE>(type) : module_arena::E_ARENA_FIGHT_COMMON;
}

// The arena, guild and kungfu shops share one message and one id; the shop type is all that tells
// them apart, so a new shop of this sort needs just another type.
void ShopBuy(NetManager& manager, module_shop::eShopType type, int32_t goodsId, int32_t goodsNum) {
  module_shop::PBMsgArenaShopGoodsBuyReq req;
  req.set_shop_type(type);
  req.set_goods_id(goodsId);
  req.set_goods_num(goodsNum);
  manager.SendPbNetMessage(module_shop::ID_ARENA_SHOP_GOODS_BUY_REQ, req);
}

void ShopRefresh(NetManager& manager, module_shop::eShopType type) {
  module_shop::PBMsgArenaShopRefreshReq req;
  req.set_shop_type(type);
  manager.SendPbNetMessage(module_shop::ID_ARENA_SHOP_REFRESH_REQ, req);
}

// Sends a default-built message. Req and id are given separately and must belong together, which
// the compiler doesn't check.
template <class Req>
void SendEmpty(NetManager& manager, int id) {
  Req req;
  manager.SendPbNetMessage(id, req);
}

}  // namespace

// Returns a reference, so the same call serves to set the hook and to run it. The hook is static:
// one is shared by all NetGameRequest objects, and it is built on first use, so setting it during
// start-up is fine. It starts empty, and calling an empty std::function throws, so test it before
// running it.
std::function<void()>& NetGameRequest::EnterArenaHook() {
  static std::function<void()> hook;
  return hook;
}

// Separate from the arena hook, with the same rules: setting one leaves the other as it was.
std::function<void()>& NetGameRequest::EnterKungfuHook() {
  static std::function<void()> hook;
  return hook;
}

// Sends the message and nothing more. EnterArenaHook is not run from here, so code that relies on
// the hook must run it itself.
void NetGameRequest::SendEnterArena() {
  SendEmpty<module_arena::PBMsgEnterArenaReq>(manager_, module_arena::ID_ENTER_ARENA_REQ);
}

void NetGameRequest::SendEnterKungfu() {
  SendEmpty<module_kungfuexam::PBMsgEnterKungfuReq>(manager_, module_kungfuexam::ID_ENTER_KUNGFU_REQ);
}

void NetGameRequest::Get10RankInfo() {
  SendEmpty<module_arena::PBMsgGet10RankInfoReq>(manager_, module_arena::ID_GET_10_RANK_INFO_REQ);
}

// The whole role is copied into the request, so the caller's object can change or go away
// afterwards. Pass the role and rank of the same list entry, since nothing here compares them.
void NetGameRequest::Get10HeroInfo(const module_arena::PBArenaRole& role, int32_t rank) {
  module_arena::PBMsgGet10HeroInfoReq req;
  req.set_rank(rank);
  *req.mutable_role() = role;
  manager_.SendPbNetMessage(module_arena::ID_GET_10_HERO_INFO_REQ, req);
}

// The opponent goes out as the caller last saw it, role and rank together. The fight type passes
// through FightType, so an undeclared one is sent as a common fight.
void NetGameRequest::ArenaFightReq(int32_t fightType, const module_arena::PBArenaRole& arenaRole, int32_t arenaRank) {
  module_arena::PBMsgArenaFightReq req;
  req.set_fight_type(FightType(fightType));
  *req.mutable_arena_role() = arenaRole;
  req.set_arena_rank(arenaRank);
  manager_.SendPbNetMessage(module_arena::ID_ARENA_FIGHT_REQ, req);
}

void NetGameRequest::ArenaFightLog() {
  SendEmpty<module_arena::PBMsgArenaFightLogReq>(manager_, module_arena::ID_ARENA_FIGHT_LOG_REQ);
}

// battleId becomes the report id. The message type comes from the fight module but its id from the
// core module, so both headers are needed.
void NetGameRequest::ArenaReplayer(int64_t battleId) {
  module_fight::PBMsgC2SLoadFightReport req;
  req.set_report_id(battleId);
  manager_.SendPbNetMessage(module_core::ID_C2S_LOAD_FIGHT_REPORT, req);
}

void NetGameRequest::ArenaRefresh() {
  SendEmpty<module_arena::PBMsgArenaRefreshReq>(manager_, module_arena::ID_ARENA_REFRESH_REQ);
}

// Takes the same type numbers as ArenaFightReq, with the same fallback: an undeclared type asks
// about the token of the common fight.
void NetGameRequest::BuyArenaTokenInfo(int32_t type) {
  module_arena::PBMsgBuyArenaTokenInfoReq req;
  req.set_type(FightType(type));
  manager_.SendPbNetMessage(module_arena::ID_BUY_ARENA_TOKEN_INFO_REQ, req);
}

// Maps the type exactly as BuyArenaTokenInfo does, so for one number the purchase always concerns
// the kind that was asked about.
void NetGameRequest::BuyArenaToken(int32_t type) {
  module_arena::PBMsgBuyArenaTokenReq req;
  req.set_type(FightType(type));
  manager_.SendPbNetMessage(module_arena::ID_BUY_ARENA_TOKEN_REQ, req);
}

// Asks what it costs to clear a wait of this many seconds. The time is the caller's value, not one
// measured here.
void NetGameRequest::ArenaCDConsume(int32_t time) {
  module_arena::PBArenaClearCDConsumeReq req;
  req.set_cd_sec(time);
  manager_.SendPbNetMessage(module_arena::ID_ARENA_CLEAR_CD_CONSUME_REQ, req);
}

// Takes gold, not seconds, though both are int32_t. The caller supplies the amount; it is neither
// worked out nor compared with the answer to ArenaCDConsume.
void NetGameRequest::ArenaCDClear(int32_t consume) {
  module_arena::PBArenaClearCDReq req;
  req.set_gold(consume);
  manager_.SendPbNetMessage(module_arena::ID_ARENA_CLEAR_CD_REQ, req);
}

void NetGameRequest::ArenaShopBuy(int32_t goodsId, int32_t goodsNum) {
  ShopBuy(manager_, module_shop::SHOP_TYPE_ARENA, goodsId, goodsNum);
}
// Buys through the shared shop message with the guild type, unlike GuildShopGoodsBuyReq, which
// uses the guild shop's own message.
void NetGameRequest::GuildShopBuy(int32_t goodsId, int32_t goodsNum) {
  ShopBuy(manager_, module_shop::SHOP_TYPE_GUILD, goodsId, goodsNum);
}
void NetGameRequest::KungfuShopBuy(int32_t goodsId, int32_t goodsNum) {
  ShopBuy(manager_, module_shop::SHOP_TYPE_KUNGFU, goodsId, goodsNum);
}
void NetGameRequest::ArenaShopRefresh() { ShopRefresh(manager_, module_shop::SHOP_TYPE_ARENA); }
void NetGameRequest::GuildShopRefresh() { ShopRefresh(manager_, module_shop::SHOP_TYPE_GUILD); }
void NetGameRequest::KungfuShopRefresh() { ShopRefresh(manager_, module_shop::SHOP_TYPE_KUNGFU); }

void NetGameRequest::militaryConfirmEnter() {
  SendEmpty<module_kungfuexam::PBMsgConfirmKungfuSquareReq>(manager_, module_kungfuexam::ID_CONFIRM_KUNGFU_SQUARE_REQ);
}

void NetGameRequest::militarySquareInfoReq() {
  SendEmpty<module_kungfuexam::PBMsgKungfuSquareReq>(manager_, module_kungfuexam::ID_KUNGFU_SQUARE_REQ);
}

// Sends the complete line-up, not the one position that moved, so the list must also hold the
// places that stay the same.
void NetGameRequest::ChangeMilitaryPosition(const module_kungfuexam::PBKungfuSquareList& list) {
  module_kungfuexam::PBMsgKungfuSetSquareReq req;
  *req.mutable_square() = list;
  manager_.SendPbNetMessage(module_kungfuexam::ID_KUNGFU_SET_SQUARE_REQ, req);
}

void NetGameRequest::startFightReq() {
  SendEmpty<module_kungfuexam::PBMsgKungfuFightInfoReq>(manager_, module_kungfuexam::ID_KUNGFU_FIGHT_INFO_REQ);
}

// Reports a fight that has ended, with the remaining health of both sides. hero and enemy have the
// same type, so swapping them would compile and credit each side with the other's health. vertify
// is sent as owner_id.
void NetGameRequest::militaryFightResultReq(int32_t result, const module_kungfuexam::PBKungfuHpList& hero,
                                            const module_kungfuexam::PBKungfuHpList& enemy, int32_t vertify) {
  module_kungfuexam::PBMsgKungfuFightResultReq req;
  req.set_fight_result(result);
  *req.mutable_role_hp() = hero;
  *req.mutable_enemy_hp() = enemy;
  req.set_owner_id(vertify);
  manager_.SendPbNetMessage(module_kungfuexam::ID_KUNGFU_FIGHT_RESULT_REQ, req);
}

// Asks about a cure without using one. getCure takes the same pair of type and index, so pass both
// calls the same values.
void NetGameRequest::getCureInfo(int32_t type, int32_t index) {
  module_kungfuexam::PBMsgKungfuCureHeroInfoReq req;
  req.set_cure_type(type);
  req.set_hero_index(index);
  manager_.SendPbNetMessage(module_kungfuexam::ID_KUNGFU_CURE_HERO_INFO_REQ, req);
}

void NetGameRequest::getCure(int32_t type, int32_t index) {
  module_kungfuexam::PBMsgKungfuCureHeroReq req;
  req.set_cure_type(type);
  req.set_hero_index(index);
  manager_.SendPbNetMessage(module_kungfuexam::ID_KUNGFU_CURE_HERO_REQ, req);
}

// Asks about buying cures; militaryBuyCure makes the purchase. Neither names a number of cures.
void NetGameRequest::militaryBuyCureInfoReq() {
  SendEmpty<module_kungfuexam::PBMsgKungfuBuyCureInfoReq>(manager_, module_kungfuexam::ID_KUNGFU_BUY_CURE_INFO_REQ);
}

void NetGameRequest::militaryBuyCure() {
  SendEmpty<module_kungfuexam::PBMsgKungfuBuyCureReq>(manager_, module_kungfuexam::ID_KUNGFU_BUY_CURE_REQ);
}

void NetGameRequest::resetMilitaryInfo() {
  SendEmpty<module_kungfuexam::PBMsgKungfuResetReq>(manager_, module_kungfuexam::ID_KUNGFU_RESET_REQ);
}

// Buys a further reset but doesn't perform it; resetMilitaryInfo is the message that resets the
// trial.
void NetGameRequest::militaryBuyReset() {
  SendEmpty<module_kungfuexam::PBMsgBuyResetNumReq>(manager_, module_kungfuexam::ID_BUY_RESET_NUM_REQ);
}

// The index goes out as exam_num, so it has to be the number of the exam that the box belongs to.
void NetGameRequest::militaryObtainBox(int32_t index) {
  module_kungfuexam::PBMsgKungfuGetBoxAwardReq req;
  req.set_exam_num(index);
  manager_.SendPbNetMessage(module_kungfuexam::ID_KUNGFU_GET_BOX_AWARD_REQ, req);
}

// ---- Plunder

namespace {

// An undeclared type becomes the explicit unknown value. FightType above differs: it falls back to
// a real kind, the common fight.
module_plunder::ePlunderTargetType TargetType(int32_t type) {
  return module_plunder::ePlunderTargetType_IsValid(type) ? static_cast<module_plunder::ePlunderTargetType>(type)
                                                          : module_plunder::EM_TARGET_UNKNOWN;
}

}  // namespace

// The caller chooses the message id, while the body stays the same. The cast keeps the low 16
// bits, so an id of 65537 would go out as 1; pass ids from 0 to 65535.
void NetGameRequest::PlunderGetTarget(int32_t itemId, int32_t msgID) {
  module_plunder::PBPlunderGetChallengeListReq req;
  req.set_plunder_frag_id(itemId);
  manager_.SendPbNetMessage(static_cast<uint16_t>(msgID), req);
}

// Names the result as the expected reply, so it is waited for. The order is role, type, fragment,
// which differs from PlunderMultiChallenge, and all three are int32_t.
void NetGameRequest::PlunderChallenge(int32_t roleId, int32_t type, int32_t fragId, bool /*force*/) {
  module_plunder::PBPlunderChallengeResultReq req;
  req.set_plunder_frag_id(fragId);
  req.set_role_id(roleId);
  req.set_target_type(TargetType(type));
  manager_.SendPbNetMessage(module_plunder::ID_PLUNDER_CHALLENG_INFO_REQ, req,
                            module_plunder::ID_PLUNDER_CHALLENG_RESULT_RES);
}

// Here the fragment comes first. No reply id is given, so unlike the single challenge this one
// isn't waited for.
void NetGameRequest::PlunderMultiChallenge(int32_t fragId, int32_t roleId, int32_t type) {
  module_plunder::PBPlunderChallengeX5Req req;
  req.set_plunder_frag_id(fragId);
  req.set_role_id(roleId);
  req.set_target_type(TargetType(type));
  manager_.SendPbNetMessage(module_plunder::ID_PLUNDER_CHALLENG_X_5_REQ, req);
}

void NetGameRequest::PlunderCardTurn() {
  SendEmpty<module_plunder::PBPlunderCardTurnOverReq>(manager_, module_plunder::ID_PLUNDER_CARD_TURN_OVER_REQ);
}

// itemId is sent as props_id. In PlunderGetTarget a parameter of the same name is sent as a
// fragment id, so the two calls don't take the same kind of id.
void NetGameRequest::PlunderCombine(int32_t itemId) {
  module_plunder::PBPlunderCompoundReq req;
  req.set_props_id(itemId);
  manager_.SendPbNetMessage(module_plunder::ID_PLUNDER_COMPOUND_REQ, req);
}

void NetGameRequest::PlunderAvoid() {
  SendEmpty<module_plunder::PBPlunderAvoidWarReq>(manager_, module_plunder::ID_PLUNDER_AVOID_WAR_REQ);
}

// Asks for the token goods' details and buys nothing; the empty message leaves no way to pick one
// of them.
void NetGameRequest::PlunderTokenGetGoodsInfo() {
  SendEmpty<module_plunder::PBMsgPlunderTokenGoodsInfoReq>(manager_, module_plunder::ID_PLUNDER_TOKEN_GOODS_INFO_REQ);
}
