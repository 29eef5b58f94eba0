/*
 * Shows the guild's members as rows and offers the buttons that the player's rank allows.
 * SetGuildDetailsInfo keeps the detail message and passes its list on; the list sets the number of
 * rows, fills them and yields the player's own record, which then decides the buttons. Click
 * handlers read the kept message to open popups, or send requests when the network is there.
 * Quitting passes through an alert first. The info popup shows a single member, handed over in its
 * bundle, with the same row type.
 */
#include "guild/hall/guild_member_page.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/alert_data.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guild/guild_constant.h"
#include "guild/guild_shapes.h"
#include "guild/guild_widgets.h"
#include "guild/hall/guild_panel.h"
#include "guild/manage/guild_manage_popups.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "ui/overlay/toasts.h"

namespace {

using namespace guild_shapes;

}  // namespace

void GuildMemberItem::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&m_name, &m_level, &m_guildName, &m_ID, &m_power}) v.Visit(*r);
  v.Visit(m_faceTex);
}

void GuildMemberItem::SetGuildMember(const module_guild::PBGuildMember* member) {
  if (!member) return;
  const auto& role = member->role_display();
  if (m_name) m_name->set_text(role.role_name());
  if (m_level) m_level->set_text(std::to_string(role.role_lvl()));
  if (m_faceTex) m_faceTex->SetFaceId(role.face_id());
  if (m_ID) m_ID->set_text(std::to_string(role.face_id()));
  if (m_power) m_power->set_text(LanguageUtil::Get("Guild_Member_Power", {role.power()}));
}

void GuildMemberPage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_guildMemberItem);
  v.Visit(m_itemRoot);
  for (auto* r : {&m_btnsGo, &m_btnManage, &m_btnApply, &m_btnSetting, &m_btnQuit}) v.Visit(*r);
  v.Visit(m_setDrag);
  for (auto& i : mItemList) v.Visit(i);
}

void GuildMemberPage::Start() {
  // Only quit is bound here, since it is offered whatever the rank; the other buttons are bound in
  // RefreshButtons once the rank is known.
  uikit::OnClick(m_btnQuit, this, [](GuildMemberPage* self, engine::GameObject*) { self->OnClickQuit(); });
}

void GuildMemberPage::OnEnable() {
  if (m_btnsGo) m_btnsGo->SetActive(true);
  if (m_setDrag) m_setDrag->RefreshDragableState();
}

void GuildMemberPage::OnDisable() {
  if (m_btnsGo) m_btnsGo->SetActive(false);
}

void GuildMemberPage::SetGuildDetailsInfo(const module_guild::PBGuildDetailInfo* detail) {
  // Only the pointer is kept, so the message must stay alive while the page can be clicked: the
  // manage and settings handlers read it later. Null makes both handlers log and return, and
  // leaves the rows as they are.
  mDetailInfo = detail;
  if (detail) SetGuildMemberList(&detail->member_list());
}

void GuildMemberPage::SetGuildMemberList(const module_guild::PBGuildMemberList* list) {
  if (!list || list->memeber_list_size() == 0) return;
  AdjustGuildMemberItems(list->memeber_list_size());
  for (int i = 0; i < list->memeber_list_size(); ++i) {
    const auto& m = list->memeber_list(i);
    // The player's own record is copied out, so RefreshButtons and OnClickQuit can use it without
    // the list.
    if (!mMember && m.role_display().role_id() == PlayerData::Instance().roleId) mMember = m;
    // AdjustGuildMemberItems may stop short when the template or its component is missing, so the
    // index is checked against the rows that exist.
    if (i < static_cast<int>(mItemList.size()) && mItemList[i]) mItemList[i]->SetGuildMember(&m);
  }
  // Comes after the loop because the rank is read from mMember, which the loop sets. The drag is
  // measured last, over the rows now in place.
  RefreshButtons();
  if (m_setDrag) m_setDrag->RefreshDragableState();
}

void GuildMemberPage::AdjustGuildMemberItems(int n) {
  if (!m_guildMemberItem) return;
  // The template is on only while rows are copied from it, so that the copies start active; the
  // last line hides it again, even after a break.
  m_guildMemberItem->gameObject()->SetActive(true);
  while (static_cast<int>(mItemList.size()) < n) {
    const int i = static_cast<int>(mItemList.size());
    engine::GameObject* go = engine::Instantiate(m_guildMemberItem->gameObject(), m_itemRoot.get());
    auto* row = go ? go->GetComponent<GuildMemberItem>() : nullptr;
    if (!row) break;
    go->set_name("GuildMemberItem_" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    // The position depends on the index alone: growing from 3 rows to 5 puts the new ones at y
    // -240 and -320, and the earlier rows need no move.
    go->transform()->set_localPosition({0, kRowStep * static_cast<float>(i), 0});
    mItemList.emplace_back(row);
  }
  // Surplus rows are taken from the end, which leaves no gap in the column.
  while (static_cast<int>(mItemList.size()) > n) {
    if (mItemList.back()) engine::Object::Destroy(mItemList.back()->gameObject());
    mItemList.pop_back();
  }
  m_guildMemberItem->gameObject()->SetActive(false);
}

void GuildMemberPage::RefreshButtons() {
  const bool manager = GuildPanel::IsGuildManager(mMember ? &*mMember : nullptr);
  // Handlers are assigned rather than added, so repeated refreshes never stack clicks. For anyone
  // who is not a manager the button is hidden and its handler cleared.
  auto bind = [&](const engine::Ref<engine::GameObject>& go, void (GuildMemberPage::*fn)()) {
    if (!go) return;
    go->SetActive(manager);
    auto* listener = uikit::UIEventListener::Get(go.get());
    if (manager)
      listener->onClick = engine::Bind(this, fn);
    else
      listener->onClick = nullptr;
  };
  bind(m_btnManage, &GuildMemberPage::OnClickManage);
  bind(m_btnApply, &GuildMemberPage::OnClickApply);
  bind(m_btnSetting, &GuildMemberPage::OnClickSetting);
  if (!m_btnQuit) return;
  if (manager && m_btnManage) {
    // Quit mirrors the manage button to the positive side: manage at x -150 puts quit at x 150 on
    // the same height. When manage is not offered, quit takes the centre.
    engine::Vector3 pos = m_btnManage->transform()->localPosition();
    pos.x = std::fabs(pos.x);
    m_btnQuit->transform()->set_localPosition(pos);
  } else {
    m_btnQuit->transform()->set_localPosition({0, 0, 0});
  }
}

void GuildMemberPage::OnClickManage() {
  if (!mDetailInfo || !mDetailInfo->has_member_list()) {
    engine::Debug::LogError("GuildMemberPage : guild member list is null. This should never happen.");
    return;
  }
  // A list of one member gets a short toast instead of the popup.
  if (mDetailInfo->member_list().memeber_list_size() < 2) {
    ToastKey("Guild_Member_Manage");
    return;
  }
  // The popup needs the brief too (its count label and limit), so both go with the list.
  PanelManager::Instance().ShowPopup(
      GuildMemberManagePopup::kPath,
      GuildMemberManagePopup::MembersBundle(std::make_shared<module_guild::PBGuildMemberList>(mDetailInfo->member_list()),
                                            std::make_shared<module_guild::PBGuildBriefInfo>(mDetailInfo->brief_info())));
}

void GuildMemberPage::OnClickApply() {
  if (NetGameRequest* r = Requests()) r->GetGuildApplicationReq();
}

void GuildMemberPage::OnClickSetting() {
  if (!mDetailInfo || !mDetailInfo->has_brief_info()) {
    engine::Debug::LogError("GuildMemberPage : guild brief info is null. This should never happen.");
    return;
  }
  // The popup receives its own shared copy of the brief, so it does not rely on the page's pointer
  // once open.
  PanelManager::Instance().ShowPopup(
      GuildApplyLimitPopup::kPath,
      GuildApplyLimitPopup::BriefBundle(std::make_shared<module_guild::PBGuildBriefInfo>(mDetailInfo->brief_info())));
}

void GuildMemberPage::OnClickQuit() {
  if (!PlayerData::Instance().InGuild()) {
    engine::Debug::LogError("GuildMemberPage : Only guild exist can quit. This should never happen.");
    return;
  }
  const bool manager = GuildPanel::IsGuildManager(mMember ? &*mMember : nullptr);
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get(manager ? "Guild_Quit" : "Guild_Quit_Common"), true);
  // The request is sent only from this OK handler, which ignores the bool it is given; until then
  // nothing has changed.
  alert->setOKHandler<bool>(engine::Bind(this, [](GuildMemberPage* self, bool) { self->ConfirmQuitGuild(); }), true);
  PanelManager::Instance().ShowAlert(alert);
}

void GuildMemberPage::ConfirmQuitGuild() {
  // Quitting uses the member management request, aimed at the player's own role id. Without the
  // network the confirmation does nothing.
  if (NetGameRequest* r = Requests())
    r->GuildMemberManagerReq(GuildConstant::E_GUILD_MEMBER_QUIT, PlayerData::Instance().roleId);
}

void GuildMemberInfoPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_guildMemberItem);
  for (auto* r : {&m_btnQuit, &m_btnZhenrong, &m_btnTalk, &m_btnDelete, &m_btnLahei}) v.Visit(*r);
}

void GuildMemberInfoPopup::Start() {
  // Here the quit button closes the popup through the same path as the back key; it does not leave
  // the guild.
  uikit::OnClick(m_btnQuit, this, [](GuildMemberInfoPopup* self, engine::GameObject*) { self->onBackKey(); });
  PanelBase::Start();
}

void GuildMemberInfoPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("member"))
    mMember = bundle->getValue<module_guild::PBGuildMember>("member");
  else
    engine::Debug::LogError("GuildMemberPage : bundle must contain memberList.");
  if (!m_guildMemberItem) return;
  // The row stays hidden while no member is held, so the prefab's placeholder content is not shown
  // as if it were a real member.
  m_guildMemberItem->gameObject()->SetActive(mMember.has_value());
  if (mMember) m_guildMemberItem->SetGuildMember(&*mMember);
}

bool GuildMemberInfoPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
