/*
 * Handles the answers and pushes about friends, glyphs and mail. Most handlers wrap the message in
 * a bundle under "res" and post one event, leaving the display to the screens. Some also ask the
 * server to refresh an activity or show a toast. What must outlast the event goes into PlayerData:
 * the friend count, the mail list, the open mail, the unread count and the markers of deleted
 * mails. State is written before the matching event is posted, so a listener that reads the player
 * finds the new values.
 */
#include "handlers/social_receive.h"

#include <vector>

#include "battle/report/battle_type.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "friend/module_friend.pb.h"
#include "hero/module_hero.pb.h"
#include "handlers/handler_shapes.h"
#include "mail/module_mail.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"

using namespace handlers;

namespace {

// Takes a language key rather than finished text; the wording is looked up at the moment the toast
// is made.
void ToastKey(const char* key) {
  HandlerServices::ui().ShowToast(std::make_shared<ToastData>(LanguageUtil::Get(key), SocialReceive::kToastSeconds));
}

void RefreshActive(int activeId) {
  // Asks whether a manager exists before using it, so a handler can run without one, and then
  // simply sends no request.
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().RefreshActive(activeId);
}

}  // namespace

void SocialReceive::Register(NetManager& manager) {
  using namespace module_friend;
  manager.Register<PBMsgS2CQueryListRes>(ID_S2C_FRIENDS_QUERY_LIST_RES, OnFriendsRes);
  manager.Register<PBMsgS2CAcceptPropsRes>(ID_S2C_FRIENDS_ACCEPT_PROPS_RES, OnGetRes);
  manager.Register<PBMsgS2CSendPropsRes>(ID_S2C_FRIENDS_SEND_PROPS_RES, OnGiveRes);
  manager.Register<PBMsgS2CAddPeopleRes>(ID_S2C_FRIENDS_ADD_RES, OnAddFriendRes);
  manager.Register<PBMsgS2CDelPeopleRes>(ID_S2C_FRIENDS_DEL_RES, OnDelFriendRes);
  manager.Register<PBMsgS2CAgreeFriendRes>(ID_S2C_FRIENDS_AGREE_ADD_RES, OnAgreeFriendRes);
  manager.Register<PBMsgS2CRefuseFriendRes>(ID_S2C_FRIENDS_REFUSE_ADD_RES, OnRefuseFriendRes);
  manager.Register<PBMsgS2CRefreshListRes>(ID_S2C_FRIENDS_REFRESH_LIST_RES, OnRefreshListRes);
  manager.Register<PBMsgS2CQinganRefreshNotify>(ID_S2C_QINGAN_REFRESH_NOTIFY, OnRefreshAfterPalaceRes);
  manager.Register<PBMsgS2CAddPeopleNotify>(ID_S2C_FRIENDS_ADD_PEOPLE_NOTIFY, OnAddFriendNotifyRes);
  manager.Register<PBMsgS2CAgreeFriendNotify>(ID_S2C_FRIENDS_AGREE_ADD_NOTIFY, OnAgreeFriendNotifyRes);
  manager.Register<PBMsgS2CRefuseFriendNotify>(ID_S2C_FRIENDS_REFUSE_ADD_NOTIFY, OnRefuseFriendNotifyRes);
  manager.Register<PBMsgS2CDelPeopleNotify>(ID_S2C_FRIENDS_DEL_PEOPLE_NOTIFY, OnDeletedNotifyRes);
  manager.Register<PBMsgS2CRecvPropsNotify>(ID_S2C_FRIENDS_RECV_PROPS_NOTIFY, OnRecvPropsNotifyRes);
  manager.Register<PBMsgS2CFriendFightRes>(ID_S2C_FRIENDS_FIGHT_RES, OnFriendFightRes);
  // The glyph messages belong to module_hero, whose namespace is not opened here, so both the
  // types and the ids are written in full.
  manager.Register<module_hero::PBMsgUpgradeGlyphRes>(module_hero::ID_UPGRADE_GLYPH_RES, OnUpgradeGlyphRes);
  manager.Register<module_hero::PBMsgChangeGlyphRes>(module_hero::ID_CHANGE_GLYPH_RES, OnChangeGlyphRes);
  using namespace module_mail;
  manager.Register<PBMsgS2CQueryMailListRes>(ID_S2C_MAIL_QUERY_LIST_RES, OnMailList);
  manager.Register<PBMsgS2CQueryMailContentRes>(ID_S2C_MAIL_QUERY_CONTENT_RES, OnMailContent);
  manager.Register<PBMsgS2CMailGetAwardRes>(ID_S2C_MAIL_GET_AWARD_RES, OnMailGetAwards);
  manager.Register<PBMsgS2CDeleteMailRes>(ID_S2C_MAIL_DELETE_MAIL_RES, OnMailDelete);
  manager.Register<PBMsgS2CUnreadMailNotify>(ID_S2C_MAIL_UNREAD_MAIL_NOTIFY, OnUnReadMailNotify);
}

void SocialReceive::OnFriendsRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CQueryListRes>& res) {
  Forward(MsgID::FRIEND_REFRESH, "res", res);
}

void SocialReceive::OnGetRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAcceptPropsRes>& res) {
  Forward(MsgID::FRIEND_GET, "res", res);
  // The event goes out first; the request then brings the energy activity up to date with what was
  // just accepted.
  RefreshActive(kObtainEnergyActive);
}

void SocialReceive::OnGiveRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CSendPropsRes>& res) {
  Forward(MsgID::FRIEND_GIVE, "res", res);
  // The toast is shown for each reply that arrives, without a look at its content.
  ToastKey("Friend_Send_Enery");
}

void SocialReceive::OnAddFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAddPeopleRes>& res) {
  Forward(MsgID::FRIEND_ONADD_REFRESH, "res", res);
  ToastKey("Friend_Req_Toast");
}

void SocialReceive::OnDelFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CDelPeopleRes>& res) {
  BundlePtr bundle = BundleWith("res", res);
  // The count is lowered before FRIEND_DEL is posted: with 12 friends, listeners already read 11.
  // A null reply or a negative role id leaves the count alone, yet the event is still posted.
  if (res && res->role_id() >= 0) PlayerData::Instance().FriendNum -= 1;
  Post(MsgID::FRIEND_DEL, bundle);
}

void SocialReceive::OnAgreeFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAgreeFriendRes>& res) {
  Forward(MsgID::FRIEND_AGREE, "res", res);
  // Agreeing and refusing both settle an application, and a new one arrives in
  // OnAddFriendNotifyRes; all three therefore refresh the same activity.
  RefreshActive(kApplyListActive);
}

void SocialReceive::OnRefuseFriendRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRefuseFriendRes>& res) {
  Forward(MsgID::FRIEND_REFUSE, "res", res);
  RefreshActive(kApplyListActive);
}

void SocialReceive::OnUpgradeGlyphRes(uint16_t, const std::shared_ptr<module_hero::PBMsgUpgradeGlyphRes>& res) {
  Forward(MsgID::GLYPH_UPGRADE_RES, "res", res);
}

void SocialReceive::OnChangeGlyphRes(uint16_t, const std::shared_ptr<module_hero::PBMsgChangeGlyphRes>& res) {
  Forward(MsgID::GLYPH_CHANGE_RES, "res", res);
}

void SocialReceive::OnRefreshListRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRefreshListRes>& res) {
  Forward(MsgID::FRIEND_REFRESH_ROCOMME, "res", res);
}

void SocialReceive::OnRefreshAfterPalaceRes(uint16_t,
                                            const std::shared_ptr<module_friend::PBMsgS2CQinganRefreshNotify>& res) {
  Forward(MsgID::FRIEND_REFRESH_AFTER_PALACE, "res", res);
}

void SocialReceive::OnAddFriendNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CAddPeopleNotify>& res) {
  Forward(MsgID::FRIEND_ADD_NOTIFY, "res", res);
  // A new application has come in, so the activity for the application list is asked for again.
  RefreshActive(kApplyListActive);
}

void SocialReceive::OnAgreeFriendNotifyRes(uint16_t,
                                           const std::shared_ptr<module_friend::PBMsgS2CAgreeFriendNotify>& res) {
  Forward(MsgID::FRIEND_AGREE_NOTIFY, "res", res);
}

// Registered so that the message has a handler, but a refusal by the other side changes no state
// and posts nothing.
void SocialReceive::OnRefuseFriendNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRefuseFriendNotify>&) {}

void SocialReceive::OnDeletedNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CDelPeopleNotify>& res) {
  Forward(MsgID::FRIEND_DEL_NOTIFY, "res", res);
}

// Received items are not announced from here; the handler takes the push and does nothing with it.
void SocialReceive::OnRecvPropsNotifyRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CRecvPropsNotify>&) {}

void SocialReceive::OnFriendFightRes(uint16_t, const std::shared_ptr<module_friend::PBMsgS2CFriendFightRes>& res) {
  // Everything below reads the reply, so without one no fight starts and the popup stays open.
  if (!res) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("res", res);
  // Marks a fresh fight, although its report is put into the bundle through the same replay
  // helper.
  bundle->setValue("isReplay", false);
  HandlerServices::fights().PutReplayReport(*bundle, res->end_report());
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::Friend));
  // The detail popup is closed before FIGHT_START, so it is not left open when listeners begin the
  // fight.
  HandlerServices::ui().ClosePopup("panels/friends/FriendDetailPopup");
  Post(MsgID::FIGHT_START, bundle);
}

void SocialReceive::OnMailList(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CQueryMailListRes>& res) {
  // A null reply keeps the old list, and the refresh is posted all the same. An empty list, in
  // contrast, replaces the old one and so clears it.
  if (res) {
    const auto& list = res->maillist().mailinfo();
    PlayerData::Instance().set_MailList(std::vector<module_mail::PBMailInfo>(list.begin(), list.end()));
  }
  Post(MsgID::MAIL_REFRESH);
}

void SocialReceive::OnMailContent(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CQueryMailContentRes>& res) {
  // Stored before any check, so a null or empty answer also replaces the mail read before, and no
  // stale content remains.
  PlayerData::Instance().curMail = res;
  // Mail id 0 is treated as no mail: the answer is kept in curMail but the popup does not open.
  if (!res || !res->has_maildetail() || res->maildetail().mailid() == 0) return;
  // The popup gets no bundle because the content was put into curMail above.
  HandlerServices::ui().ShowPopup("panels/MailContentPopup", nullptr);
}

void SocialReceive::OnMailGetAwards(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CMailGetAwardRes>& res) {
  if (!res) return;
  // Claiming the award also marks the mail as deleted. The mark is set before the popup closes and
  // the items are shown.
  DeleteMail(res->mailid(), res->mailtype());
  HandlerServices::ui().ClosePopup("panels/MailContentPopup");
  // A mail without drops still goes through the deletion and the closing above; only the item
  // display is left out.
  if (res->has_drop_list() && res->drop_list().props_list_size() > 0) ShowGainProps(res->drop_list().props_list());
}

void SocialReceive::OnMailDelete(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CDeleteMailRes>& res) {
  // Shares DeleteMail with OnMailGetAwards, so both ways of losing a mail leave the same marker
  // and event.
  if (res) DeleteMail(res->mailid(), res->mailtype());
}

void SocialReceive::OnUnReadMailNotify(uint16_t, const std::shared_ptr<module_mail::PBMsgS2CUnreadMailNotify>& res) {
  // The server sends the full count, not a difference, so it overwrites the old one. Without a
  // message the old count stays and the tag is still refreshed.
  if (res) PlayerData::Instance().mUnreadMail = res->unreadcount();
  Post(MsgID::MAIL_REFRESH_TAG);
}

// Does not touch the mail list itself: it appends a marker to delMail and posts MAIL_REFRESH.
void SocialReceive::DeleteMail(uint32_t mailId, uint32_t mailType) {
  // Only id and type are filled in; the other fields keep their defaults, so the marker identifies
  // a mail but does not describe it.
  module_mail::PBMailInfo marker;
  marker.set_mailid(mailId);
  marker.set_mailtype(mailType);
  // Appended without looking for an equal entry, so the same mail reported twice leaves two
  // markers.
  PlayerData::Instance().delMail.push_back(marker);
  Post(MsgID::MAIL_REFRESH);
}
