/*
 * Runs the guild's member management: a popup with a member tab and an application tab, a menu for
 * acting on one member, and popups for the join rules and for member titles. Rows are clones of
 * hidden templates that keep their own copy of the data and report taps through callbacks the
 * popup sets. Taps only send requests; the lists, titles and join rules change when replies arrive
 * as messages in the HandleMessage methods. The brief info is one shared object, so what the join
 * rule popup writes is seen by the member popup too. Title rows and their popup share one selected
 * title, kept in a file-level variable.
 */
#include "guild/manage/guild_manage_popups.h"

#include <algorithm>
#include <string>

#include "config/proto_manager.h"
#include "config/tables/guild.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guild/guild_constant.h"
#include "guild/guild_shapes.h"
#include "guild/guild_widgets.h"
#include "guild/hall/guild_panel.h"
#include "guild/manage/guild_applicant_manage_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_input_restrict.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

using namespace guild_shapes;

// Played by the accept button of an application row, whose ButtonCommon effect is switched off in
// Start so that the two don't sound together.
constexpr int kTapSound = 8087;

// The rank test for the position badge, the application tab and the join rule button. What a rank
// may do to a given member is decided separately in SetGuildMemberData.
bool IsManagerPosition(int pos) {
  return pos == GuildConstant::E_GUILD_MEMBER_LEADER || pos == GuildConstant::E_GUILD_MEMBER_ELDER;
}

// The number becomes part of the text key: title 3 looks up "Guild_Title_3". Title 0 looks up
// "Guild_Title_0", which the title popup uses when nothing is selected.
std::string TitleText(int title) { return LanguageUtil::Get("Guild_Title_" + std::to_string(title)); }

// An alert with an empty title, the key's text with the name, a cancel button; only the confirm sends.
void ConfirmThen(const std::string& text, std::function<void()> onOk) {
  auto alert = std::make_shared<AlertData>("", text, true);
  // The action is moved into the alert and runs after this function has returned, so callers must
  // capture values and not references to locals.
  alert->setOKHandler<bool>([onOk = std::move(onOk)](bool) { onOk(); }, true);
  PanelManager::Instance().ShowAlert(alert);
}

}  // namespace

// ---- A member row

GuildMemberManageItem::~GuildMemberManageItem() {
  // Start registers the row by address, so it has to be taken off the manager before it is gone;
  // the manager is fetched only if isInstance() holds.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildMemberManageItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_faceTex);
  // The loop runs over addresses so that the visitor gets the members themselves and not copies of
  // the refs.
  for (auto* r : {&m_labelLevel, &m_labelTitle, &m_labelGongxian, &m_labelTime, &m_labelPower}) v.Visit(*r);
  v.Visit(m_SpritePosition);
  for (auto& b : m_backImage) v.Visit(b);
  v.Visit(m_btnManager);
  v.Visit(m_btnQuit);
}

void GuildMemberManageItem::Start() {
  uikit::OnClick(m_btnManager, this, [](GuildMemberManageItem* self) {
    if (self->GuildMemberManageCallBack) self->GuildMemberManageCallBack(self);
  });
  uikit::OnClick(m_btnQuit, this, &GuildMemberManageItem::OnClickQuit);
  if (m_faceTex)
    uikit::OnClick(m_faceTex->gameObject(), this, [](GuildMemberManageItem* self) {
      // The face opens the role's info, except on a row without data and on the player's own row.
      if (!self->mGuildMember) return;
      const int roleId = self->mGuildMember->role_display().role_id();
      if (roleId == PlayerData::Instance().roleId) return;
      if (NetGameRequest* r = Requests()) r->ViewChatRoleInfo(roleId);
    });
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_MEMBER_ITEM_RES, this);
}

// Gives a usable reference even on an unfilled row: the gap is logged and a default message is
// stored and returned. From then on the row counts as filled for the checks on mGuildMember.
const module_guild::PBGuildMember& GuildMemberManageItem::GuildMember() {
  if (!mGuildMember) {
    engine::Debug::LogError("GuildMemberManageItem : mGuildMember is null.");
    mGuildMember.emplace();
  }
  return *mGuildMember;
}

std::string GuildMemberManageItem::GetLogOutTime(int64_t seconds) {
  // Zero stands for a member who is online now, so it must be caught before the subtraction, which
  // would otherwise give decades.
  if (seconds == 0) return LanguageUtil::Get("Guild_Online");
  // The clock is divided by 1000 to match the argument, which is in seconds. The tests then run
  // from the longest span down and each division drops the rest: 10 days gives 10 / 7 = 1 week,
  // and 5400 seconds gives 1 hour. Under a minute, or with a time slightly ahead of the local
  // clock, the result is the online text.
  const int64_t passed = (TimeUtil::getUTCTimeNow() / 1000) - seconds;
  const int64_t days = passed / 86400;
  if (days >= 21) return LanguageUtil::Get("Guild_TwoWeeksAgo");
  if (days >= 7) return std::to_string(days / 7) + LanguageUtil::Get("Guild_WeeksAgo");
  if (days >= 1) return std::to_string(days) + LanguageUtil::Get("Guild_DaysAgo");
  if (passed >= 3600) return std::to_string(passed / 3600) + LanguageUtil::Get("Guild_HoursAgo");
  if (passed >= 60) return std::to_string(passed / 60) + LanguageUtil::Get("Guild_Minute");
  return LanguageUtil::Get("Guild_Online");
}

void GuildMemberManageItem::SetGuildMemberData(const module_guild::PBGuildMember* member) {
  // A null member leaves the row showing what it had.
  if (!member) return;
  // The row keeps a copy, so it doesn't depend on the list the pointer came from.
  mGuildMember = *member;
  const auto& role = member->role_display();
  const int me = PlayerData::Instance().roleId;
  const bool own = role.role_id() == me;
  const int pos = GuildPanel::RolePosition();
  // The leader may manage anyone else, an elder anyone else but the leader, other ranks nobody. An
  // elder looking at another elder therefore gets the button. On the player's own row it is hidden
  // and the quit button takes its place.
  const bool manage = !own && (pos == GuildConstant::E_GUILD_MEMBER_LEADER ||
                               (pos == GuildConstant::E_GUILD_MEMBER_ELDER &&
                                member->guild_position() != GuildConstant::E_GUILD_MEMBER_LEADER));
  if (m_btnManager) m_btnManager->SetActive(manage);
  if (m_btnQuit) m_btnQuit->SetActive(own);
  if (m_labelLevel) m_labelLevel->set_text(LanguageUtil::Get("Guildd_Member_Level", {role.role_lvl()}));
  if (m_labelPower) m_labelPower->set_text(LanguageUtil::Get("Guildd_Member_Power", {role.power()}));
  RefreshGuildTitle();
  // Entry 0 is the background for other members and entry 1 the one for the player; with fewer
  // than two entries neither is touched.
  if (m_backImage.size() >= 2) {
    if (m_backImage[0]) m_backImage[0]->SetActive(!own);
    if (m_backImage[1]) m_backImage[1]->SetActive(own);
  }
  if (m_labelTime) {
    m_labelTime->set_text(GetLogOutTime(member->last_logout_time()));
    // The player's own row shows no logout time.
    m_labelTime->gameObject()->SetActive(!own);
  }
  if (m_labelGongxian) m_labelGongxian->set_text(std::to_string(member->contribution()));
  if (m_SpritePosition) {
    const int p = member->guild_position();
    m_SpritePosition->gameObject()->SetActive(IsManagerPosition(p));
    // The sprite name is changed only for the two ranks that show the badge; for others the badge
    // is hidden and keeps its old name.
    if (IsManagerPosition(p))
      m_SpritePosition->set_spriteName(p == GuildConstant::E_GUILD_MEMBER_LEADER ? "frame_mengzhu" : "frame_fumengzhu");
  }
  if (m_faceTex) m_faceTex->SetFaceId(role.face_id());
}

void GuildMemberManageItem::RefreshGuildTitle() {
  if (!m_labelTitle || !mGuildMember) return;
  const int title = mGuildMember->guild_title();
  // A member without a title gets a single space as the first argument, which avoids looking up a
  // text for title 0.
  m_labelTitle->set_text(LanguageUtil::Get(
      "Guild_Member_Title", std::vector<std::string>{title != 0 ? TitleText(title) : " ", mGuildMember->role_display().role_name()}));
}

void GuildMemberManageItem::HandleMessage(int msgID, const BundlePtr& bundle) {
  // Every started row hears this message, so the role id in the bundle picks the one it is meant
  // for. A bundle lacking either key is ignored.
  if (msgID != MsgID::GUILD_MEMBER_ITEM_RES || !bundle || !mGuildMember) return;
  if (!bundle->contains("roleid") || !bundle->contains("guildtitle")) return;
  if (bundle->getValue<int32_t>("roleid") != mGuildMember->role_display().role_id()) return;
  // Only the row's own copy changes here; the popup's member list is left alone.
  mGuildMember->set_guild_title(bundle->getValue<int32_t>("guildtitle"));
  RefreshGuildTitle();
}

void GuildMemberManageItem::OnClickQuit() {
  if (!mGuildMember) return;
  const bool leader = GuildPanel::RolePosition() == GuildConstant::E_GUILD_MEMBER_LEADER;
  // The id is read now and captured by value, because the row may be destroyed by a list rebuild
  // while the alert is still open.
  const int roleId = mGuildMember->role_display().role_id();
  // The leader is warned with a text of its own, but the request sent is the same for all ranks.
  ConfirmThen(LanguageUtil::Get(leader ? "Guild_Quit_PlayerInfo" : "Guild_Quit_Common"), [roleId] {
    if (NetGameRequest* r = Requests()) r->GuildMemberManagerReq(GuildConstant::E_GUILD_MEMBER_QUIT, roleId);
  });
}

// ---- An application row

void GuildMemberApplyItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_faceTex);
  for (auto* r : {&m_labelLevel, &m_labelName, &m_labelPower}) v.Visit(*r);
  v.Visit(m_quite);
  v.Visit(m_agree);
}

void GuildMemberApplyItem::Start() {
  uikit::OnClick(m_agree, this, [](GuildMemberApplyItem* self) {
    // Without data or a callback the tap is dropped before the sound, so a sound means the accept
    // was passed on.
    if (!self->mGuildApply || !self->GuildMemberApplyCallBack) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kTapSound);
    self->GuildMemberApplyCallBack(self->mGuildApply->role_id(), GuildConstant::GUILD_JOIN_ACCEPT);
  });
  uikit::OnClick(m_quite, this, [](GuildMemberApplyItem* self) {
    if (!self->mGuildApply || !self->GuildMemberApplyCallBack) return;
    self->GuildMemberApplyCallBack(self->mGuildApply->role_id(), GuildConstant::GUILD_JOIN_REFUSE);
  });
  // This button plays its sound itself in the handler above, so the common effect is turned off.
  if (auto* common = m_agree ? m_agree->GetComponent<ButtonCommon>() : nullptr) common->AudioEffect = false;
}

void GuildMemberApplyItem::SetGuildMemberApply(const module_guild::PBGuildApplication* app) {
  if (!app) return;
  // The copy feeds both buttons: the role id they send comes from here.
  mGuildApply = *app;
  mroleid = app->role_id();
  if (m_labelLevel) m_labelLevel->set_text(LanguageUtil::Get("Guildd_Member_Level2", {app->role_level()}));
  if (m_labelName) m_labelName->set_text(app->role_name());
  if (m_labelPower) m_labelPower->set_text(LanguageUtil::Get("Guildd_Member_Power", {app->power()}));
  if (m_faceTex) m_faceTex->SetFaceId(app->role_display().face_id());
}

// ---- The manage menu

void ManagePage::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&m_btnSwap, &m_btnAppoint, &m_btnDissoveAppoint, &m_btnKick, &m_btnSetTitle}) v.Visit(*r);
  for (auto& s : m_sprites) v.Visit(s);
}

// Asks before sending. The role id is taken when the alert opens, so hiding the menu or pointing
// it at another member meanwhile doesn't redirect the action. With no member set nothing is shown.
void ManagePage::Confirm(const char* key, std::function<void(int roleId)> send) {
  if (!m_guildMember) return;
  const int roleId = m_guildMember->role_display().role_id();
  ConfirmThen(LanguageUtil::Get(key, std::vector<std::string>{m_guildMember->role_display().role_name()}),
              [send = std::move(send), roleId] { send(roleId); });
}

void ManagePage::Start() {
  // Builds a sender for one type of request: manage(type) returns a function that takes the role
  // id. The type is captured by value since the click handlers run long after Start has ended.
  auto manage = [](int type) {
    return [type](int roleId) {
      if (NetGameRequest* r = Requests()) r->GuildMemberManagerReq(type, roleId);
    };
  };
  // Appointing has a request of its own that names the new position; demotion, swapping the leader
  // and kicking go through GuildMemberManagerReq and differ only in type.
  uikit::OnClick(m_btnAppoint, this, [](ManagePage* self) {
    self->Confirm("Guild_Appoint_Elder_Alert", [](int roleId) {
      if (NetGameRequest* r = Requests()) r->AppointGuildPositionReq(GuildConstant::E_GUILD_MEMBER_ELDER, roleId);
    });
  });
  uikit::OnClick(m_btnDissoveAppoint, this, [manage](ManagePage* self) {
    self->Confirm("Guild_Dissove_Appoint_Elder_Alert", manage(GuildConstant::E_GUILD_MEMBER_DEMOTION));
  });
  uikit::OnClick(m_btnSwap, this, [manage](ManagePage* self) {
    self->Confirm("Guild_Appoint_Swap_Alert", manage(GuildConstant::E_GUILD_MEMBER_SWAP_LEADER));
  });
  uikit::OnClick(m_btnKick, this, [manage](ManagePage* self) {
    self->Confirm("Guild_Member_Kick", manage(GuildConstant::E_GUILD_MEMBER_KICK));
  });
  // No alert here, because the title popup has its own confirm button. The bundle holds copied
  // values, so that popup keeps working after the menu is hidden.
  uikit::OnClick(m_btnSetTitle, this, [](ManagePage* self) {
    if (!self->m_guildMember) return;
    PanelManager::Instance().ShowPopup(GuildAppointPopup::kPath, GuildAppointPopup::TitleBundle(*self->m_guildMember));
  });
  // The page object itself is clickable and puts the menu away.
  uikit::OnClick(gameObject(), this, &ManagePage::Hide);
}

void ManagePage::inite(const module_guild::PBGuildMember& member, engine::Vector3 position) {
  SetPageState(member, position);
}

// Fits the menu to one member. An elder takes state[1] and sees demotion and swap; anyone else
// takes state[0] and sees appoint instead. So leadership can only be offered to someone who is
// already an elder. The page isn't activated here; the caller does that.
void ManagePage::SetPageState(const module_guild::PBGuildMember& member, engine::Vector3 position) {
  m_guildMember = member;
  transform()->set_localPosition(position);
  const bool elder = member.guild_position() == GuildConstant::E_GUILD_MEMBER_ELDER;
  const PageState& s = state[elder ? 1 : 0];
  if (m_btnDissoveAppoint) m_btnDissoveAppoint->SetActive(elder);
  if (m_btnSwap) m_btnSwap->SetActive(elder);
  if (m_btnAppoint) {
    m_btnAppoint->SetActive(!elder);
    // The appoint button's height on the page comes from the chosen state.
    m_btnAppoint->transform()->set_localPosition({0, static_cast<float>(s.position), 0});
  }
  // Each state is read for two heights at most, so a third sprite would keep its own height, and a
  // shorter list is fine.
  for (size_t i = 0; i < m_sprites.size() && i < 2; ++i)
    if (m_sprites[i]) m_sprites[i]->set_height(s.height[i]);
  if (m_btnKick) m_btnKick->SetActive(true);
  if (m_btnSetTitle) m_btnSetTitle->SetActive(true);
}

void ManagePage::Hide() {
  // With the member cleared, Confirm and the title button do nothing until SetPageState sets a new
  // one.
  m_guildMember.reset();
  gameObject()->SetActive(false);
}

// ---- The popup

GuildMemberManagePopup::~GuildMemberManagePopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildMemberManagePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_btnClose);
  v.Visit(m_member_itemProto);
  v.Visit(m_member_itemRoot);
  v.Visit(m_membercheck_itemProto);
  v.Visit(m_membercheck_itemRoot);
  v.Visit(m_labelMemberNum);
  // Buttons and tab roots share one type, so they go through a single loop; the rows of both lists
  // follow below.
  for (auto* r : {&m_btnMember, &m_btnMemberCheck, &m_btnDissove, &m_btnSet, &m_btnApplicantList, &m_member, &m_memberCheck})
    v.Visit(*r);
  v.Visit(m_popup);
  for (auto& r : mMemberItemList) v.Visit(r);
  for (auto& r : mMemberCheckItemList) v.Visit(r);
}

int GuildMemberManagePopup::RolePosition() { return GuildPanel::RolePosition(); }

void GuildMemberManagePopup::Start() {
  // Both templates stay hidden outside the create methods, which show them only while cloning.
  if (m_member_itemProto) m_member_itemProto->gameObject()->SetActive(false);
  if (m_membercheck_itemProto) m_membercheck_itemProto->gameObject()->SetActive(false);
  PanelBase::Start();
  uikit::OnClick(m_btnClose, this, &GuildMemberManagePopup::onBackKey);
  uikit::OnClick(m_btnMember, this, [](GuildMemberManagePopup* self) { self->SetTabIndex(TabIndex::Member); });
  uikit::OnClick(m_btnMemberCheck, this, [](GuildMemberManagePopup* self) {
    // The rank is read at each tap, so a change of rank while the popup is open counts at once.
    if (IsManagerPosition(RolePosition())) {
      self->SetTabIndex(TabIndex::MemberCheck);
      return;
    }
    // The tab doesn't change for a plain member, so the two radio marks are set back to match the
    // page still showing, and a toast gives the reason.
    if (auto* r = self->m_btnMemberCheck->GetComponent<UIRadioButton>()) r->set_isChecked(false);
    if (auto* r = self->m_btnMember ? self->m_btnMember->GetComponent<UIRadioButton>() : nullptr)
      r->set_isChecked(true);
    ToastKey("Guild_MemberApply_Manage");
  });
  uikit::OnClick(m_btnSet, this, [](GuildMemberManagePopup* self) {
    if (!IsManagerPosition(RolePosition())) return;
    if (!self->mBriefinfo) {
      engine::Debug::LogError("GuildMemberPage : guild brief info is null. This should never happen.");
      return;
    }
    // Passes the shared pointer and not a copy, so the new join rules written by that popup on
    // success are already in mBriefinfo the next time it opens.
    PanelManager::Instance().ShowPopup(GuildApplyLimitPopup::kPath, GuildApplyLimitPopup::BriefBundle(self->mBriefinfo));
  });
  uikit::OnClick(m_btnApplicantList, this, &GuildMemberManagePopup::OpenApplicantList);
  // HandleMessage has one case for each of these ids; a new id needs an entry in both places.
  for (int id : {MsgID::GUILD_MEMEBER_MANAGER_POPUP_RF, MsgID::GUILD_APPLICANT_MANAGE_INIT, MsgID::GUILD_APPLICANT_MANAGE_RES})
    MsgManager::Instance().AddMsgHandler(id, this);
}

// Keys and value types must match what initialize reads: both entries are shared pointers, so
// sender and popup work on the same objects.
BundlePtr GuildMemberManagePopup::MembersBundle(std::shared_ptr<module_guild::PBGuildMemberList> members,
                                                std::shared_ptr<module_guild::PBGuildBriefInfo> brief) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("memberList", std::move(members));
  bundle->setValue("guildBriefInfo", std::move(brief));
  return bundle;
}

// The value under this key is a shared pointer, which initialize reads with the same type and
// later writes the server's answer into.
BundlePtr GuildApplyLimitPopup::BriefBundle(std::shared_ptr<module_guild::PBGuildBriefInfo> brief) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("guildBriefInfo", std::move(brief));
  return bundle;
}

void GuildMemberManagePopup::initialize(const BundlePtr& bundle) {
  // The two entries are read separately so that each missing one gets its own log line. A null
  // pointer in an entry that is present is caught by the checks below, and nothing is built in
  // either case.
  if (bundle && bundle->contains("memberList"))
    mMemberList = bundle->getValue<std::shared_ptr<module_guild::PBGuildMemberList>>("memberList");
  else
    engine::Debug::LogError("GuildMemberManagePopup : bundle must contain memberList.");
  if (bundle && bundle->contains("guildBriefInfo"))
    mBriefinfo = bundle->getValue<std::shared_ptr<module_guild::PBGuildBriefInfo>>("guildBriefInfo");
  else
    engine::Debug::LogError("GuildMemberManagePopup : bundle must contain guildBriefInfo.");
  if (!mMemberList) {
    engine::Debug::LogError("GuildMemberManagePopup : GuildMemberList can not be null.");
    return;
  }
  if (!mBriefinfo) {
    engine::Debug::LogError("GuildMemberManagePopup : mBriefinfo can not be null.");
    return;
  }
  // The manage menu must not be open at the start, as no member has been picked for it yet.
  if (m_popup) m_popup->gameObject()->SetActive(false);
  if (auto* r = m_btnMember ? m_btnMember->GetComponent<UIRadioButton>() : nullptr) r->set_isChecked(true);
  if (auto* r = m_btnMemberCheck ? m_btnMemberCheck->GetComponent<UIRadioButton>() : nullptr) r->set_isChecked(false);
  GuildConfig* levels = ConfigTable<GuildConfig>();
  // If the level has no row in the config, the maximum keeps its earlier value.
  if (const GuildData* row = levels ? levels->GetGuildData(mBriefinfo->guild_level()) : nullptr)
    mMemberNumMax = row->guildMember;
  // Sorts the shared list in place, before the rows are made, because each row's place follows its
  // index. Others holding the same list see the new order too.
  GuildPanel::SortMembers(*mMemberList->mutable_memeber_list());
  if (m_btnMemberCheck) m_btnMemberCheck->SetActive(RolePosition() == GuildConstant::E_GUILD_MEMBER_LEADER);
  CreateMemberItemList();
  RefreshCount();
  // The applications aren't part of the bundle. The reply arrives as GUILD_APPLICANT_MANAGE_INIT
  // and fills the second tab, which has no rows until then.
  if (NetGameRequest* r = Requests()) r->GetGuildApplicationReq();
}

// Tapping the open tab again, or passing None, does nothing. The member count and the join rule
// button belong to the application tab and are shown and hidden with it.
void GuildMemberManagePopup::SetTabIndex(TabIndex index) {
  if (index == TabIndex::None || index == mTabIndex) return;
  mTabIndex = index;
  if (m_member) m_member->SetActive(index == TabIndex::Member);
  const bool check = index == TabIndex::MemberCheck;
  if (m_memberCheck) m_memberCheck->SetActive(check);
  if (m_labelMemberNum) m_labelMemberNum->gameObject()->SetActive(check);
  if (m_btnSet) m_btnSet->SetActive(check);
}

void GuildMemberManagePopup::RefreshCount() {
  if (m_labelMemberNum && mMemberList)
    m_labelMemberNum->set_text(LanguageUtil::Get("Guildd_Member_Num", {mMemberList->memeber_list_size(), mMemberNumMax}));
}

// Throws away all member rows and builds them again from mMemberList. Anything that still holds an
// old row must let go of it, which is why the manager message hides the menu after calling this.
void GuildMemberManagePopup::CreateMemberItemList() {
  for (auto& r : mMemberItemList)
    if (r) engine::Object::Destroy(r->gameObject());
  mMemberItemList.clear();
  if (!m_member_itemProto || !mMemberList) return;
  m_member_itemProto->gameObject()->SetActive(true);
  for (int i = 0; i < mMemberList->memeber_list_size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_member_itemProto->gameObject(), m_member_itemRoot.get());
    auto* row = go ? go->GetComponent<GuildMemberManageItem>() : nullptr;
    // Leaves the loop but not the function, so the template is hidden again even when a clone
    // fails.
    if (!row) break;
    go->set_name("GuildMemberManageItem_" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    // The first row sits at y -4 and each further one a kRowStep on.
    go->transform()->set_localPosition({0, kRowStep * static_cast<float>(i) - 4, 0});
    row->SetGuildMemberData(&mMemberList->memeber_list(i));
    // The callback hands over the row itself, since GuildMemberManager needs its position as well
    // as its member.
    row->GuildMemberManageCallBack = engine::Bind(
        this, [](GuildMemberManagePopup* self, GuildMemberManageItem* item) { self->GuildMemberManager(item); });
    mMemberItemList.emplace_back(row);
  }
  m_member_itemProto->gameObject()->SetActive(false);
}

// The counterpart of CreateMemberItemList for applications, with the rows starting at y 0. An
// empty reply clears the tab.
void GuildMemberManagePopup::CreateMemberCheckItemList(const module_guild::PBMsgGetGuildApplicationRes& res) {
  for (auto& r : mMemberCheckItemList)
    if (r) engine::Object::Destroy(r->gameObject());
  mMemberCheckItemList.clear();
  if (!m_membercheck_itemProto) return;
  m_membercheck_itemProto->gameObject()->SetActive(true);
  const auto& apps = res.application_list().application_list();
  for (int i = 0; i < apps.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_membercheck_itemProto->gameObject(), m_membercheck_itemRoot.get());
    auto* row = go ? go->GetComponent<GuildMemberApplyItem>() : nullptr;
    if (!row) break;
    go->set_name("GuildMemberApplyItem_" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({0, kRowStep * static_cast<float>(i), 0});
    row->SetGuildMemberApply(&apps.Get(i));
    // The row supplies the role id and the kind of answer; the request is made in
    // GuildMemberApplyHandle.
    row->GuildMemberApplyCallBack = engine::Bind(this, [](GuildMemberManagePopup* self, int roleId, int handleType) {
      self->GuildMemberApplyHandle(roleId, handleType);
    });
    mMemberCheckItemList.emplace_back(row);
  }
  m_membercheck_itemProto->gameObject()->SetActive(false);
  RefreshCount();
}

void GuildMemberManagePopup::OpenApplicantList() {
  // Until the applications have arrived a tap has no effect.
  if (!mApplications || !mBriefinfo) return;
  // The popup gets the shared list itself, together with the member count as it is now. It reads
  // the list once to make its rows and from then on counts accepted members on its own.
  PanelManager::Instance().ShowPopup(
      GuildApplicantManagePopup::kPath,
      GuildApplicantManagePopup::ApplicantsBundle(mApplications, mMemberList ? mMemberList->memeber_list_size() : 0,
                                                  static_cast<int>(mBriefinfo->guild_level())));
}

BundlePtr GuildApplicantManagePopup::ApplicantsBundle(
    std::shared_ptr<module_guild::PBMsgGetGuildApplicationRes> applications, int memberNum, int guildLevel) {
  auto b = std::make_shared<Bundle>();
  b->setValue("res", std::move(applications));
  // Both numbers are stored as plain int because initialize reads them back with getValue<int>;
  // the same type has to be kept on both sides.
  b->setValue("memberNum", memberNum);
  b->setValue("guildLevel", guildLevel);
  return b;
}

// Drops a handled application from both places that hold it: the stored reply, so that the
// applicant popup won't list it when opened later, and the rows on the tab. Accepting and refusing
// are treated alike. A role id found in neither place removes nothing.
void GuildMemberManagePopup::RearrangePosition(const module_guild::PBMsgHandleGuildApplicationRes& res) {
  if (mApplications) {
    auto* apps = mApplications->mutable_application_list()->mutable_application_list();
    // The index stays put after a deletion because the next entry has moved into it; stepping on
    // would skip that entry.
    for (int i = 0; i < apps->size();) {
      if (apps->Get(i).role_id() == res.role_id())
        apps->DeleteSubrange(i, 1);
      else
        ++i;
    }
  }
  for (size_t i = 0; i < mMemberCheckItemList.size();) {
    GuildMemberApplyItem* row = mMemberCheckItemList[i].get();
    if (row && row->RoleID() == res.role_id()) {
      engine::Object::Destroy(row->gameObject());
      mMemberCheckItemList.erase(mMemberCheckItemList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Rows behind a removed one close the gap: the row that was at index 2 is now at 1 and moves
    // up by one step.
    if (row) row->transform()->set_localPosition({0, kRowStep * static_cast<float>(i), 0});
    ++i;
  }
}

void GuildMemberManagePopup::GuildMemberManager(GuildMemberManageItem* row) {
  if (!row || !m_popup) return;
  m_popup->gameObject()->SetActive(true);
  // A row's position is relative to its parent, so the parent's own offset is added to carry it
  // one level up. A row at y -204 under a root at y 50 opens the menu at y -154.
  engine::Vector3 local = row->transform()->localPosition();
  if (m_member && row->transform()->parent()) local = local + row->transform()->parent()->localPosition();
  // The menu copies the member, so it doesn't hold on to the row.
  m_popup->inite(row->GuildMember(), local);
}

void GuildMemberManagePopup::GuildMemberApplyHandle(int roleId, int handleType) {
  // Only negative ids are refused. Nothing is removed here; the row goes when the reply reaches
  // RearrangePosition.
  if (roleId < 0) {
    engine::Debug::LogError("Handle guild applicant role id error : " + std::to_string(roleId));
    return;
  }
  if (NetGameRequest* r = Requests()) r->HandleGuildApplicationReq(roleId, handleType);
}

void GuildMemberManagePopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::GUILD_MEMEBER_MANAGER_POPUP_RF:
      // The list is optional: without one, or with a null one, the rows are rebuilt from the list
      // already held.
      if (bundle && bundle->contains("memberList")) {
        if (auto list = bundle->getValue<std::shared_ptr<module_guild::PBGuildMemberList>>("memberList")) mMemberList = list;
      }
      CreateMemberItemList();
      // The menu was opened for a row that has just been destroyed, so it is closed along with its
      // member.
      if (m_popup) m_popup->Hide();
      break;
    case MsgID::GUILD_APPLICANT_MANAGE_INIT:
      if (auto res = Res<module_guild::PBMsgGetGuildApplicationRes>(bundle)) {
        // A copy: the list given to the applicant popup follows what is handled here.
        mApplications = std::make_shared<module_guild::PBMsgGetGuildApplicationRes>(*res);
        CreateMemberCheckItemList(*res);
      }
      break;
    case MsgID::GUILD_APPLICANT_MANAGE_RES:
      // The applicant popup listens to the same reply, so each of the two updates its own rows.
      if (auto res = Res<module_guild::PBMsgHandleGuildApplicationRes>(bundle)) RearrangePosition(*res);
      break;
    default: break;
  }
}

bool GuildMemberManagePopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- The join mode and power requirement

GuildApplyLimitPopup::~GuildApplyLimitPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildApplyLimitPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_btnClose, &m_btnConfirm, &m_tabAuto, &m_tabCheck, &m_tabDeny}) v.Visit(*r);
  for (auto* r : {&m_lableAuto, &m_lableCheck, &m_lableDeny}) v.Visit(*r);
  v.Visit(m_labelPower);
}

// Only the close button is wired here. Tabs, confirm and the reply handler wait for initialize to
// have the brief info, so after a bad bundle the popup can still be closed.
void GuildApplyLimitPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(m_btnClose, this, &GuildApplyLimitPopup::onBackKey);
}

std::string GuildApplyLimitPopup::GetApplyTypeDesc(int type) {
  switch (type) {
    case 0: return LanguageUtil::Get("Guild_Apply_Limit_Auto");
    case 1: return LanguageUtil::Get("Guild_Apply_Limit_Check");
    case 2: return LanguageUtil::Get("Guild_Apply_Limit_Deny");
    default: engine::Debug::LogError("GuildApplyLimitPopup : Apply type error...."); return "";
  }
}

// Returns 1 for a usable number, 0 for a lone "0" and -1 for anything else, which are the three
// cases OnClickConfirm tells apart. "7" and "25" give 1; an empty text, "05", "2a" and a text over
// the length limit give -1.
int GuildApplyLimitPopup::CheckInputNum(const std::string& text) {
  if (text.empty() || text.size() > static_cast<size_t>(GUILD_POWERLIMIT_LENGTH)) return -1;
  // The digit scan is separate from the parse, so signs and blanks are refused whatever the parser
  // accepts.
  if (!guild_text::ParseUInt(text) || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  if (text.size() == 1) return text[0] != '0' ? 1 : 0;
  return text[0] == '0' ? -1 : 1;
}

void GuildApplyLimitPopup::set_PowerLimit(int value) {
  mPowerLimit = value;
  if (m_labelPower) m_labelPower->set_value(std::to_string(value));
}

void GuildApplyLimitPopup::initialize(const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("guildBriefInfo")) {
    engine::Debug::LogError("GuildApplyLimitPopup : bundle error.");
    return;
  }
  mBriefInfo = bundle->getValue<std::shared_ptr<module_guild::PBGuildBriefInfo>>("guildBriefInfo");
  if (!mBriefInfo) return;
  if (m_labelPower) {
    m_labelPower->onValidate = UIInputRestrict().AddExcepts(guild_text::kExcepts).SetMaxUnicodeBytes(6).validator();
    m_labelPower->characterLimit = GUILD_POWERLIMIT_LENGTH;
    m_labelPower->set_defaultText(LanguageUtil::Get("Guild_Application_PowerLabel"));
    uikit::EventDelegate::Add(m_labelPower->onChange, engine::Bind(this, [](GuildApplyLimitPopup* self) {
                                if (!self->m_btnConfirm) return;
                                // Confirm can be pressed only while the input holds some text;
                                // whether that text is a valid number is checked on the tap.
                                if (auto* common = self->m_btnConfirm->GetComponent<ButtonCommon>())
                                  common->set_isEnabled(self->m_labelPower && !self->m_labelPower->value().empty());
                              }));
  }
  mApplyType = mBriefInfo->apply_type();
  // The input works in units of ten thousand: a stored 250000 is shown as 25, and a remainder is
  // dropped, so 255000 shows 25 as well. With no requirement the input is left to its default
  // text.
  if (mBriefInfo->need_role_power() != 0) set_PowerLimit(mBriefInfo->need_role_power() / 10000);
  if (m_lableAuto) m_lableAuto->set_text(GetApplyTypeDesc(0));
  if (m_lableCheck) m_lableCheck->set_text(GetApplyTypeDesc(1));
  if (m_lableDeny) m_lableDeny->set_text(GetApplyTypeDesc(2));
  // Pairs each tab with its mode; pointers to the refs are used so that the refs aren't copied.
  const std::pair<engine::Ref<engine::GameObject>*, TabIndex> tabs[] = {
      {&m_tabAuto, TabIndex::Auto}, {&m_tabCheck, TabIndex::Check}, {&m_tabDeny, TabIndex::Deny}};
  for (const auto& [tab, index] : tabs) {
    if (!*tab) continue;
    if (auto* radio = (*tab)->GetComponent<UIRadioButton>()) radio->set_isChecked(static_cast<int>(index) == mApplyType);
    // Before C++20 a lambda can't capture a structured binding, so the index is copied to a plain
    // variable first, and by value because the handler outlives the loop.
    const TabIndex i = index;
    uikit::OnClick(*tab, this, [i](GuildApplyLimitPopup* self) { self->PressMode(i); });
  }
  uikit::OnClick(m_btnConfirm, this, &GuildApplyLimitPopup::OnClickConfirm);
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_APPLY_LIMIT_RES, this);
}

void GuildApplyLimitPopup::PressMode(TabIndex index) {
  if (index == mTabIndex) return;
  mTabIndex = index;
  // Only remembered here; nothing is sent until confirm.
  mApplyType = static_cast<int>(index);
}

void GuildApplyLimitPopup::OnClickConfirm() {
  if (!mBriefInfo) return;
  const std::string text = m_labelPower ? m_labelPower->value() : "";
  switch (CheckInputNum(text)) {
    case 1: {
      // CheckInputNum returned 1, so the parse is known to succeed and can be dereferenced. "25"
      // becomes 250000, the unit the brief info and the request use.
      mPowerLimit = static_cast<int>(*guild_text::ParseUInt(text)) * 10000;
      // If both the mode and the power equal what is in force, a toast says so and no request is
      // made. Changing just one of them is enough to send.
      if (mApplyType == mBriefInfo->apply_type() && mPowerLimit == mBriefInfo->need_role_power()) {
        ToastKey("Guild_Apply_Limit_Toast3");
        return;
      }
      if (NetGameRequest* r = Requests()) r->GuildApplyLevelLimitReq(mApplyType, mPowerLimit);
      break;
    }
    case 0: ToastKey("Guild_Apply_Limit_Toast2"); break;
    default: ToastKey("Guild_Apply_Limit_Toast"); break;
  }
}

void GuildApplyLimitPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::GUILD_APPLY_LIMIT_RES || !mBriefInfo) return;
  auto res = Res<module_guild::PBMsgGuildApplyLevelLimitRes>(bundle);
  if (!res) return;
  // The object is shared with the popup that opened this one, so both see the values the server
  // confirmed. The popup closes only on this reply, not on the confirm tap.
  mBriefInfo->set_apply_type(res->apply_type());
  mBriefInfo->set_need_role_power(res->power_limit());
  mApplyType = res->apply_type();
  set_PowerLimit(res->power_limit());
  ToastKey("Guild_Apply_Limmit_Success");
  PanelManager::Instance().ClosePopup(gameObject());
}

bool GuildApplyLimitPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- The palace titles

namespace {
// One selection for all title rows and the popup, so that at most one title is chosen at a time; 0
// means none. It outlives the popup, which is why initialize has to set it anew.
int gSelectedTitle = 0;
constexpr float kSelectionDelay = 0.04f;
}  // namespace

int GuildAppointItem::SelectedTitle() { return gSelectedTitle; }

// The value changes at once, while the rows' marks follow with the delayed message. Code that
// needs the selection straight away reads SelectedTitle() and not the marks. The delay also
// matters on opening, as rows hear the message only after their Start has registered them.
void GuildAppointItem::set_SelectedTitle(int title) {
  gSelectedTitle = title;
  MsgManager::Instance().SendMsg(MsgID::GUILD_APPOINT_ITEM_RES, nullptr, kSelectionDelay);
}

GuildAppointItem::~GuildAppointItem() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildAppointItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_labelName);
  v.Visit(m_selectIcon);
}

void GuildAppointItem::Start() {
  uikit::OnClick(gameObject(), this, [](GuildAppointItem* self, engine::GameObject*) { self->OnClickItem(); });
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_APPOINT_ITEM_RES, this);
}

// Fills in a fresh row with its mark off; the message sent by set_SelectedTitle marks the right
// one afterwards.
void GuildAppointItem::SetDate(int title) {
  if (m_selectIcon) m_selectIcon->SetActive(false);
  mTitleId = title;
  if (m_labelName) m_labelName->set_text(TitleText(title));
}

void GuildAppointItem::set_Selected(bool selected) {
  mSelected = selected;
  if (m_selectIcon) m_selectIcon->SetActive(selected);
}

// A tap toggles: on an unmarked title 3 it selects 3, on a marked one it goes back to 0. The mark
// of the row chosen before is cleared by the message. The callback must come last because it reads
// the shared selection to update the popup's text.
void GuildAppointItem::OnClickItem() {
  set_Selected(!mSelected);
  set_SelectedTitle(mSelected ? mTitleId : 0);
  if (clickCallback) clickCallback();
}

void GuildAppointItem::HandleMessage(int msgID, const BundlePtr&) {
  // Each row compares its own title with the shared one, so marking the new row and clearing the
  // old one need no link between rows.
  if (msgID == MsgID::GUILD_APPOINT_ITEM_RES) set_Selected(mTitleId == gSelectedTitle);
}

// Copies the three values out of the member, so the popup doesn't need it to stay alive.
// initialize reads them back with the same keys and types and needs all three.
BundlePtr GuildAppointPopup::TitleBundle(const module_guild::PBGuildMember& member) {
  auto b = std::make_shared<Bundle>();
  b->setValue("guild_title", member.guild_title());
  b->setValue("roleid", member.role_display().role_id());
  b->setValue("rolename", member.role_display().role_name());
  return b;
}

void GuildAppointPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_itemProto);
  v.Visit(m_btnConfirm);
  v.Visit(m_btnCancel);
  v.Visit(m_tip);
  v.Visit(m_guildTitle);
  for (auto& i : mItems) v.Visit(i);
}

void GuildAppointPopup::Start() {
  if (m_itemProto) m_itemProto->gameObject()->SetActive(false);
  uikit::OnClick(m_btnConfirm, this, &GuildAppointPopup::OnClickConfirm);
  uikit::OnClick(m_btnCancel, this, &GuildAppointPopup::Close);
  // The frame is made in code under the child named "Center"; if that child or the frame is
  // missing, the popup goes without it.
  if (engine::Transform* center = transform()->Find("Center"))
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      frame->ResizeHeight(kFrameHeight);
      frame->OnButtonCloseClick(
          engine::Bind(this, [](GuildAppointPopup* self, engine::GameObject*) { self->Close(); }));
      frame->SetTitleKey("Guild_Member_Appoint");
      // Tapping the mask doesn't close this popup; the frame's close button, cancel, confirm and
      // the back key do.
      frame->set_IsUseMaskClosePopup(false);
    }
  PanelBase::Start();
}

void GuildAppointPopup::initialize(const BundlePtr& bundle) {
  // If any key is missing the popup stays without rows, and no selection is set.
  if (!bundle || !bundle->contains("guild_title") || !bundle->contains("roleid") || !bundle->contains("rolename")) return;
  mguildTitle = bundle->getValue<int32_t>("guild_title");
  mroleId = bundle->getValue<int32_t>("roleid");
  mroleName = bundle->getValue<std::string>("rolename");
  if (m_itemProto) {
    m_itemProto->gameObject()->SetActive(true);
    const engine::Vector3 origin = m_itemProto->transform()->localPosition();
    for (int t = kFirstTitle; t <= kLastTitle; ++t) {
      const int i = t - kFirstTitle;
      engine::GameObject* go = engine::Instantiate(m_itemProto->gameObject(), m_itemProto->transform()->parent());
      auto* item = go ? go->GetComponent<GuildAppointItem>() : nullptr;
      if (!item) break;
      go->set_name("GuildAppointItem_" + std::to_string(t));
      go->transform()->set_localScale(engine::Vector3::one());
      // Two columns, filled row by row from the template's own position. The third title has i = 2
      // and sits at x + 0, y - 76; the fourth has i = 3 and sits at x + 242, y - 76.
      go->transform()->set_localPosition(
          {origin.x + 242.0f * static_cast<float>(i % 2), origin.y - 76.0f * static_cast<float>(i / 2), origin.z});
      item->SetDate(t);
      item->clickCallback = engine::Bind(this, &GuildAppointPopup::RefreshSelectTitle);
      mItems.emplace_back(item);
    }
    m_itemProto->gameObject()->SetActive(false);
  }
  // Starts from the title the member has now, replacing whatever an earlier use of the popup left
  // selected. It comes after the rows are made, so there are rows to mark.
  GuildAppointItem::set_SelectedTitle(mguildTitle);
  const auto& base = PlayerData::Instance().guildBase;
  if (m_tip)
    m_tip->set_text(LanguageUtil::Get("Guild_SetTitle_Tip",
                                      std::vector<std::string>{TitleText(base ? base->guild_title() : 0), mroleName}));
  RefreshSelectTitle();
}

// Reads the shared selection directly, so the text is right at once, without waiting for the
// delayed message.
void GuildAppointPopup::RefreshSelectTitle() {
  if (m_guildTitle)
    m_guildTitle->set_text(
        LanguageUtil::Get("Guild_Title", std::vector<std::string>{TitleText(GuildAppointItem::SelectedTitle())}));
}

void GuildAppointPopup::OnClickConfirm() {
  // Confirming the title the member already has sends nothing and leaves the popup open for
  // another choice.
  if (GuildAppointItem::SelectedTitle() == mguildTitle) {
    ToastKey("Guild_Apply_Limit_Toast3");
    return;
  }
  // Here the popup closes straight after sending, without waiting for a reply. Selection 0 is sent
  // like any other title when the member had one before.
  if (NetGameRequest* r = Requests()) r->GuildMemberSetTitle(GuildAppointItem::SelectedTitle(), mroleId);
  Close();
}

void GuildAppointPopup::Close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool GuildAppointPopup::onBackKey() {
  Close();
  return true;
}
