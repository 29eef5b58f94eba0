#pragma once
// Friends and mail. The friend list lives in the friends screen: almost every
// friend reply is handed to it as a bus event ("res"); a friendly fight is
// replayed from the server's report. Mail lives in the player data: the list,
// the mail being read, the deletion markers and the unread count.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_friend {
class PBMsgS2CQueryListRes;
class PBMsgS2CAcceptPropsRes;
class PBMsgS2CSendPropsRes;
class PBMsgS2CAddPeopleRes;
class PBMsgS2CDelPeopleRes;
class PBMsgS2CAgreeFriendRes;
class PBMsgS2CRefuseFriendRes;
class PBMsgS2CRefreshListRes;
class PBMsgS2CQinganRefreshNotify;
class PBMsgS2CAddPeopleNotify;
class PBMsgS2CAgreeFriendNotify;
class PBMsgS2CRefuseFriendNotify;
class PBMsgS2CDelPeopleNotify;
class PBMsgS2CRecvPropsNotify;
class PBMsgS2CFriendFightRes;
}  // namespace module_friend
namespace module_hero {
class PBMsgUpgradeGlyphRes;
class PBMsgChangeGlyphRes;
}  // namespace module_hero
namespace module_mail {
class PBMsgS2CQueryMailListRes;
class PBMsgS2CQueryMailContentRes;
class PBMsgS2CMailGetAwardRes;
class PBMsgS2CDeleteMailRes;
class PBMsgS2CUnreadMailNotify;
}  // namespace module_mail

class SocialReceive {
 public:
  static constexpr float kToastSeconds = 0.8f;
  // The activities asked for again after a friend reply.
  static constexpr int kApplyListActive = 34;
  static constexpr int kObtainEnergyActive = 35;

  static void Register(NetManager& manager);

  static void OnFriendsRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CQueryListRes>& res);
  static void OnGetRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAcceptPropsRes>& res);
  static void OnGiveRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CSendPropsRes>& res);
  static void OnAddFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAddPeopleRes>& res);
  static void OnDelFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CDelPeopleRes>& res);
  static void OnAgreeFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAgreeFriendRes>& res);
  static void OnRefuseFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRefuseFriendRes>& res);
  static void OnRefreshListRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRefreshListRes>& res);
  static void OnRefreshAfterPalaceRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CQinganRefreshNotify>& res);
  static void OnAddFriendNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAddPeopleNotify>& res);
  static void OnAgreeFriendNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAgreeFriendNotify>& res);
  static void OnRefuseFriendNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRefuseFriendNotify>& res);
  static void OnDeletedNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CDelPeopleNotify>& res);
  static void OnRecvPropsNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRecvPropsNotify>& res);
  static void OnFriendFightRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CFriendFightRes>& res);
  // The glyph replies go to whichever screen listens.
  static void OnUpgradeGlyphRes(uint16_t, const std::shared_ptr<module_hero::PBMsgUpgradeGlyphRes>& res);
  static void OnChangeGlyphRes(uint16_t, const std::shared_ptr<module_hero::PBMsgChangeGlyphRes>& res);

  static void OnMailList(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CQueryMailListRes>& res);
  static void OnMailContent(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CQueryMailContentRes>& res);
  static void OnMailGetAwards(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CMailGetAwardRes>& res);
  static void OnMailDelete(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CDeleteMailRes>& res);
  static void OnUnReadMailNotify(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CUnreadMailNotify>& res);
  // Marks the mail (id, type) deleted and asks the mailbox to redraw.
  static void DeleteMail(uint32_t mailId, uint32_t mailType);
};
