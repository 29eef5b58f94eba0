/*
 * Handles chat lines, the card of another player and the player's own portrait. Incoming data is
 * written to PlayerData, directly or through PlayerMessages, and changes to the current face or
 * its version are announced by one shared photo event. The face popup has two ways in: at once
 * when the common faces are loaded, or after a request whose reply fills them. Some handlers
 * accept a null message and others dereference it directly, so check each before changing it.
 */
#include "handlers/chat_receive.h"

#include "change_info/module_change_info.pb.h"
#include "chat/module_chat.pb.h"
#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "handlers/handler_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "player/model/chat_kinds.h"

using namespace handlers;

void ChatReceive::Register(NetManager& manager) {
  using namespace module_chat;
  manager.Register<PBMsgChatSpeakRes>(ID_CHAT_SPEAK_RES, onRefreshChat);
  manager.Register<PBMsgChatRoleInfoRes>(ID_CHAT_ROLE_INFO_RES, onOpenChatRoleInfo);
  manager.Register<PBMsgChatExpressionNotify>(ID_CHAT_EXPRESSION_NOTIFY, onFacesNotify);
  manager.Register<PBMsgChatLinkmanRes>(ID_CHAT_LINKMAN_RES, onLinkMan);
  using namespace module_change_info;
  manager.Register<PBMsgFaceInfoRes>(ID_S2C_FACE_INFO_RES, onFaceChangeOpen);
  manager.Register<PBMsgFaceReplaceRes>(ID_S2C_FACE_REPLACE_RES, onFaceChangeRes);
  manager.Register<PBMsgFaceNotify>(ID_S2C_FACE_NOTIFY, onFaceChangeDataNotify);
  manager.Register<PBMsgVipFaceUpdateNotify>(ID_S2C_VIP_FACE_UPDATE_NOTIFY, onVipFaceChangeDataNotify);
  manager.Register<PBMsgCurFaceUpdateNotify>(ID_S2C_CUR_FACE_UPDATE_NOTIFY, onFaceUpdate);
  manager.Register<module_core::PBMsgChangeCustomFaceVersionRes>(module_core::ID_CHANGE_CUSTOM_FACE_VERSION_RES,
                                                                 onFinishChangeVersion);
}

void ChatReceive::GetFaceData() {
  // An empty list is taken to mean that the faces have not been loaded. Then only the request is
  // sent, and onFaceChangeOpen opens this same popup when the data arrives.
  if (PlayerData::Instance().mCommonFaces.empty()) {
    NetManager::Instance().GameRequest().GetFaceInfo();
    return;
  }
  HandlerServices::ui().ShowPopup("panels/FaceChangePopup", nullptr);
}

void ChatReceive::onRefreshChat(uint16_t, const std::shared_ptr<module_chat::PBMsgChatSpeakRes>& res) {
  if (!res) return;
  // A refused line is neither stored nor allowed to clear the input, so the typed text stays.
  if (res->err_code() != 0) {
    engine::Debug::LogError("chat error");
    return;
  }
  // Both levels are checked because an unset protobuf submessage reads as a default one, which
  // would be stored as an empty line.
  if (!res->has_chat_content() || !res->chat_content().has_content()) return;
  const module_chat::PBChatContent2& line = res->chat_content();
  // The input is cleared only when the player's own line comes back, recognised by the speaker's
  // name, and only for a Word line in which CheckFace finds nothing. A line from someone else must
  // not wipe text still being typed.
  if (line.speaker_name() == PlayerData::Instance().roleName &&
      line.content().content_type() == ChatKind(ChatContentType::Word) &&
      !HandlerServices::text().CheckFace(line.content().content())) {
    Post(MsgID::CHAT_INPUTLABEL_CLEAR);
  }
  // Runs for lines from any speaker. The call gets a raw pointer, and ownership stays with the
  // shared pointer.
  PlayerData::Instance().SetChatData(res.get());
}

void ChatReceive::onOpenChatRoleInfo(uint16_t, const std::shared_ptr<module_chat::PBMsgChatRoleInfoRes>& res) {
  // Without role_display the card would be filled with default values, so no popup opens.
  if (!res || !res->has_role_display()) return;
  const module_define::PBRoleDisplay& display = res->role_display();
  auto card = std::make_shared<FriendsDetilData>();
  card->display = display;
  card->RoleId = display.role_id();
  card->FriendName = display.role_name();
  card->FriendLevel = display.role_lvl();
  card->FaceId = display.face_id();
  card->GuildName = res->guild_name();
  card->Power = display.power();
  // The online flag and the friend mark are fixed here and not read from the reply.
  card->OnlineFlag = 1;
  card->IsFriend = false;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("friendDetil", card);
  HandlerServices::ui().ShowPopup("panels/friends/FriendDetailPopup", bundle);
}

void ChatReceive::onLinkMan(uint16_t, const std::shared_ptr<module_chat::PBMsgChatLinkmanRes>& res) {
  Forward(MsgID::OPEN_LINK_MAN, "LinkManData", res);
}

void ChatReceive::onFacesNotify(uint16_t, const std::shared_ptr<module_chat::PBMsgChatExpressionNotify>& res) {
  if (res) PlayerMessages::OnChatExpressionNotify(*res);
}

void ChatReceive::onFaceChangeOpen(uint16_t, const std::shared_ptr<module_change_info::PBMsgFaceInfoRes>& res) {
  // A null reply is replaced by an empty message, so there is an object to pass on and the popup
  // opens in either case.
  PlayerMessages::OnFaceInfo(res ? *res : module_change_info::PBMsgFaceInfoRes());
  HandlerServices::ui().ShowPopup("panels/FaceChangePopup", nullptr);
}

void ChatReceive::onFaceChangeRes(uint16_t, const std::shared_ptr<module_change_info::PBMsgFaceReplaceRes>& res) {
  // A reply without a face leaves the current face unchanged and shows no success toast.
  if (!res || !res->has_face()) return;
  PlayerData::Instance().cur_face_id = static_cast<int32_t>(res->face().face_id());
  HandlerServices::ui().ShowToast(ToastData::ToastShort(LanguageUtil::Get("FaceChangeSuccess")));
  Post(MsgID::LOCALPHOTO_CHANGE);
}

void ChatReceive::onFaceChangeDataNotify(uint16_t, const std::shared_ptr<module_change_info::PBMsgFaceNotify>& res) {
  if (res) PlayerMessages::OnFaceNotify(*res);
}

void ChatReceive::onVipFaceChangeDataNotify(uint16_t,
                                            const std::shared_ptr<module_change_info::PBMsgVipFaceUpdateNotify>& res) {
  // Replaces the whole list, so a face missing from the notice is no longer held.
  PlayerData::Instance().mVipFaces.assign(res->faces().begin(), res->faces().end());
}

void ChatReceive::onFaceUpdate(uint16_t, const std::shared_ptr<module_change_info::PBMsgCurFaceUpdateNotify>& res) {
  if (!res || !res->has_face()) return;
  // Stored before the event, which carries no bundle. This is the same update as in
  // onFaceChangeRes but without the toast.
  PlayerData::Instance().cur_face_id = static_cast<int32_t>(res->face().face_id());
  Post(MsgID::LOCALPHOTO_CHANGE);
}

void ChatReceive::onFinishChangeVersion(uint16_t,
                                        const std::shared_ptr<module_core::PBMsgChangeCustomFaceVersionRes>& res) {
  // The new version must be stored first, because listeners get the same event as for a changed
  // face and nothing in it tells the two apart.
  PlayerData::Instance().Face_Version = res->version();
  Post(MsgID::LOCALPHOTO_CHANGE);
}
