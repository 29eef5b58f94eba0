// The friend and mail requests.
#include "friend/module_friend.pb.h"
#include "mail/module_mail.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

namespace {

// Builds and sends a request whose one filled field is role_id. Req appears in no parameter, so
// the caller has to name it, and it needs a set_role_id. The compiler does not check that id
// belongs to Req: each new caller must pair the two itself, as GetEneryReq pairs
// PBMsgC2SAcceptPropsReq with ID_C2S_FRIENDS_ACCEPT_PROPS_REQ.
template <class Req>
void SendRole(NetManager& manager, uint16_t id, int32_t roleId) {
  Req req;
  req.set_role_id(roleId);
  manager.SendPbNetMessage(id, req);
}

}  // namespace

void NetGameRequest::FriendsReq() {
  manager_.SendPbNetMessage(module_friend::ID_C2S_FRIENDS_QUERY_LIST_REQ, module_friend::PBMsgC2SQueryListReq());
}
void NetGameRequest::GetEneryReq(int32_t id) {
  SendRole<module_friend::PBMsgC2SAcceptPropsReq>(manager_, module_friend::ID_C2S_FRIENDS_ACCEPT_PROPS_REQ, id);
}
void NetGameRequest::GiveEneryReq(int32_t id) {
  SendRole<module_friend::PBMsgC2SSendPropsReq>(manager_, module_friend::ID_C2S_FRIENDS_SEND_PROPS_REQ, id);
}
void NetGameRequest::AddFriendReq(int32_t id) {
  SendRole<module_friend::PBMsgC2SAddPeopleReq>(manager_, module_friend::ID_C2S_FRIENDS_ADD_REQ, id);
}
void NetGameRequest::DelFriendReq(int32_t id) {
  SendRole<module_friend::PBMsgC2SDelPeopleReq>(manager_, module_friend::ID_C2S_FRIENDS_DEL_REQ, id);
}
void NetGameRequest::AgreeFriendReq(int32_t id) {
  SendRole<module_friend::PBMsgC2SAgreeFriendReq>(manager_, module_friend::ID_C2S_FRIENDS_AGREE_ADD_REQ, id);
}
void NetGameRequest::RefuseFriendReq(int32_t id) {
  SendRole<module_friend::PBMsgC2SRefuseFriendReq>(manager_, module_friend::ID_C2S_FRIENDS_REFUSE_ADD_REQ, id);
}
void NetGameRequest::RefreshListReq() {
  manager_.SendPbNetMessage(module_friend::ID_C2S_FRIENDS_REFRESH_LIST_REQ, module_friend::PBMsgC2SRefreshListReq());
}
// Does not go through SendRole because this message calls its field friend_id, not role_id.
void NetGameRequest::FriendFightReq(int32_t friendId) {
  module_friend::PBMsgC2SFriendFightReq req;
  req.set_friend_id(friendId);
  manager_.SendPbNetMessage(module_friend::ID_C2S_FRIENDS_FIGHT_REQ, req);
}

void NetGameRequest::GetMailList() {
  manager_.SendPbNetMessage(module_mail::ID_C2S_MAIL_QUERY_LIST_REQ, module_mail::PBMsgC2SQueryMailListReq());
}
// Copies three fields out of the mail entry and sends nothing else from it. The entry is only read
// during the call.
void NetGameRequest::GetMailContent(const module_mail::PBMailInfo& data) {
  module_mail::PBMsgC2SQueryMailContentReq req;
  req.set_mailid(data.mailid());
  req.set_mailtype(data.mailtype());
  req.set_sub_type(data.sub_type());
  manager_.SendPbNetMessage(module_mail::ID_C2S_MAIL_QUERY_CONTENT_REQ, req);
}
// Takes the same three fields as GetMailContent, so an entry is enough to claim its awards and no
// content request has to come first in this code.
void NetGameRequest::GetMailAwards(const module_mail::PBMailInfo& data) {
  module_mail::PBMsgC2SMailGetAwardReq req;
  req.set_mailtype(data.mailtype());
  req.set_mailid(data.mailid());
  req.set_sub_type(data.sub_type());
  manager_.SendPbNetMessage(module_mail::ID_C2S_MAIL_GET_AWARD_REQ, req);
}
