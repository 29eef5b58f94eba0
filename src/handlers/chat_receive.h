#pragma once
// Chat lines, the card of a player clicked in chat, the contacts, emoticons,
// and the player's face: the face lists, a face change and the custom face's version.
#include <cstdint>
#include <memory>
#include <string>

#include "define/module_define.pb.h"

class NetManager;
namespace module_chat {
class PBMsgChatSpeakRes;
class PBMsgChatRoleInfoRes;
class PBMsgChatLinkmanRes;
class PBMsgChatExpressionNotify;
}  // namespace module_chat
namespace module_change_info {
class PBMsgFaceInfoRes;
class PBMsgFaceReplaceRes;
class PBMsgFaceNotify;
class PBMsgVipFaceUpdateNotify;
class PBMsgCurFaceUpdateNotify;
}  // namespace module_change_info
namespace module_core {
class PBMsgChangeCustomFaceVersionRes;
}

// The card the friend detail popup shows.
struct FriendsDetilData {
  module_define::PBRoleDisplay display;
  int32_t RoleId = 0;
  std::string FriendName;
  int32_t FriendLevel = 0;
  int32_t FaceId = 0;
  std::string GuildName;
  int32_t Power = 0;
  int32_t OnlineFlag = 0;
  bool IsFriend = false;
};

class ChatReceive {
 public:
  static void Register(NetManager& manager);

  // Opens the face popup, asking for the faces first while none is known.
  static void GetFaceData();

  static void onRefreshChat(uint16_t, const std::shared_ptr<module_chat::PBMsgChatSpeakRes>& res);
  static void onOpenChatRoleInfo(uint16_t, const std::shared_ptr<module_chat::PBMsgChatRoleInfoRes>& res);
  static void onLinkMan(uint16_t, const std::shared_ptr<module_chat::PBMsgChatLinkmanRes>& res);
  static void onFacesNotify(uint16_t, const std::shared_ptr<module_chat::PBMsgChatExpressionNotify>& res);
  static void onFaceChangeOpen(uint16_t, const std::shared_ptr<module_change_info::PBMsgFaceInfoRes>& res);
  static void onFaceChangeRes(uint16_t, const std::shared_ptr<module_change_info::PBMsgFaceReplaceRes>& res);
  static void onFaceChangeDataNotify(uint16_t, const std::shared_ptr<module_change_info::PBMsgFaceNotify>& res);
  static void onVipFaceChangeDataNotify(uint16_t,
                                        const std::shared_ptr<module_change_info::PBMsgVipFaceUpdateNotify>& res);
  static void onFaceUpdate(uint16_t, const std::shared_ptr<module_change_info::PBMsgCurFaceUpdateNotify>& res);
  static void onFinishChangeVersion(uint16_t, const std::shared_ptr<module_core::PBMsgChangeCustomFaceVersionRes>& res);
};
