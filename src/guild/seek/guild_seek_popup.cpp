/*
 * Runs the popup for finding a guild: three tabs switch between a list to join, a search by id and
 * a form that creates one. Requests go out from the pages and rows; replies come back as messages
 * to GuildSeekPopup, which hands them to the join and search pages. Rows hold raw pointers into
 * the reply their page keeps, so that reply must live as long as its rows. The join and withdraw
 * buttons change only once a reply has updated that data. A direct join or a created guild leads
 * to the enter-guild request instead.
 */
#include "guild/seek/guild_seek_popup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/proto_manager.h"
#include "config/tables/guild.h"
#include "config/tables/hero.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guild/guild_constant.h"
#include "guild/guild_shapes.h"
#include "guild/guild_widgets.h"
#include "guild/module_guild.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "protocol/wire.h"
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

constexpr const char* kPicture = "textures/heros/battle/battle_rongpin.png";
constexpr int kSeekTapSound = 8087;
constexpr int kGoldItem = 3;

// A missing button, or one without a ButtonCommon, is passed over, so pages can call this without
// checking their wiring.
void Enable(const engine::Ref<engine::GameObject>& button, bool on) {
  if (auto* common = button ? button->GetComponent<ButtonCommon>() : nullptr) common->set_isEnabled(on);
}

// The page's picture; one that arrives after the page is gone is let go.
template <class Page>
void LoadPicture(Page* page) {
  // The callback keeps a Ref rather than the bare pointer, because the page may be destroyed while
  // the load is running and only a Ref can tell.
  engine::Ref<Page> self(page);
  TextureLoader::Load<int>(
      kPicture,
      [self](engine::Texture2D* tex, int) {
        // a texture that comes after the page is gone is released
        if (!self) {
          if (tex) TextureLoader::Unload(tex);
          return;
        }
        if (tex && self->m_npcTex) self->m_npcTex->set_mainTexture(tex);
      },
      0);
}

// Guilds already applied to come first.
void SortApplied(google::protobuf::RepeatedPtrField<module_guild::PBGuildBriefInfo>& guilds) {
  // Sorts the field's pointers, not the messages, so pointers that rows already hold stay valid.
  // Being stable, it keeps the order within both groups: A, B (applied), C, D (applied) becomes B,
  // D, A, C.
  std::stable_sort(guilds.pointer_begin(), guilds.pointer_end(),
                   [](const module_guild::PBGuildBriefInfo* a, const module_guild::PBGuildBriefInfo* b) {
                     return a->is_applied() && !b->is_applied();
                   });
}

}  // namespace

// ---- A guild row

void GuildBriefItem::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&m_labelName, &m_labelNum, &m_level, &m_PowerLimit, &m_guildInfo}) v.Visit(*r);
  v.Visit(m_btnJoinGuild);
  v.Visit(m_btnCancelJoin);
  v.Visit(m_guildFace);
}

void GuildBriefItem::Start() {
  uikit::OnClick(m_btnJoinGuild, this, &GuildBriefItem::OnClickJoinGuild);
  uikit::OnClick(m_btnCancelJoin, this, &GuildBriefItem::OnClickCancelJoin);
  // The button's own sound is switched off because OnClickJoinGuild plays kSeekTapSound itself;
  // with both on, a tap would sound twice.
  if (auto* common = m_btnJoinGuild ? m_btnJoinGuild->GetComponent<ButtonCommon>() : nullptr) common->AudioEffect = false;
}

// Returns null, after logging, for a row that has no guild yet, so callers must test the result.
module_guild::PBGuildBriefInfo* GuildBriefItem::guildBriefInfo() const {
  if (!mBriefInfo) engine::Debug::LogError("Current GuildBriefInfo is null.");
  return mBriefInfo;
}

// Binds the row to a guild that the caller's reply still owns and fills the labels from it. On
// false the row may be half filled, or still bound to its earlier guild, so the caller must drop
// it or fill it again with another guild.
bool GuildBriefItem::SetGuildBriefInfo(module_guild::PBGuildBriefInfo* info) {
  if (!info || info->member_num() <= 0) {
    engine::Debug::LogError("GuildBriefItem -> PBGuildBriefInfo date hase some erro.");
    if (m_btnJoinGuild) m_btnJoinGuild->SetActive(false);
    if (m_btnCancelJoin) m_btnCancelJoin->SetActive(false);
    return false;
  }
  mBriefInfo = info;
  if (m_labelName) m_labelName->set_text(info->guild_name());
  GuildConfig* levels = ConfigTable<GuildConfig>();
  // Member capacity comes from the config row of the guild's level. Without that row the member
  // count and level labels are left blank, but the guild is still shown.
  const GuildData* row = levels ? levels->GetGuildData(info->guild_level()) : nullptr;
  if (m_labelNum)
    m_labelNum->set_text(row ? LanguageUtil::Get("Guild_Seek_Member_Num", {info->member_num(), row->guildMember}) : "");
  if (m_level) m_level->set_text(row ? LanguageUtil::Get("Guild_Level", {info->guild_level()}) : "");
  if (m_guildInfo) m_guildInfo->set_text(info->guild_brief());
  if (m_PowerLimit) {
    // The label counts in units of 10000, so a need between -9999 and 9999 would come out as 0 and
    // is hidden instead. A need of 10000 shows as 1.
    const bool shown = info->need_role_power() < -9999 || info->need_role_power() > 9999;
    if (shown) m_PowerLimit->set_text(LanguageUtil::Get("Guild_Power_Need", {info->need_role_power() / 10000}));
    m_PowerLimit->gameObject()->SetActive(shown);
  }
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  const auto* hero = heroes ? heroes->getHeroConfigData(info->role_display().face_id()) : nullptr;
  // A guild whose leader's face has no hero config is refused here, after the labels are set but
  // before the buttons are. If the hero table itself is missing, every guild is refused.
  if (!hero) return false;
  if (m_guildFace) m_guildFace->SetFaceId(info->role_display().face_id());
  RefreshStatus();
  return true;
}

// Shows exactly one of the two buttons, following the guild's applied flag. It runs after
// SetGuildBriefInfo has decided on the power label, so an applied guild hides that label even when
// its need is high enough to show.
void GuildBriefItem::RefreshStatus() {
  if (!mBriefInfo) return;
  const bool applied = mBriefInfo->is_applied();
  if (m_PowerLimit && applied) m_PowerLimit->gameObject()->SetActive(false);
  if (m_btnJoinGuild) m_btnJoinGuild->SetActive(!applied);
  if (m_btnCancelJoin) m_btnCancelJoin->SetActive(applied);
}

void GuildBriefItem::OnClickJoinGuild() {
  if (!mBriefInfo || mBriefInfo->is_applied()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kSeekTapSound);
  // Power equal to the need is enough. The tap sound has already played by now, so a refused tap
  // is heard as well.
  if (PlayerData::Instance().power < mBriefInfo->need_role_power()) {
    ToastKey("Guild_Seek_Apply_Limit");
    return;
  }
  // The applied flag is not touched here. The page's SetJoinGuildRes sets it when the reply
  // arrives, and until then the join button stays.
  if (NetGameRequest* r = Requests()) r->JoinGuildReq(mBriefInfo->guild_id(), GuildConstant::GUILD_APPLY);
}

void GuildBriefItem::OnClickCancelJoin() {
  if (!mBriefInfo || !mBriefInfo->is_applied()) return;
  if (NetGameRequest* r = Requests()) r->JoinGuildReq(mBriefInfo->guild_id(), GuildConstant::GUILD_CANCEL_APPLY);
}

// ---- The join page

void PageJoinGuild::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_guildBirefItemProto);
  v.Visit(m_listRoot);
  v.Visit(m_setDragStatus);
  v.Visit(m_tip);
  for (auto& r : mBriefItemArray) v.Visit(r);
}

void PageJoinGuild::Start() {
  if (NetGameRequest* r = Requests()) r->GetJoinGuildListReq();
  if (m_tip) m_tip->set_text(LanguageUtil::Get("Guild_Join_Tip"));
  mStarted = true;
}

// Asks again each time the page is shown until a list with guilds has arrived. An OnEnable that
// runs before Start finds mStarted false and leaves the first request to Start, so the list is not
// requested twice.
void PageJoinGuild::OnEnable() {
  if (mStarted && !mInited)
    if (NetGameRequest* r = Requests()) r->GetJoinGuildListReq();
}

void PageJoinGuild::SetJoinGuildList(const std::shared_ptr<module_guild::PBMsgGetJoinGuildListRes>& res) {
  // An empty list is ignored: earlier rows stay, and if no list was taken before, mInited stays
  // false and the next OnEnable asks again.
  if (!res || !res->has_brief_list() || res->brief_list().guild_list_size() == 0) return;
  mInited = true;
  // The new reply must be kept before ApplyData binds rows to it. Letting go of the old one may
  // free the guilds that the old rows point to, which is why CreateRows discards those rows right
  // after.
  mRes = res;
  CreateRows(res->brief_list().guild_list_size());
  ApplyData();
}

void PageJoinGuild::CreateRows(int count) {
  // Rows of an earlier list point into that list: they go with it.
  for (auto& row : mBriefItemArray)
    if (row) engine::Object::Destroy(row->gameObject());
  mBriefItemArray.clear();
  if (!m_guildBirefItemProto) return;
  // The prototype is active only while it is being copied, so the copies come out active and the
  // prototype itself is not seen in the list.
  m_guildBirefItemProto->gameObject()->SetActive(true);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(m_guildBirefItemProto->gameObject(), m_listRoot.get());
    auto* row = go ? go->GetComponent<GuildBriefItem>() : nullptr;
    // Stopping early leaves fewer rows than guilds. ApplyData then sees the mismatch, logs it and
    // fills nothing.
    if (!row) break;
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({0, kRowStep * static_cast<float>(i), 0});
    mBriefItemArray.emplace_back(row);
  }
  m_guildBirefItemProto->gameObject()->SetActive(false);
}

void PageJoinGuild::PlaceRows() {
  for (size_t k = 0; k < mBriefItemArray.size(); ++k)
    if (mBriefItemArray[k]) {
      // Rows go downwards because kRowStep is negative: row 0 sits at 0, row 1 at -135 and row 2
      // at -270. Running this after rows were erased closes the gaps they left.
      mBriefItemArray[k]->transform()->set_localPosition({0, kRowStep * static_cast<float>(k), 0});
      mBriefItemArray[k]->gameObject()->set_name("GuildBriefItem_" + std::to_string(k));
    }
}

// Fills one row per guild and removes the rows whose guild cannot be shown. It needs as many rows
// as guilds at the start, so once a row has been dropped it refuses to run until a new list
// rebuilds the rows.
void PageJoinGuild::ApplyData() {
  if (!mRes) return;
  auto* guilds = mRes->mutable_brief_list()->mutable_guild_list();
  if (static_cast<int>(mBriefItemArray.size()) != guilds->size()) {
    engine::Debug::LogError("mBriefItemArray.Length != mBriefInfoList.Count!");
    return;
  }
  SortApplied(*guilds);
  // i walks the guilds and j the rows that were kept. With three guilds of which the second fails,
  // row 1 is destroyed and erased, the old row 2 moves up to index 1, and the third guild is bound
  // to it.
  size_t j = 0;
  for (int i = 0; i < guilds->size() && j < mBriefItemArray.size(); ++i) {
    GuildBriefItem* row = mBriefItemArray[j].get();
    if (row && row->SetGuildBriefInfo(guilds->Mutable(i))) {
      ++j;
      continue;
    }
    if (row) engine::Object::Destroy(row->gameObject());
    mBriefItemArray.erase(mBriefItemArray.begin() + static_cast<std::ptrdiff_t>(j));
  }
  PlaceRows();
  // Done last, when the number of rows and their positions are final.
  if (m_setDragStatus) m_setDragStatus->RefreshDragableState();
}

// Carries a reply to an application or a withdrawal into the kept list, then shows the list again
// in its new order.
void PageJoinGuild::SetJoinGuildRes(const module_guild::PBMsgJoinGuildRes& res) {
  // HandleMessage answers a direct join itself and does not pass it on, so this branch only logs a
  // call that should not come.
  if (res.join_type() == GuildConstant::GUILD_APPLY && res.join_result()) {
    engine::Debug::LogError("PageJoinGuild : Join guild direct!!!");
    return;
  }
  if (!mRes) return;
  for (auto& g : *mRes->mutable_brief_list()->mutable_guild_list())
    if (g.guild_id() == res.guild_id()) g.set_is_applied(res.join_type() == GuildConstant::GUILD_APPLY);
  // Rows dropped before stay dropped: only as many guilds as rows are shown again.
  if (static_cast<int>(mBriefItemArray.size()) != mRes->brief_list().guild_list_size()) {
    auto* guilds = mRes->mutable_brief_list()->mutable_guild_list();
    SortApplied(*guilds);
    size_t j = 0;
    // A guild that cannot be shown is skipped while its row waits for the next one. With three
    // guilds and two rows, a failing first guild leaves both rows to the other two. No row is
    // removed, so positions stay as they are.
    for (int i = 0; i < guilds->size() && j < mBriefItemArray.size(); ++i)
      if (mBriefItemArray[j] && mBriefItemArray[j]->SetGuildBriefInfo(guilds->Mutable(i))) ++j;
    return;
  }
  ApplyData();
}

// ---- The search page

void PageSearchGuild::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_guildID);
  v.Visit(m_btnSearch);
  v.Visit(m_guildItemRoot);
  v.Visit(m_guildBirefItemProto);
  v.Visit(m_npcTex);
  v.Visit(m_tip);
  v.Visit(mGuildBriefItem);
}

void PageSearchGuild::Start() {
  if (m_guildID) {
    m_guildID->onValidate = UIInputRestrict().AddExcepts(guild_text::kExcepts).SetMaxUnicodeBytes(kIdWidth).validator();
    // The restriction stands in for the integer mode on typed characters: letters can be typed and are
    // answered by the search's toast.
    m_guildID->characterLimit = 10;
    uikit::EventDelegate::Add(m_guildID->onChange, engine::Bind(this, &PageSearchGuild::OnInputChange));
  }
  if (m_tip) m_tip->set_text(LanguageUtil::Get("Guild_Serch_Tip"));
  uikit::OnClick(m_btnSearch, this, &PageSearchGuild::OnClickSearch);
  // Nothing has changed in the field yet, so the search button's first state is set by hand:
  // disabled while the field is empty.
  OnInputChange();
}

void PageSearchGuild::OnDestroy() { mDestroyed = true; }

void PageSearchGuild::OnInputChange() { Enable(m_btnSearch, m_guildID && !m_guildID->value().empty()); }

void PageSearchGuild::OnClickSearch() {
  // Parsing yields no value for text that is not a usable number, and the player gets a toast
  // instead of a request.
  const std::optional<uint32_t> id = guild_text::ParseUInt(m_guildID ? m_guildID->value() : "");
  if (!id) {
    ToastKey("Guild_Search_Toast");
    return;
  }
  // Searching again for the guild already on show sends nothing. The row can be asked for its
  // guild here because a row that failed to take one has been destroyed.
  if (mGuildBriefItem && mGuildBriefItem->guildBriefInfo() && mGuildBriefItem->guildBriefInfo()->guild_id() == *id) return;
  if (NetGameRequest* r = Requests()) r->SearchGuildReq(*id);
}

// Shows the guild that was found. A reply without a guild is ignored, so an earlier result stays
// on the page.
void PageSearchGuild::SetGuildBriefInfo(const std::shared_ptr<module_guild::PBMsgSearchGuildRes>& res) {
  if (!res || !res->has_brief_info() || !m_guildBirefItemProto) return;
  mRes = res;
  // The row is built on the first result and used again for later ones, which only bind it to the
  // new reply.
  if (!mGuildBriefItem) {
    m_guildBirefItemProto->gameObject()->SetActive(true);
    engine::GameObject* go = engine::Instantiate(m_guildBirefItemProto->gameObject(), m_guildItemRoot.get());
    m_guildBirefItemProto->gameObject()->SetActive(false);
    if (!go) return;
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({0, 0, 0});
    go->SetActive(true);
    mGuildBriefItem = go->GetComponent<GuildBriefItem>();
  }
  // The row points into mRes, which is why the reply is stored as a member above. If the guild
  // cannot be shown, the row goes and the next result builds a fresh one.
  if (mGuildBriefItem && !mGuildBriefItem->SetGuildBriefInfo(mRes->mutable_brief_info())) {
    engine::Object::Destroy(mGuildBriefItem->gameObject());
    mGuildBriefItem = nullptr;
  }
}

void PageSearchGuild::SetJoinGuildRes(const module_guild::PBMsgJoinGuildRes& res) {
  if (res.join_type() == GuildConstant::GUILD_APPLY && res.join_result()) {
    engine::Debug::LogError("PageSearchGuild : Join guild direct!!!");
    return;
  }
  module_guild::PBGuildBriefInfo* info = mGuildBriefItem ? mGuildBriefItem->guildBriefInfo() : nullptr;
  // The reply may concern a guild tapped in the join list; only the guild on show here is updated.
  if (!info || info->guild_id() != res.guild_id()) return;
  info->set_is_applied(res.join_type() == GuildConstant::GUILD_APPLY);
  mGuildBriefItem->RefreshStatus();
}

// ---- The create page

void PageCreateGuild::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGuildName);
  v.Visit(mBtnCreate);
  v.Visit(m_npcTex);
  for (auto* r : {&m_cost, &m_note, &m_tip}) v.Visit(*r);
}

void PageCreateGuild::Start() {
  if (mGuildName) {
    mGuildName->onValidate =
        UIInputRestrict().AddExcepts(guild_text::kExcepts).SetMaxUnicodeBytes(kNameWidth).validator();
    uikit::EventDelegate::Add(mGuildName->onChange, engine::Bind(this, &PageCreateGuild::OnInputChange));
  }
  uikit::OnClick(mBtnCreate, this, &PageCreateGuild::OnClickCreate);
  Init();
}

void PageCreateGuild::OnDestroy() { mDestroyed = true; }

void PageCreateGuild::Init() {
  // Shows the player's gold in compressed form against the full price, as in "500/1000".
  if (m_cost) m_cost->set_text(LanguageUtil::CompressNumber(PlayerData::Instance().gold) + "/" + std::to_string(kCost));
  if (m_note) m_note->set_text(LanguageUtil::Get("Guild_Create_Note"));
  if (m_tip) m_tip->set_text(LanguageUtil::Get("Guild_Create_Tip"));
  // Sets the create button's state for the text now in the field, since no change event has come
  // yet.
  OnInputChange();
}

void PageCreateGuild::OnInputChange() { Enable(mBtnCreate, mGuildName && !mGuildName->value().empty()); }

void PageCreateGuild::OnClickCreate() {
  const std::string name = mGuildName ? mGuildName->value() : "";
  if (name.empty()) {
    ToastKey("Guild_Seek_Create");
    return;
  }
  // Two limits apply to a name: the validator holds its width while typing, and the number of
  // characters is checked only here.
  if (guild_text::Characters(name) > GUILD_NAME_LENGTH) {
    ToastKey("Guild_Create_Too_Long");
    return;
  }
  // 1000 gold is just enough; with 999 the player is offered the charge page or, through the
  // cancel button, the popup about collecting gold. No create request is sent on this path.
  if (PlayerData::Instance().gold < kCost) {
    auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("DrawCard_NotEnough_Diamond"), true);
    alert->alertMode = AlertMode::none;
    alert->labelOK = LanguageUtil::Get("Alert_Chongzhi");
    alert->focusOK = true;
    alert->labelCancel = LanguageUtil::Get("Alert_toGet");
    alert->setOKHandler<bool>(
        [](bool) {
          if (NetGameRequest* r = Requests()) r->EnterChargePage();
        },
        true);
    alert->setCancelHandler<bool>(
        [](bool) {
          auto bundle = std::make_shared<Bundle>();
          bundle->setValue("item_id", kGoldItem);
          PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
        },
        true);
    PanelManager::Instance().ShowAlert(alert);
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Guild_Skke_Create_Tip"), true);
  // The checked name travels as the handler's argument. The handler captures nothing from the
  // page, so it does not depend on the page still being there when the player confirms.
  alert->setOKHandler<std::string>(
      [](std::string typed) {
        if (NetGameRequest* r = Requests()) r->CreateGuildReq(typed);
      },
      name);
  PanelManager::Instance().ShowAlert(alert);
}

// ---- The popup

GuildSeekPopup::GuildSeekPopup(const GuildSeekPopup& o)
    : PanelBase(o), IMsgHandler(o),
      m_tabApply(o.m_tabApply),
      m_tabCreate(o.m_tabCreate),
      m_tabSearch(o.m_tabSearch),
      m_pageJoin(o.m_pageJoin),
      m_pageCreate(o.m_pageCreate),
      m_pageSearch(o.m_pageSearch) {}

// Start registers this object as a raw pointer, so it must be removed before it dies or a later
// message would reach freed memory. The manager is asked for only if it still exists.
GuildSeekPopup::~GuildSeekPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildSeekPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_tabApply, &m_tabCreate, &m_tabSearch, &m_pageJoin, &m_pageCreate, &m_pageSearch}) v.Visit(*r);
  v.Visit(mPageJoinGuild);
  v.Visit(mPageSearchGuild);
  v.Visit(mFrame);
}

void GuildSeekPopup::OnEnable() {
  // Shown in the tap's frame: the guilds' module's descriptors are built on the worker before the
  // list's request in the next frame would build them.
  protocol::BuildDescriptorsAhead({&module_guild::PBMsgGetJoinGuildListReq::default_instance()});
  MsgManager::Instance().SendMsg(MsgID::SHOW_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::SHOW_BASE_UI_BOTTOM);
  if (AudioManager* audio = AudioManager::Instance()) audio->TryPlayMusic("audio/music/ui", true);
}

void GuildSeekPopup::Start() {
  // The mFrame test keeps a second frame from being made. Without a "Center" child the popup runs
  // with no frame, title or close button.
  if (engine::Transform* center = transform()->Find("Center"); center && !mFrame) {
    mFrame = ScrollFrame::Create(center);
    if (mFrame) {
      mFrame->OnButtonCloseClick(
          engine::Bind(this, [](GuildSeekPopup* self, engine::GameObject*) { self->onBackKey(); }));
      mFrame->SetTitleKey("Guild_Seek_Apply_Main");
      mFrame->ResizeHeight(kFrameHeight);
    }
  }
  uikit::OnClick(m_tabApply, this, [](GuildSeekPopup* self) { self->SetTabIndex(TabIndex::Apply); });
  uikit::OnClick(m_tabCreate, this, [](GuildSeekPopup* self) { self->SetTabIndex(TabIndex::Create); });
  uikit::OnClick(m_tabSearch, this, [](GuildSeekPopup* self) { self->SetTabIndex(TabIndex::Search); });
  if (m_pageJoin) mPageJoinGuild = m_pageJoin->GetComponent<PageJoinGuild>();
  if (m_pageSearch) mPageSearchGuild = m_pageSearch->GetComponent<PageSearchGuild>();
  // The pages' picture is asked for with the popup, not as a page first shows: a tab shows its page whole.
  if (mPageSearchGuild) LoadPicture(mPageSearchGuild.get());
  if (auto* create = m_pageCreate ? m_pageCreate->GetComponent<PageCreateGuild>() : nullptr) LoadPicture(create);
  // Registered after the page components are looked up, so a list or search reply finds the page
  // it is meant for.
  for (int id : {MsgID::GUILD_SEEK_JOIN_LIST, MsgID::GUILD_SEEK_JOIN, MsgID::GUILD_SEEK_CREATE, MsgID::GUILD_SEEK_SEARCH})
    MsgManager::Instance().AddMsgHandler(id, this);
  PanelBase::Start();
}

void GuildSeekPopup::initialize(const BundlePtr& bundle) {
  // Opens on the tab named in the bundle, or on Apply when there is no bundle or no "tabIndex" in
  // it.
  const TabIndex tab =
      bundle && bundle->contains("tabIndex") ? bundle->getValue<TabIndex>("tabIndex") : TabIndex::Apply;
  SetTabIndex(tab);
}

void GuildSeekPopup::SetTabIndex(TabIndex index) {
  // The chosen page's tab is drawn lit, however the page was chosen.
  const std::pair<engine::GameObject*, TabIndex> tabs[] = {
      {m_tabApply.get(), TabIndex::Apply}, {m_tabCreate.get(), TabIndex::Create}, {m_tabSearch.get(), TabIndex::Search}};
  // Lit before the early return below, so choosing the current tab again still sets all three
  // radio buttons right.
  for (const auto& [go, shows] : tabs)
    if (auto* radio = go ? go->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(index == shows);
  if (index == mTabIndex) return;
  mTabIndex = index;
  if (m_pageJoin) m_pageJoin->SetActive(index == TabIndex::Apply);
  if (m_pageCreate) m_pageCreate->SetActive(index == TabIndex::Create);
  if (m_pageSearch) m_pageSearch->SetActive(index == TabIndex::Search);
}

// Sends each reply to the page that shows it. The pages are tested first because a popup may have
// been wired without one.
void GuildSeekPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  using namespace module_guild;
  switch (msgID) {
    case MsgID::GUILD_SEEK_JOIN_LIST:
      if (mPageJoinGuild) mPageJoinGuild->SetJoinGuildList(Res<PBMsgGetJoinGuildListRes>(bundle));
      break;
    case MsgID::GUILD_SEEK_JOIN: {
      auto res = Res<PBMsgJoinGuildRes>(bundle);
      if (!res) break;
      // The player is a member already, so the pages are not updated; entering the guild is the
      // next step.
      if (res->join_type() == GuildConstant::GUILD_APPLY && res->join_result()) {
        if (NetGameRequest* r = Requests()) r->EnterGuildReq();
        break;
      }
      // Both pages get the reply because the same guild can be in the list and in the search
      // result, each from its own reply with its own applied flag.
      if (mPageJoinGuild) mPageJoinGuild->SetJoinGuildRes(*res);
      if (mPageSearchGuild) mPageSearchGuild->SetJoinGuildRes(*res);
      break;
    }
    case MsgID::GUILD_SEEK_CREATE:
      // The message alone is the signal; its bundle is not read.
      if (NetGameRequest* r = Requests()) r->EnterGuildReq();
      break;
    case MsgID::GUILD_SEEK_SEARCH:
      if (mPageSearchGuild) mPageSearchGuild->SetGuildBriefInfo(Res<PBMsgSearchGuildRes>(bundle));
      break;
    default: break;
  }
}

bool GuildSeekPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
