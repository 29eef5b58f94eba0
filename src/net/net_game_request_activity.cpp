// The activity hall's requests: login gifts, sign-in, online gifts, the grow
// fund and the easter-egg code.
#include "active/module_active.pb.h"
#include "invitecode/module_invitecode.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

// Passes the id of the expected reply as a third argument, which the other requests here leave
// out. The index goes into drop_index as it comes, with no range check.
void NetGameRequest::TakeNewHandGift(int32_t index) {
  module_active::PBMsgLoginAwardObtainReq req;
  req.set_drop_index(index);
  // Waited for, so that a refusal can be told from another request's error.
  manager_.SendPbNetMessage(module_active::ID_C2S_LOGIN_AWARD_OBTAIN_REQ, req,
                            static_cast<uint16_t>(module_active::ID_S2C_LOGIN_AWARD_OBTAIN_RES));
}
// The message is empty, so it can't say which day is signed; nothing on this side picks one.
void NetGameRequest::ReqSignInGift() {
  manager_.SendPbNetMessage(module_active::ID_C2S_SIGNIN_AWARD_SIGNIN_REQ, module_active::PBMsgSigninAwardSigninReq());
}
void NetGameRequest::ReqSignInVipGift() {
  manager_.SendPbNetMessage(module_active::ID_C2S_SIGNIN_AWARD_OBTAIN_VIP_MULTIPLE_REQ,
                            module_active::PBMsgObtainVipSigninAwardReq());
}
// ItemId ends up in award_id, so callers must pass the id of the award entry, not that of an item
// inside it.
void NetGameRequest::TakeOnlineGift(int32_t ItemId) {
  module_active::PBMsgOnlineAwardObtainReq req;
  req.set_award_id(ItemId);
  manager_.SendPbNetMessage(module_active::ID_C2S_ONLINE_AWARD_OBTAIN_REQ, req);
}
void NetGameRequest::GrowUpEnterReq() {
  manager_.SendPbNetMessage(module_active::ID_C2S_GROW_UP_ENTER_REQ, module_active::PBMsgEnterGrowUpReq());
}
void NetGameRequest::GrowBuyReq() {
  manager_.SendPbNetMessage(module_active::ID_C2S_GROW_UP_AWARD_BUY_REQ, module_active::PBMsgGrowUpAwardBuyReq());
}
// Claims one award by its id. Buying the fund is a separate message, GrowBuyReq, and this method
// doesn't check that it was sent.
void NetGameRequest::GrowObtainReq(int32_t awardId) {
  module_active::PBMsgGrowUpAwardObtainReq req;
  req.set_award_id(awardId);
  manager_.SendPbNetMessage(module_active::ID_C2S_GROW_UP_AWARD_OBTAIN_REQ, req);
}
// The code is sent exactly as given, without trimming, a change of case or a check for an empty
// string.
void NetGameRequest::ColourfulEggReq(const std::string& code) {
  module_invitecode::PBMsgEasterEggReq req;
  req.set_str_key(code);
  manager_.SendPbNetMessage(module_invitecode::ID_C2S_EASTER_EGG_REQ, req);
}
