/*
 * Turns a guild detail into the overview display and passes the player's taps on to popups or
 * server requests. SetGuildDetailInfo stores the host's pointer, then fills the summary, the
 * manager heads and the notice; the two Refresh methods redraw from that same pointer, so edits
 * the host makes in place show on the next call. SetGuildManagers clones the heads once and
 * refills them from later lists. It also finds the player's own entry, which decides whether the
 * modify button shows and whether a tap on a head does anything.
 */
#include "guild/hall/guild_overview_page.h"

#include <memory>

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guild/guild_constant.h"
#include "guild/guild_shapes.h"
#include "guild/guild_widgets.h"
#include "guild/hall/guild_panel.h"
#include "guild/manage/guild_manage_popups.h"
#include "guild/manage/guild_notice_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

using namespace guild_shapes;

}  // namespace

void GuildManagerHead::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_labelPosition);
  v.Visit(m_labelName);
  v.Visit(m_faceTex);
}

void GuildManagerHead::Start() {
  uikit::OnClick(gameObject(), this, [](GuildManagerHead* self, engine::GameObject*) { self->OnClickItem(); });
}

void GuildManagerHead::OnClickItem() {
  // The index stays negative until InitBaseInfo runs, so taps on a head that was never set up do
  // nothing.
  if (mIndex >= 0 && mCallback) mCallback(this);
}

void GuildManagerHead::InitBaseInfo(int index, ClickManagerHeadDelegate callback) {
  mIndex = index;
  mCallback = std::move(callback);
  if (m_labelPosition) m_labelPosition->set_text("");
  if (m_labelName) m_labelName->set_text("");
}

// Null empties the head, which is how the page clears heads before refilling them. A member is
// copied, so the head does not depend on the list it came from.
void GuildManagerHead::SetGuildMember(const module_guild::PBGuildMember* member) {
  if (member) {
    mMember = *member;
    if (m_labelPosition) m_labelPosition->set_text(GuildConstant::GetGuildPosition(member->guild_position()));
    if (m_labelName) m_labelName->set_text(member->role_display().role_name());
    if (m_faceTex) m_faceTex->SetFaceId(member->role_display().face_id());
  } else {
    mMember.reset();
    if (m_labelPosition) m_labelPosition->set_text("");
    if (m_labelName) m_labelName->set_text("");
    if (m_faceTex) m_faceTex->ClearTex();
  }
}

int GuildManagerHead::Index() const {
  if (mIndex < 0) engine::Debug::LogError("GuildManagerHead : index error.");
  return mIndex;
}

bool GuildManagerHead::IsLeader() const {
  // Slot and position must both match, and an empty head gives false. Index() logs an error if
  // InitBaseInfo never ran.
  return Index() == GuildConstant::GUILD_MANAGER_IDX_LEADER && mMember &&
         mMember->guild_position() == GuildConstant::E_GUILD_MEMBER_LEADER;
}

void GuildOverviewPage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_guildMemberItem);
  v.Visit(m_guildBriefInfo);
  v.Visit(m_itemRoot);
  v.Visit(m_labelNotice);
  for (auto* r : {&m_btnModify, &m_btnStudy, &m_btnBuild, &m_btnRecord}) v.Visit(*r);
  for (auto& h : mHeads) v.Visit(h);
}

void GuildOverviewPage::Start() {
  uikit::OnClick(m_btnStudy, this, &GuildOverviewPage::OnClickStudy);
  uikit::OnClick(m_btnBuild, this, &GuildOverviewPage::OnClickBuild);
  uikit::OnClick(m_btnModify, this, &GuildOverviewPage::OnClickModify);
  uikit::OnClick(m_btnRecord, this, &GuildOverviewPage::OnClickRecord);
}

void GuildOverviewPage::SetGuildDetailInfo(const module_guild::PBGuildDetailInfo* detail) {
  if (!detail) return;
  mDetailInfo = detail;
  RefreshGuildBriefInfo();
  SetGuildManagers(&detail->member_list());
  RefreshNotice();
}

void GuildOverviewPage::RefreshNotice() {
  if (m_labelNotice && mDetailInfo) m_labelNotice->set_text(mDetailInfo->brief_info().guild_brief());
}

void GuildOverviewPage::RefreshGuildBriefInfo() {
  if (m_guildBriefInfo && mDetailInfo) m_guildBriefInfo->SetGuildBriefInfo(&mDetailInfo->brief_info());
}

void GuildOverviewPage::SetGuildManagers(const module_guild::PBGuildMemberList* list) {
  if (!list || list->memeber_list_size() == 0 || !m_guildMemberItem) return;
  if (!mHeadsMade) {
    mHeadsMade = true;
    // The template is switched on while cloning so the clones start active; the end of the method
    // hides it again.
    m_guildMemberItem->gameObject()->SetActive(true);
    for (int j = 0; j < MAX_MANAGER_COUNT; ++j) {
      engine::GameObject* go = engine::Instantiate(m_guildMemberItem->gameObject(), m_itemRoot.get());
      auto* head = go ? go->GetComponent<GuildManagerHead>() : nullptr;
      if (!head) break;
      go->transform()->set_localScale(engine::Vector3::one());
      // The five heads are centred on x = 0, 118 units apart: j = 0 gives -236, j = 2 gives 0 and
      // j = 4 gives 236.
      go->transform()->set_localPosition({118.0f * static_cast<float>(j - 2), 0, 0});
      head->InitBaseInfo(
          j, engine::Bind(this, [](GuildOverviewPage* self, GuildManagerHead* h) { self->ClickManagerHead(h); }));
      mHeads[j] = head;
    }
  }
  // Heads are emptied first so that a former manager does not linger in a slot the new list leaves
  // unfilled.
  for (auto& h : mHeads)
    if (h) h->SetGuildMember(nullptr);
  // Slot 0 is kept for the leader wherever the leader stands in the list; elders take slots 1 to 4
  // in list order, and further elders are not shown. Elders A and B followed by leader C give
  // heads C, A, B.
  int slot = 1;
  for (const auto& m : list->memeber_list()) {
    if (!mMember && m.role_display().role_id() == PlayerData::Instance().roleId) mMember = m;
    if (!GuildPanel::IsGuildManager(&m)) continue;
    if (m.guild_position() == GuildConstant::E_GUILD_MEMBER_LEADER) {
      if (mHeads[0]) mHeads[0]->SetGuildMember(&m);
    } else if (slot <= 4) {
      if (mHeads[slot]) mHeads[slot]->SetGuildMember(&m);
      ++slot;
    }
  }
  m_guildMemberItem->gameObject()->SetActive(false);
  // IsGuildManager answers false for null, so the button is hidden while the player's own entry
  // has not been found.
  if (m_btnModify) m_btnModify->SetActive(GuildPanel::IsGuildManager(mMember ? &*mMember : nullptr));
}

void GuildOverviewPage::ClickManagerHead(GuildManagerHead* head) {
  if (!mMember) {
    engine::Debug::LogError("GuildOverview : mMember is null.");
    return;
  }
  if (!head || mMember->guild_position() != GuildConstant::E_GUILD_MEMBER_LEADER) return;
  // The title popup titles one member, the one in the head; as in the member list, the leader
  // titles others only, and an empty head holds nobody.
  const module_guild::PBGuildMember* member = head->GuildMember();
  if (!member || member->role_display().role_id() == mMember->role_display().role_id()) return;
  PanelManager::Instance().ShowPopup(GuildAppointPopup::kPath, GuildAppointPopup::TitleBundle(*member));
}

void GuildOverviewPage::OnClickStudy() {
  if (NetGameRequest* r = Requests()) r->EnterGuildStudyReq();
}
void GuildOverviewPage::OnClickBuild() {
  if (NetGameRequest* r = Requests()) r->EnterGuildBuildReq();
}
void GuildOverviewPage::OnClickModify() {
  if (!mDetailInfo) return;
  // The popup receives its own copy of the brief, so its lifetime is not tied to the detail this
  // page merely points to.
  PanelManager::Instance().ShowPopup(
      GuildModifyNoticePopup::kPath,
      GuildModifyNoticePopup::BriefBundle(std::make_shared<module_guild::PBGuildBriefInfo>(mDetailInfo->brief_info())));
}
void GuildOverviewPage::OnClickRecord() {
  if (!PlayerData::Instance().InGuild()) return;
  if (NetGameRequest* r = Requests()) r->GetGuildLogReq();
}
