/*
 * Applies server replies to one shared guild detail and redraws what shows it. initialize takes
 * the enter reply, sorts its members and hands the detail to both pages; after that HandleMessage
 * routes replies to code that edits the detail in place. Edits to the member list end in
 * RefreshMembers, which sorts again and republishes the list, while edits to the summary end in
 * RefreshData. mDetailInfo points inside mRes, so the reply has to stay owned for as long as the
 * pointer, the pages or the popups use it. Start registers the message handlers and the destructor
 * removes them.
 */
#include "guild/hall/guild_panel.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/callbacks.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "guild/guild_constant.h"
#include "guild/guild_shapes.h"
#include "guild/guild_widgets.h"
#include "guild/hall/guild_member_page.h"
#include "guild/hall/guild_overview_page.h"
#include "guild/manage/guild_manage_popups.h"
#include "guild/manage/guild_notice_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "world/scene_manager.h"
#include "ui/overlay/toasts.h"

namespace {

using namespace guild_shapes;

// Start subscribes to each id listed here. A new id also needs a case in HandleMessage, since
// without one it falls to default and is ignored.
constexpr int kEvents[] = {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::GUILD_BOSS_AWARD_DOT,     MsgID::GUILD_BUILD_RES,
                           MsgID::GUILD_MEMBER_MANAGE_RES, MsgID::GUILD_MODIFY_BRIEF_RES, MsgID::GUILD_APPLICANT_MANAGE_RES,
                           MsgID::GUILD_APPOINT_RES,     MsgID::GUILD_KICKED};

// Three-way result by comparison and not by subtraction, which could overflow: (3, 7) gives -1,
// (7, 3) gives 1 and equal values give 0.
int Compare(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Returns a pointer into the list itself, so writing through it edits the shared detail. Null
// means no detail, no list or no such role.
module_guild::PBGuildMember* FindMember(module_guild::PBGuildDetailInfo* detail, int roleId) {
  if (!detail || !detail->has_member_list()) return nullptr;
  for (auto& m : *detail->mutable_member_list()->mutable_memeber_list())
    if (m.role_display().role_id() == roleId) return &m;
  return nullptr;
}

}  // namespace

// Only the wired-up references are copied. The reply, the detail pointer, the money bar and the
// icon row start empty in the copy, which fills them in its own Start and initialize.
GuildPanel::GuildPanel(const GuildPanel& o)
    : PanelBase(o), IMsgHandler(o),
      m_btnShop(o.m_btnShop),
      m_btnMember(o.m_btnMember),
      m_btnDynamic(o.m_btnDynamic),
      m_btnRank(o.m_btnRank),
      m_btnBack(o.m_btnBack),
      m_btnBuild(o.m_btnBuild),
      m_btnYanwu(o.m_btnYanwu),
      m_btnZhangyi(o.m_btnZhangyi),
      m_btnModifyNotice(o.m_btnModifyNotice),
      m_moneybarRoot(o.m_moneybarRoot),
      m_briefInfo(o.m_briefInfo),
      m_notice(o.m_notice),
      m_tabOverview(o.m_tabOverview),
      m_tabMembers(o.m_tabMembers),
      m_overviewPage(o.m_overviewPage),
      m_memberPage(o.m_memberPage) {}

GuildPanel::~GuildPanel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_btnShop, &m_btnMember, &m_btnDynamic, &m_btnRank, &m_btnBack, &m_btnBuild, &m_btnYanwu,
                  &m_btnZhangyi, &m_btnModifyNotice, &m_tabOverview, &m_tabMembers})
    v.Visit(*r);
  v.Visit(m_moneybarRoot);
  v.Visit(m_briefInfo);
  v.Visit(m_notice);
  v.Visit(m_overviewPage);
  v.Visit(m_memberPage);
  v.Visit(mMoneyBar);
  for (auto& icon : mIcons) v.Visit(icon);
}

void GuildPanel::OnEnable() {
  increaseInitCount();
  SceneManager::ChangeScene(SceneManager::SCENE_CLEAR, engine::Bind(this, &GuildPanel::decreaseInitCount));
}

void GuildPanel::Start() {
  uikit::OnClick(m_btnShop, this, &GuildPanel::OnClickShop);
  uikit::OnClick(m_btnMember, this, &GuildPanel::OnClickMember);
  uikit::OnClick(m_btnDynamic, this, &GuildPanel::OnClickDynamic);
  uikit::OnClick(m_btnRank, this, &GuildPanel::OnClickRank);
  uikit::OnClick(m_btnBuild, this, &GuildPanel::OnClickBuild);
  uikit::OnClick(m_btnYanwu, this, &GuildPanel::OnClickYanwu);
  uikit::OnClick(m_btnZhangyi, this, &GuildPanel::OnClickZhangyi);
  uikit::OnClick(m_btnModifyNotice, this, &GuildPanel::OnClickModifyNotice);
  uikit::OnClick(m_btnBack, this, [](GuildPanel* self, engine::GameObject*) { self->onBackKey(); });
  uikit::OnClick(m_tabOverview, this, [](GuildPanel* self, engine::GameObject*) { self->ShowPage(false); });
  uikit::OnClick(m_tabMembers, this, [](GuildPanel* self, engine::GameObject*) { self->ShowPage(true); });
  // This is the left-to-right order of the row. The rank button joins only when its feature is
  // open, so a closed one leaves no gap.
  mIcons = {m_btnShop, m_btnMember, m_btnDynamic};
  const bool rankOpen = GameStatus::RankListOpen();
  if (m_btnRank) {
    m_btnRank->SetActive(rankOpen);
    if (rankOpen) mIcons.push_back(m_btnRank);
  }
  updateIconsPos();
  PanelBase::Start();
  for (int id : kEvents) MsgManager::Instance().AddMsgHandler(id, this);
  RedDotManager::calcGuildBossAwardDotStatus();
}

void GuildPanel::updateIconsPos() {
  if (mIcons.empty() || !mIcons.front()) return;
  auto* box = mIcons.front()->GetComponent<engine::BoxCollider>();
  // The first icon's collider width is the spacing; without a collider the step is 0 and the icons
  // share one x.
  const float step = box ? box->size.x : 0.0f;
  const float count = static_cast<float>(mIcons.size());
  for (size_t i = 0; i < mIcons.size(); ++i) {
    engine::GameObject* icon = mIcons[i].get();
    if (!icon || !icon->activeInHierarchy()) continue;
    engine::Vector3 pos = icon->transform()->localPosition();
    // Centres the row on x = 0. With a step of 100, three icons land at -100, 0 and 100, and four
    // at -150, -50, 50 and 150. A hidden icon is skipped but still counts as a place.
    icon->transform()->set_localPosition({step * (static_cast<float>(i) - (count - 1) / 2.0f), pos.y, 0});
  }
}

void GuildPanel::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  mRes = Res<module_guild::PBMsgEnterGuildRes>(bundle);
  if (m_moneybarRoot && !mMoneyBar) {
    mMoneyBar = NewMoneyBar::Create(m_moneybarRoot.get());
    if (mMoneyBar) {
      mMoneyBar->SetMoneyCells(MCType::guild_contribution, MCType::silver, MCType::gold);
      mMoneyBar->ShowBar();
    }
  }
  if (!mRes || !mRes->has_guild_detail_info()) {
    ShowPages();
    return;
  }
  mDetailInfo = mRes->mutable_guild_detail_info();
  // The pages show the members in the order the member popup uses.
  SortMembers(*mDetailInfo->mutable_member_list()->mutable_memeber_list());
  // The position is taken from the player's own entry and later picks the text shown in Kicked.
  for (const auto& m : mDetailInfo->member_list().memeber_list())
    if (m.role_display().role_id() == PlayerData::Instance().roleId) mPlayerPos = m.guild_position();
  RefreshData();
  if (m_overviewPage) m_overviewPage->SetGuildDetailInfo(mDetailInfo);
  if (m_memberPage) m_memberPage->SetGuildDetailsInfo(mDetailInfo);
  ShowPages();
}

// Keeps the member page open if it is already active; otherwise, or with no member page, the
// overview is shown.
void GuildPanel::ShowPages() { ShowPage(m_memberPage && m_memberPage->gameObject()->activeSelf()); }

void GuildPanel::ShowPage(bool members) {
  if (m_overviewPage) m_overviewPage->gameObject()->SetActive(!members);
  if (m_memberPage) m_memberPage->gameObject()->SetActive(members);
}

std::shared_ptr<module_guild::PBGuildMemberList> GuildPanel::sharedMemberList() const {
  if (!mDetailInfo || !mDetailInfo->has_member_list()) return nullptr;
  // This is the aliasing constructor of shared_ptr: the pointer is to the inner list, the
  // ownership is that of the whole reply. Holders therefore see later edits without being given a
  // new copy.
  return {mRes, mDetailInfo->mutable_member_list()};
}

std::shared_ptr<module_guild::PBGuildBriefInfo> GuildPanel::sharedBrief() const {
  if (!mDetailInfo || !mDetailInfo->has_brief_info()) return nullptr;
  return {mRes, mDetailInfo->mutable_brief_info()};
}

void GuildPanel::RefreshData() {
  if (mDetailInfo) {
    if (m_briefInfo) m_briefInfo->SetGuildBriefInfo(&mDetailInfo->brief_info());
    if (m_notice) m_notice->set_text(mDetailInfo->brief_info().guild_brief());
    if (m_overviewPage) m_overviewPage->RefreshGuildBriefInfo();
    if (m_overviewPage) m_overviewPage->RefreshNotice();
  }
  if (mMoneyBar) mMoneyBar->UpdateMoney();
}

int GuildPanel::SortByPosition(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b) {
  return Compare(a.guild_position(), b.guild_position());
}
// The arguments are swapped, here and in SortByLevel, so the larger value comes first; position
// and name sort ascending.
int GuildPanel::SortByContribution(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b) {
  return Compare(b.contribution(), a.contribution());
}
int GuildPanel::SortByLevel(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b) {
  return Compare(b.role_display().role_lvl(), a.role_display().role_lvl());
}
int GuildPanel::SortByName(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b) {
  const int c = a.role_display().role_name().compare(b.role_display().role_name());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void GuildPanel::SortMembers(google::protobuf::RepeatedPtrField<module_guild::PBGuildMember>& members) {
  // The pointer iterators reorder the entries' pointers and do not copy whole messages.
  std::stable_sort(members.pointer_begin(), members.pointer_end(),
                   [](const module_guild::PBGuildMember* a, const module_guild::PBGuildMember* b) {
                     // The first comparison that differs decides. Two members of equal position
                     // with contributions 500 and 300 are settled there, 500 first, without
                     // looking at level or name. Full ties keep their old order, as the sort is
                     // stable.
                     for (auto cmp : {SortByPosition, SortByContribution, SortByLevel, SortByName})
                       if (int c = cmp(*a, *b)) return c < 0;
                     return false;
                   });
}

// Call this after an edit to the member list: position and contribution are sort keys, so the
// order may have changed.
void GuildPanel::RefreshMembers() {
  if (!mDetailInfo) return;
  SortMembers(*mDetailInfo->mutable_member_list()->mutable_memeber_list());
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("memberList", sharedMemberList());
  // Listeners such as popups get the shared list by message; the two pages are called directly.
  MsgManager::Instance().SendMsg(MsgID::GUILD_MEMEBER_MANAGER_POPUP_RF, bundle);
  if (m_overviewPage) m_overviewPage->SetGuildManagers(&mDetailInfo->member_list());
  if (m_memberPage) m_memberPage->SetGuildMemberList(&mDetailInfo->member_list());
}

void GuildPanel::GuildMemberContributonRefresh(const module_guild::PBMsgGuildBuildRes& buildRes) {
  if (!mDetailInfo) return;
  if (module_guild::PBGuildMember* self = FindMember(mDetailInfo, PlayerData::Instance().roleId)) {
    // The toast shows the gain, so it must run before the new total is stored: 120 held and 150 in
    // the reply gives 30.
    ToastText(LanguageUtil::Get("Guild_Build_Get_Contribution", {buildRes.role_cur_contribution() - self->contribution()}), GuildPanel::kToastSeconds);
    self->set_contribution(buildRes.role_cur_contribution());
    RefreshMembers();
  }
  // The reply's values replace the old ones and are not added to them. This happens even if the
  // player is not in the list.
  mDetailInfo->mutable_brief_info()->set_cur_guild_exp(buildRes.cur_guild_exp());
  mDetailInfo->mutable_brief_info()->set_guild_level(buildRes.guild_cur_level());
  RefreshData();
}

void GuildPanel::GuildSetSelfContribution(int contribution) {
  module_guild::PBGuildMember* self = FindMember(mDetailInfo, PlayerData::Instance().roleId);
  if (!self) return;
  self->set_contribution(contribution);
  RefreshMembers();
}

void GuildPanel::AddGuildMember(const module_guild::PBMsgHandleGuildApplicationRes& res) {
  // Only an accepted application brings a new member; other handle types change nothing here.
  if (!mDetailInfo || res.handle_type() != GuildConstant::GUILD_JOIN_ACCEPT) return;
  *mDetailInfo->mutable_member_list()->add_memeber_list() = res.member_info();
  RefreshMembers();
}

void GuildPanel::KickGuildMember(const module_guild::PBMsgGuildMemberManageRes& res) {
  if (!mDetailInfo || !mDetailInfo->has_member_list()) return;
  std::unordered_set<int> kicked;
  for (const auto& p : res.role_position().position_list()) kicked.insert(p.role_id());
  auto* list = mDetailInfo->mutable_member_list()->mutable_memeber_list();
  // The index moves on only when an entry stays, because a deletion shifts the rest down. With
  // roles 7, 8, 9 and 8 kicked, 9 slides to index 1 and is checked next.
  for (int i = 0; i < list->size();) {
    if (kicked.count(list->Get(i).role_display().role_id()))
      list->DeleteSubrange(i, 1);
    else
      ++i;
  }
  RefreshMembers();
}

void GuildPanel::ModifyMemberListByAppoint(const module_guild::PBMsgAppointGuildPositionRes& res) {
  if (!mDetailInfo || !mDetailInfo->has_member_list()) return;
  // The map holds pointers into the list, which stay valid because nothing is added or removed
  // before their last use. If a role id occurs twice, the first entry is kept and the repeat is
  // logged.
  std::unordered_map<int, module_guild::PBGuildMember*> byRole;
  for (auto& m : *mDetailInfo->mutable_member_list()->mutable_memeber_list()) {
    if (!byRole.emplace(m.role_display().role_id(), &m).second)
      engine::Debug::LogError("dict.ContainsKey(member.role_id)");
  }
  for (const auto& p : res.member_list().position_list()) {
    auto it = byRole.find(p.role_id());
    if (it == byRole.end()) {
      engine::Debug::LogError("dict.TryGetValue(mberPosition.role_id, out member) == false");
      continue;
    }
    it->second->set_guild_position(p.guild_position());
  }
  RefreshMembers();
}

void GuildPanel::LeaveToMainMenu() {
  auto bundle = std::make_shared<Bundle>();
  // The callback captures nothing, so it does not depend on this panel still existing when it
  // runs.
  bundle->setValue("callback", FCallBack([] { PanelManager::Instance().ShowPopup(kSeekPath, nullptr); }));
  PanelManager::Instance().ChangePanel(kMainMenu, bundle);
}

void GuildPanel::Kicked() {
  PanelManager::Instance().CloseAllPopups();
  LeaveToMainMenu();
  ToastText(LanguageUtil::Get(mPlayerPos == GuildConstant::E_GUILD_MEMBER_LEADER ? "Guild_Leader_Quit" : "Guild_Kicked"), GuildPanel::kToastSeconds);
}

void GuildPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  using namespace module_guild;
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO: RefreshData(); break;
    case MsgID::GUILD_BOSS_AWARD_DOT: {
      // A missing bundle or key counts as no dot. The dot is hidden by zero scale, while its
      // object stays active.
      const bool shown = bundle && bundle->contains("mainmenu") && bundle->getValue<bool>("mainmenu");
      if (engine::Transform* dot = m_btnYanwu ? m_btnYanwu->transform()->Find("Dot") : nullptr)
        dot->set_localScale(shown ? engine::Vector3::one() : engine::Vector3::zero());
      break;
    }
    case MsgID::GUILD_BUILD_RES:
      if (auto res = Res<PBMsgGuildBuildRes>(bundle); res && mDetailInfo) {
        mDetailInfo->mutable_brief_info()->set_cur_guild_exp(res->cur_guild_exp());
        GuildMemberContributonRefresh(*res);
      }
      break;
    case MsgID::GUILD_MEMBER_MANAGE_RES:
      if (auto res = Res<PBMsgGuildMemberManageRes>(bundle)) {
        // Quitting leaves the screen, a kick removes the named roles, and any other manage type
        // carries a full list that replaces the present one. The assignment fills the existing
        // list object, so pointers handed out by sharedMemberList stay valid.
        if (res->manage_type() == GuildConstant::E_GUILD_MEMBER_QUIT) {
          LeaveToMainMenu();
        } else if (res->manage_type() == GuildConstant::E_GUILD_MEMBER_KICK) {
          KickGuildMember(*res);
        } else if (mDetailInfo) {
          *mDetailInfo->mutable_member_list() = res->member_list();
          RefreshMembers();
        }
      }
      break;
    case MsgID::GUILD_MODIFY_BRIEF_RES:
      if (auto res = Res<PBMsgModifyGuildBriefRes>(bundle); res && mDetailInfo) {
        mDetailInfo->mutable_brief_info()->set_guild_brief(res->guild_brief());
        RefreshData();
      }
      break;
    case MsgID::GUILD_APPLICANT_MANAGE_RES:
      if (auto res = Res<PBMsgHandleGuildApplicationRes>(bundle)) AddGuildMember(*res);
      break;
    case MsgID::GUILD_APPOINT_RES:
      if (auto res = Res<PBMsgAppointGuildPositionRes>(bundle)) ModifyMemberListByAppoint(*res);
      break;
    case MsgID::GUILD_KICKED: Kicked(); break;
    default: break;
  }
}

bool GuildPanel::onBackKey() {
  // Unlike LeaveToMainMenu, this passes no callback, so backing out does not bring up the guild
  // search.
  PanelManager::Instance().ChangePanel(kMainMenu, nullptr);
  return true;
}

int GuildPanel::RolePosition() {
  const auto& base = PlayerData::Instance().guildBase;
  // 0 when the player data holds no guild record.
  return base ? base->position() : 0;
}

bool GuildPanel::IsGuildManager(const module_guild::PBGuildMember* member) {
  if (!member) return false;
  switch (member->guild_position()) {
    case GuildConstant::E_GUILD_MEMBER_LEADER:
    case GuildConstant::E_GUILD_MEMBER_ELDER: return true;
    case GuildConstant::E_GUILD_MEMBER_COMMON: return false;
    // A position outside the three known values is logged and treated as not a manager.
    default:
      engine::Debug::LogError("This should never happen. rold_id : " + std::to_string(member->role_display().role_id()) +
                              ", role_name : " + member->role_display().role_name());
      return false;
  }
}

void GuildPanel::OnClickShop() {
  if (NetGameRequest* r = Requests()) r->GuildShopReq();
}

void GuildPanel::OnClickMember() {
  if (!mDetailInfo || !mDetailInfo->has_member_list()) return;
  // The popup gets the shared list and brief, so it works on the panel's own data and not on a
  // snapshot.
  PanelManager::Instance().ShowPopup(GuildMemberManagePopup::kPath,
                                     GuildMemberManagePopup::MembersBundle(sharedMemberList(), sharedBrief()));
}

void GuildPanel::OnClickDynamic() {
  if (!PlayerData::Instance().InGuild()) return;
  if (NetGameRequest* r = Requests()) r->GetGuildLogReq();
}

void GuildPanel::OnClickRank() {
  constexpr int kGuildRankList = 6;
  if (NetGameRequest* r = Requests()) r->onEnterRank(kGuildRankList);
}

void GuildPanel::OnClickBuild() {
  if (NetGameRequest* r = Requests()) r->EnterGuildBuildReq();
}

void GuildPanel::OnClickYanwu() {
  if (NetGameRequest* r = Requests()) r->EnterGuildBossReq();
}

void GuildPanel::OnClickZhangyi() {
  ToastText(LanguageUtil::Get("Module_Lock", std::vector<std::string>{LanguageUtil::Get("Guild_Main_ZhangYi")}));
}

void GuildPanel::OnClickModifyNotice() {
  // The position comes from the player data, not from the member list. A leader or elder without a
  // loaded brief gets no popup; everyone else gets the toast.
  const int pos = RolePosition();
  if (pos == GuildConstant::E_GUILD_MEMBER_LEADER || pos == GuildConstant::E_GUILD_MEMBER_ELDER) {
    if (!mDetailInfo || !mDetailInfo->has_brief_info()) return;
    PanelManager::Instance().ShowPopup(GuildModifyNoticePopup::kPath, GuildModifyNoticePopup::BriefBundle(sharedBrief()));
  } else {
    ToastKey("Guild_MemberApply_Manage");
  }
}
