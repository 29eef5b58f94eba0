/*
 * Builds the arena screen and keeps it in step with the server's messages. EnterPanel sends the
 * request, and the watcher either opens the screen with the answer or passes it on as
 * ARENA_INITIALIZE. A challenge runs in stages: OnClickFight stores the opponent and asks about
 * the cooldown, the reply leads to ArenaFightHandler either directly or after the cooldown is
 * cleared, and OnFightRes starts the replay. From then on mDelayRefresh holds back new lists until
 * OnEnable applies them.
 */
#include "pvp/arena/arena_panel.h"

#include <cmath>

#include "battle/report/battle_type.h"
#include "battle/report/fight_report_provider.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "core/alert_data.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "fight/module_fight.pb.h"
#include "guide/tutorial/delay_call.h"
#include "guide/tutorial/guide_manager.h"
#include "hud/money_bar.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/activity/active_data.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/settings/switch_mnager.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/arena/arena_page.h"
#include "pvp/pvp_widgets.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_label_count_down.h"
#include "world/scene_manager.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

using net_access::Request;

// Null when the arena has no activity cell or the cell has no open data. The result points into
// data owned by ActiveData, so callers fetch it anew instead of keeping it.
const module_core::PBActiveOpen* ArenaActive() {
  const ActiveCell* cell = ActiveData::Instance().getActive(ArenaPanel::kActiveArena);
  return cell && cell->ActiveOpenData ? &*cell->ActiveOpenData : nullptr;
}

GameObject* BuildArenaPanel() {
  GameObject* root = GameObject::Create("ArenaPanel");
  auto* panel = root->AddComponent<ArenaPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  prefab_kit::Sprite("Background", root, {0, 0, 0}, 640, 960, "bg_arena", 0);
  GameObject* top = Child("Top", root, {0, 440, 0});
  panel->_btnClose = Button("BtnClose", top, {285, 0, 0}, 60, 60, "btn_back", 4);
  GameObject* info = Child("Info", root, {0, 360, 0});
  prefab_kit::Sprite("InfoBg", info, {0, -20, 0}, 620, 100, "frame_info", 1);
  panel->m_textRank = Label("TextRank", info, {-150, 10, 0}, OneLine(260, 6, 22));
  panel->m_textPower = Label("TextPower", info, {150, 10, 0}, OneLine(260, 6, 22));
  panel->m_textTimes = Label("TextTimes", info, {-150, -40, 0}, OneLine(260, 6, 20));
  panel->m_textRefresh = Label("TextRefresh", info, {120, -40, 0}, OneLine(220, 6, 20));
  // Shares its place with m_textRefresh; RefreshSelfInfo shows one of the two at a time.
  panel->m_textNextTime = Label("TextNextTime", info, {120, -40, 0}, OneLine(220, 6, 20));
  panel->m_btnBuyToken = Button("BtnBuyToken", info, {270, -40, 0}, 50, 50, "btn_add", 4);
  panel->_btnReward = Button("BtnReward", root, {-250, 282, 0}, 110, 44, "btn_common", 4, "Rewards", OneLine(90, 5, 20));
  panel->_btnRefresh = Button("BtnRefresh", root, {250, 282, 0}, 110, 44, "btn_common", 4, "Refresh", OneLine(90, 5, 20));
  GameObject* center = Child("Center", root, {0, 170, 0});
  panel->_pageArena = ArenaPageArena::Create(center);
  GameObject* bottom = Child("Bottom", root, {0, -430, 0});
  // Above the list's own panel, so the list never covers the buttons.
  bottom->AddComponent<uikit::UIPanel>()->set_depth(4);
  // The four bottom buttons are all created at x 0; updateIconsPos spreads them once it is known
  // which are shown.
  panel->_btnShop = Button("BtnShop", bottom, {0, 0, 0}, 140, 60, "btn_common", 4, "Shop", OneLine(120, 5, 22));
  panel->_btnRank = Button("BtnRank", bottom, {0, 0, 0}, 140, 60, "btn_common", 4, "Rankings", OneLine(120, 5, 22));
  panel->_btnReport = Button("BtnReport", bottom, {0, 0, 0}, 140, 60, "btn_common", 4, "Reports", OneLine(120, 5, 22));
  panel->m_buttonBuzhen = Button("BtnBuzhen", bottom, {0, 0, 0}, 140, 60, "btn_common", 4, "Line-up", OneLine(120, 5, 22));
  return root;
}

}  // namespace

// ---- The watcher

ArenaPanelHandle::ArenaPanelHandle(FCallBack callback)
    : pvp::EntryWatcher(MsgID::PANELENTER_ARENA, std::move(callback)) {}

// With the arena closed, the bundle travels with the panel change. With it already open, the
// bundle is sent as a message so the screen refills in place, unless it came from the shop, which
// leaves the list alone.
void ArenaPanelHandle::OnEnter(const BundlePtr& bundle) {
  const bool isShop = bundle && bundle->getValue<bool>("isShop");
  PanelManager& panels = PanelManager::Instance();
  if (panels.GetCurrentScenePath() != ArenaPanel::kPath)
    panels.ChangePanel(ArenaPanel::kPath, bundle);
  else if (!isShop)
    MsgManager::Instance().SendMsg(MsgID::ARENA_INITIALIZE, bundle);
}

// ---- The replay start

void ArenaFight::StartFight(const module_fight::PBFightEndReport& fightEndReport, const BundlePtr& bundle) {
  // The caller's bundle is extended, not replaced, so values put there earlier, such as playRank,
  // reach the receiver of FIGHT_START together with the report.
  BundlePtr b = bundle ? bundle : std::make_shared<Bundle>();
  // Declared as the interface pointer, so the bundle stores that type and not the concrete
  // provider.
  std::shared_ptr<IFightReportProvider> provider = std::make_shared<FightReportReplayProvider>(fightEndReport);
  b->setValue("report", provider);
  b->setValue("fightType", static_cast<int32_t>(fight::BattleType::Arena));
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, b);
}

// ---- The screen

ArenaPanel::ArenaPanel(const ArenaPanel& o)
    : PanelBase(o), IMsgHandler(o), _btnShop(o._btnShop), _btnRank(o._btnRank), _btnReport(o._btnReport),
      _btnReward(o._btnReward), _btnRefresh(o._btnRefresh), m_buttonBuzhen(o.m_buttonBuzhen), _btnClose(o._btnClose),
      m_textRank(o.m_textRank), m_textPower(o.m_textPower), m_textTimes(o.m_textTimes), m_textRefresh(o.m_textRefresh),
      m_textNextTime(o.m_textNextTime), m_btnBuyToken(o.m_btnBuyToken), _pageArena(o._pageArena) {}

// The bus was given this pointer in Start and must not keep it. The check avoids calling the bus
// when it does not exist, for example during shutdown.
ArenaPanel::~ArenaPanel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ArenaPanel::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildArenaPanel); }

// mIcons and mMoneyBar are visited although the copy constructor leaves them out; Start fills them
// for each panel.
void ArenaPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_btnShop, &_btnRank, &_btnReport, &_btnReward, &_btnRefresh, &m_buttonBuzhen, &_btnClose,
                  &m_btnBuyToken})
    v.Visit(*r);
  for (auto* r : {&m_textRank, &m_textPower, &m_textTimes, &m_textRefresh, &m_textNextTime}) v.Visit(*r);
  v.Visit(_pageArena);
  for (auto& icon : mIcons) v.Visit(icon);
  v.Visit(mMoneyBar);
}

// The request goes out on each call, but only one watcher exists at a time. It is kept in the
// static handle and released by its own callback, after which the next call makes a new one.
void ArenaPanel::EnterPanel(bool) {
  Request().SendEnterArena();
  if (handle) return;
  handle = std::make_unique<ArenaPanelHandle>([] { handle.reset(); });
}

// For an NPC the face id is a row of the NPC table, whose leader leads to the NPC hero table; for
// a player it is looked up in the hero table directly. A missing table or row, or another type,
// gives -1.
int ArenaPanel::GetIdByFaceId(module_define::E_ARENA_ROLE_TYPE type, int faceId) {
  if (type == module_define::E_ARENA_NPC) {
    auto* npcs = ConfigTable<NPCConfig>();
    const NPCConfigData* npc = npcs ? npcs->getNPCConfigData(faceId) : nullptr;
    if (npc == nullptr) return -1;
    auto* heroes = ConfigTable<NPCHeroConfig>();
    const NPCHeroConfigData* hero = heroes ? heroes->getNPCHeroConfigData(npc->leader) : nullptr;
    return hero ? hero->npcHeroId : -1;
  }
  if (type == module_define::E_ARENA_ROLE) {
    auto* heroes = ConfigTable<HeroConfig>();
    const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(faceId) : nullptr;
    return hero ? hero->heroId : -1;
  }
  return -1;
}

void ArenaPanel::Start() {
  // Counted up before the scene change is requested, so that the matching decrease cannot come
  // first, even if the callback runs at once.
  increaseInitCount();
  SceneManager::ChangeScene(SceneManager::SCENE_CLEAR, engine::Bind(this, &ArenaPanel::decreaseInitCount));
  if (_btnShop)
    uikit::UIEventListener::Get(_btnShop)->onClick = [](engine::GameObject*) { Request().ArenaShopGoodsReq(); };
  if (_btnRank) uikit::UIEventListener::Get(_btnRank)->onClick = [](engine::GameObject*) { Request().onEnterRank(3); };
  if (_btnReport)
    uikit::UIEventListener::Get(_btnReport)->onClick = [](engine::GameObject*) { Request().ArenaFightLog(); };
  // mRoleInfo is read when the button is pressed, so the popup gets the latest data; it is null
  // until the first SetContent.
  uikit::OnClick(_btnReward, this, [](ArenaPanel* self) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("roleArenaInfo", self->mRoleInfo);
    PanelManager::Instance().ShowPopup("panels/ArenaRewardPopup", bundle);
  });
  if (_btnRefresh)
    uikit::UIEventListener::Get(_btnRefresh)->onClick = [](engine::GameObject*) { Request().ArenaRefresh(); };
  if (m_buttonBuzhen)
    uikit::UIEventListener::Get(m_buttonBuzhen)->onClick = [](engine::GameObject*) {
      PanelManager::Instance().ShowPopup("panels/BuZhenPopup", nullptr);
    };
  uikit::OnClick(_btnClose, this, &ArenaPanel::onBackKey);
  if (m_btnBuyToken)
    uikit::UIEventListener::Get(m_btnBuyToken)->onClick = [](engine::GameObject*) {
      Request().GetVipBuyInfo(static_cast<module_define::eVipPrivilegeKinds>(module_define::PRIVILEGE_ARENA_TOKEN_BUY),
                              0);
    };
  // The order of this list is the order of the buttons from left to right, and the shop comes
  // first because its collider sets the spacing.
  mIcons.clear();
  mIcons.push_back(_btnShop);
  if (_btnRank) {
    _btnRank->SetActive(GameStatus::RankListOpen());
    // A closed ranking is kept out of the list altogether, so the remaining buttons close up and
    // leave no gap.
    if (GameStatus::RankListOpen()) mIcons.push_back(_btnRank);
  }
  mIcons.push_back(_btnReport);
  mIcons.push_back(m_buttonBuzhen);
  updateIconsPos();
  if (engine::Transform* topRoot = transform()->Find("Top")) {
    mMoneyBar = NewMoneyBar::Create(topRoot);
    if (mMoneyBar) {
      mMoneyBar->SetMoneyCells(MCType::energy, MCType::silver, MCType::gold);
      mMoneyBar->ShowBar();
    }
  }
  MsgManager& bus = MsgManager::Instance();
  // Each id here has its case in HandleMessage; a new case also needs its id in this list, or it
  // is never reached. The destructor takes the panel off the bus.
  for (int id : {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::ARENA_TOKEN_REFRESH, MsgID::ARENA_REFRESH, MsgID::ARENA_FIGHT_RES,
                 MsgID::ARENA_TOKEN_PRICE, MsgID::ARENA_INITIALIZE, MsgID::ARENA_CD_CONSUME_REFRESH,
                 MsgID::ARENA_CLEAR_CD, MsgID::ACTIVE_DATA_REFRESH})
    bus.AddMsgHandler(id, this);
  PanelBase::Start();
}

// Centres the buttons around x 0, one collider width apart. With a width of 140, four buttons
// stand at -210, -70, 70 and 210, and three at -140, 0 and 140. Without a collider the step is 0
// and they all stay in the middle.
void ArenaPanel::updateIconsPos() {
  if (mIcons.empty() || !mIcons.front()) return;
  auto* collider = mIcons.front()->GetComponent<engine::BoxCollider>();
  const float step = collider ? collider->size.x : 0.0f;
  const int count = static_cast<int>(mIcons.size());
  for (int i = 0; i < count; ++i) {
    GameObject* go = mIcons[i].get();
    // An inactive button is not moved but still takes up its slot, since the count includes it.
    if (go == nullptr || !go->activeInHierarchy()) continue;
    const float x = step * (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f);
    go->transform()->set_localPosition({x, go->transform()->localPosition().y, 0});
  }
}

// The list is filled only if the bundle brings arenaRes; the money bar and the power are brought
// up to date in either case.
void ArenaPanel::initialize(const BundlePtr& bundle) {
  isClearCD = false;
  if (bundle && bundle->contains("arenaRes"))
    SetContent(bundle->getValue<std::shared_ptr<module_arena::PBMsgEnterArenaRes>>("arenaRes").get());
  MoneyRefresh();
}

void ArenaPanel::OnEnable() {
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
  // Set when a fight result arrived. The list that came during the fight is shown first, then the
  // award, and the flag is dropped so that later lists are shown at once.
  if (mDelayRefresh) {
    if (mRefreshRes) SetContent(&mRefreshRes->res());
    if (mFightRes) ShowBestAwardAlert();
  }
  mDelayRefresh = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->TryPlayMusic("audio/music/ui", true);
}

// Being shown this way has to do the same work as OnEnable, including the held-back refresh, so it
// is called by hand before the base class acts.
void ArenaPanel::SetPanelVisiableByScale(bool value) {
  if (value) OnEnable();
  PanelBase::SetPanelVisiableByScale(value);
}

// Serves the close button as well as the back key.
bool ArenaPanel::onBackKey() {
  PanelManager::Instance().ChangePanel(kHubPath, nullptr);
  return true;
}

void ArenaPanel::SetContent(const module_arena::PBMsgEnterArenaRes* res) {
  if (res == nullptr) return;
  // Must be stored before SelfArenaRankInfo runs, which takes the player's rank from it.
  mRoleInfo = std::make_shared<module_arena::PBRoleArenaInfo>(res->role_info());
  std::vector<module_arena::PBArenaRankInfo> list;
  // Entries without base_info have no rank to sort by, and ArenaItem would refuse them with an
  // error.
  for (const auto& entry : res->arena_rank().rank_list())
    if (entry.has_base_info()) list.push_back(entry);
  // The player's own entry is made from local data and appended; the page's sort moves it to its
  // place.
  if (auto self = SelfArenaRankInfo()) list.push_back(*self);
  if (_pageArena) {
    _pageArena->SetArenaRankList(
        list, engine::Bind(this, [](ArenaPanel* me, GameObject* go, const module_arena::PBArenaRankInfo& info) {
          me->OnClickFight(go, info);
        }));
  }
  RefreshSelfInfo();
}

// Describes the player as if the server had sent the entry. The hero at team index 0 supplies the
// main hero; if there is none, null is returned and the list appears without the player's own
// entry.
std::shared_ptr<module_arena::PBArenaRankInfo> ArenaPanel::SelfArenaRankInfo() const {
  PlayerData& player = PlayerData::Instance();
  const module_hero::PBHero* hero =
      player.heroTeam ? player.getHeroPkgInfoAt(player.heroTeam->getHeroPosAtTeamIndex(0)) : nullptr;
  if (hero == nullptr) {
    engine::Debug::LogError("can not find role hero Info, teamPos : 0");
    return nullptr;
  }
  auto info = std::make_shared<module_arena::PBArenaRankInfo>();
  auto* base = info->mutable_base_info();
  base->mutable_arena_role()->set_role_type(module_define::E_ARENA_ROLE);
  // ArenaItem recognises the player's own entry by this id together with the role type set above.
  base->mutable_arena_role()->set_role_id(player.roleId);
  auto* display = base->mutable_role_display();
  display->set_face_id(player.cur_face_id);
  display->set_role_name(player.roleName);
  display->set_main_hero_id(hero->base_info().hero_id());
  display->set_role_lvl(player.level);
  display->set_power(player.power);
  display->set_is_month_active(player.getMonthCardUsed() ? 1 : 0);
  // -1 makes ArenaItem hide the VIP badge.
  display->set_vip_lvl(SwitchMnager::Instance().IsShowVIP() ? player.vipLevel : -1);
  if (mRoleInfo) {
    base->set_rank(mRoleInfo->rank());
    base->set_win_combo(mRoleInfo->win_combo());
  }
  return info;
}

void ArenaPanel::MoneyRefresh() {
  if (mMoneyBar) mMoneyBar->UpdateMoney();
  if (m_textPower) m_textPower->set_text(LanguageUtil::Get("Arena_My_Power", {PlayerData::Instance().power}));
}

void ArenaPanel::RefreshSelfInfo() {
  // Shows rank 0 as long as no role info has arrived.
  if (m_textRank) m_textRank->set_text(LanguageUtil::Get("Arena_My_Rank", {mRoleInfo ? mRoleInfo->rank() : 0}));
  const ActiveCell* cell = ActiveData::Instance().getActive(kActiveArena);
  const module_core::PBActiveOpen* active = ArenaActive();
  if (m_textTimes) m_textTimes->set_text(LanguageUtil::Get("Arena_Token_Time", {cell ? cell->getRedPoint() : 0}));
  // Without the arena's activity there are no clocks to show: the refill line stays empty.
  const int64_t refill = active && active->param_size() > 0 ? active->param(0) : 0;
  if (m_textRefresh)
    m_textRefresh->set_text(LanguageUtil::Get(
        "Common_Refresh_Time", {LanguageUtil::FormatTime(TimeUtil::getDateTime(refill * 1000), "{hh}:{mm}")}));
  const int r = active ? active->red_point() : 0;
  // With at least one challenge left the time of the next one matters; with none left the refill
  // time does. The two conditions are opposites, so the labels never overlap.
  if (m_textNextTime) m_textNextTime->gameObject()->SetActive(r >= 1);
  if (m_textRefresh) m_textRefresh->gameObject()->SetActive(r < 1);
  // The second parameter holds the end of the cooldown, without which there is nothing to count.
  // The third is optional, and a value of 1 picks the red colour.
  if (active && active->param_size() >= 2) checkRefreshTime(active->param_size() >= 3 && active->param(2) == 1);
}

// Seconds until the next challenge, or 0 when there is no activity, no cooldown parameter, or the
// time has passed.
int ArenaPanel::getCDTime() {
  const module_core::PBActiveOpen* active = ArenaActive();
  if (active == nullptr || active->param_size() < 2) return 0;
  const double ms = static_cast<double>(TimeUtil::getDateTime(static_cast<int64_t>(active->param(1)) * 1000) -
                                        TimeUtil::getDateTimeNow());
  // Rounds to the nearest second, with halves going to the even number in the default rounding
  // mode: 1500 ms gives 2, 2500 ms also gives 2, and 400 ms gives 0.
  const int s = static_cast<int>(std::nearbyint(ms / 1000.0));
  return s < 1 ? 0 : s;
}

void ArenaPanel::checkRefreshTime(bool isRed) {
  if (!m_textNextTime) return;
  engine::Color color = isRed ? ConstDefine::_COLOR_RED : ConstDefine::_COLOR_CD;
  // Whatever alpha the constant has, the label is drawn opaque.
  color.a = 1.0f;
  m_textNextTime->set_color(color);
  const int s = getCDTime();
  if (s > 0) {
    UILabelCountDown* cd = UILabelCountDown::Set(m_textNextTime->gameObject(), s, "{mm}:{ss}");
    // Wraps the remaining time in the translated sentence at each step, in place of the bare
    // clock.
    cd->onCountDown = engine::Bind(this, [](ArenaPanel* self, UILabelCountDown* c) {
      if (self->m_textNextTime)
        self->m_textNextTime->set_text(
            LanguageUtil::Get("Arena_Token_Next_Time", {LanguageUtil::FormatTime(c->curSecs(), "{mm}:{ss}")}));
    });
    cd->onFinish = engine::Bind(this, [](ArenaPanel* self, UILabelCountDown*) {
      // The cooldown ran out by itself, so the mark left by a cleared one no longer applies.
      self->isClearCD = false;
      if (self->m_textNextTime) self->m_textNextTime->set_text(LanguageUtil::Get("Arena_Can_Challenge"));
    });
    // Fills the label at once, without waiting for the first step of the countdown.
    m_textNextTime->set_text(
        LanguageUtil::Get("Arena_Token_Next_Time", {LanguageUtil::FormatTime(s, "{mm}:{ss}")}));
    return;
  }
  // After a cleared cooldown the text is left as it stands.
  if (!isClearCD) m_textNextTime->set_text(LanguageUtil::Get("Arena_Can_Challenge"));
}

// The opponent has to be remembered: the reply to this request speaks only of the cooldown, and
// the fight request sent later needs the opponent's role and rank.
void ArenaPanel::OnClickFight(GameObject*, const module_arena::PBArenaRankInfo& arenaRankInfo) {
  mArenaRankInfo = std::make_shared<module_arena::PBArenaRankInfo>(arenaRankInfo);
  Request().ArenaCDConsume(getCDTime());
}

// Without a price or a cooldown flag there is nothing to confirm, so the clear is requested at
// once for 0. Otherwise the player is asked first, and the confirmed price is sent along with the
// request.
void ArenaPanel::OnClickAlert(int yuanbaoNum, int fightFlag) {
  if (fightFlag <= 0 || yuanbaoNum <= 0) {
    CDclear(0);
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Arena_Consume_Yuanbao", {yuanbaoNum}), true);
  alert->labelOK = LanguageUtil::Get("Arena_ClearCD_Button");
  alert->setOKHandler<int>(engine::Bind(this, [](ArenaPanel* self, int gold) { self->CDclear(gold); }), yuanbaoNum);
  PanelManager::Instance().ShowAlert(alert);
}

void ArenaPanel::CDclear(int consume) { Request().ArenaCDClear(consume); }

// The last step before a fight, reached when there is no cooldown or it has just been cleared.
void ArenaPanel::ArenaFightHandler() {
  const module_core::PBActiveOpen* active = ArenaActive();
  // No challenges left, or no activity data: the price of another is requested instead and no
  // fight is sent. The answer arrives as ARENA_TOKEN_PRICE.
  if ((active ? active->red_point() : 0) <= 0) {
    Request().BuyArenaTokenInfo(module_arena::E_ARENA_FIGHT_COMMON);
    return;
  }
  if (!mArenaRankInfo || !mArenaRankInfo->has_base_info() || !mArenaRankInfo->base_info().has_arena_role()) {
    engine::Debug::LogError("Arena Item.ArenaRankInfo is error.");
    return;
  }
  // Sends the rank the opponent had in the list when the button was pressed.
  Request().ArenaFightReq(module_arena::E_ARENA_FIGHT_COMMON, mArenaRankInfo->base_info().arena_role(),
                          mArenaRankInfo->base_info().rank());
}

void ArenaPanel::OnFightRes(const BundlePtr& bundle) {
  // Set before the replay starts, so that an ARENA_REFRESH arriving during the fight is stored and
  // not shown.
  mDelayRefresh = true;
  mFightRes = bundle->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res");
  // Still the rank from before the fight, because mRoleInfo changes only in SetContent, which the
  // flag above holds back.
  bundle->setValue("playRank", mRoleInfo ? mRoleInfo->rank() : 0);
  if (mFightRes && mFightRes->has_fight_report()) ArenaFight::StartFight(mFightRes->fight_report().report(), bundle);
}

void ArenaPanel::ShowTokenOffer(const module_arena::PBMsgBuyArenaTokenInfoRes& info) {
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Arena_Buy_Token", {info.num(), info.price()}), true);
  // The type from the offer goes back with the purchase, so the order matches the price the player
  // saw.
  alert->setOKHandler<int>([](int type) { Request().BuyArenaToken(type); }, static_cast<int>(info.type()));
  PanelManager::Instance().ShowAlert(alert);
}

void ArenaPanel::ShowBestAwardAlert() {
  // Only a fight that brought a history award has something to announce.
  if (!mFightRes || !mFightRes->has_history_award()) return;
  DelayCall* call = DelayCall::Begin(gameObject(), 0.5f);
  call->callback = engine::Bind(this, [](ArenaPanel* self) {
    // Half a second has passed since the call was set up, so everything is checked again: the
    // result may have been used already, and the player may have left the arena.
    if (!self->mFightRes) return;
    if (PanelManager::Instance().GetCurrentScenePath() != kPath) return;
    const std::string text =
        LanguageUtil::Get("Arena_Best_Award_Content", {self->mFightRes->history_award().best_rank()});
    // Cleared after the text has been built from it, so that a second delayed call finds nothing
    // and the award is announced once.
    self->mFightRes = nullptr;
    GuideManager* guide = GuideManager::Instance();
    // During a guided tutorial the alert is dropped, not postponed, since the result has just been
    // cleared.
    if (guide && guide->IsGuiding()) return;
    auto alert = std::make_shared<AlertData>("", text, true);
    alert->labelCancel = LanguageUtil::Get("Arena_Best_Award_Cancel");
    alert->labelOK = LanguageUtil::Get("Arena_Best_Award_Ok");
    alert->setOKHandler<int>([](int) { PanelManager::Instance().ShowPopup("panels/MailPopup", nullptr); }, 1);
    PanelManager::Instance().ShowAlert(alert);
  });
}

// Routes the bus messages to the methods above. Payloads are looked up by key and checked before
// use, because a message can come without a bundle or without its value.
void ArenaPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO: MoneyRefresh(); break;
    case MsgID::ARENA_TOKEN_REFRESH: RefreshSelfInfo(); break;
    case MsgID::ARENA_REFRESH:
      if (!bundle) break;
      mRefreshRes = bundle->getValue<std::shared_ptr<module_arena::PBMsgArenaRefreshRes>>("arenaRefresh");
      // While a fight is pending, the response just stays in mRefreshRes, and OnEnable shows it
      // later.
      if (!mDelayRefresh && mRefreshRes) SetContent(&mRefreshRes->res());
      break;
    case MsgID::ARENA_FIGHT_RES:
      if (bundle) OnFightRes(bundle);
      break;
    case MsgID::ARENA_TOKEN_PRICE:
      if (auto info = bundle ? bundle->getValue<std::shared_ptr<module_arena::PBMsgBuyArenaTokenInfoRes>>("tokenInfo")
                             : nullptr)
        ShowTokenOffer(*info);
      break;
    case MsgID::ARENA_INITIALIZE:
      // The value may be null; SetContent then returns without touching the list.
      if (bundle) SetContent(bundle->getValue<std::shared_ptr<module_arena::PBMsgEnterArenaRes>>("arenaRes").get());
      break;
    case MsgID::ARENA_CD_CONSUME_REFRESH: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_arena::PBArenaClearCDConsumeRes>>("res") : nullptr;
      if (!res) break;
      // 0 means the fight can go ahead and 1 that the cooldown must be cleared first; for other
      // values nothing is done.
      if (res->can_fight() == 0) {
        ArenaFightHandler();
      } else if (res->can_fight() == 1) {
        // A price list without an entry is read as a free clear.
        const int price = res->consume().props_list_size() > 0 ? res->consume().props_list(0).props_num() : 0;
        OnClickAlert(price, res->can_fight());
      }
      break;
    }
    case MsgID::ARENA_CLEAR_CD:
      // Set before going on, so that a refresh with no cooldown left does not overwrite the
      // label's text.
      isClearCD = true;
      ArenaFightHandler();
      break;
    case MsgID::ACTIVE_DATA_REFRESH: {
      if (!bundle) break;
      auto ids = bundle->getValue<std::vector<int32_t>>("RefreshIds");
      for (int id : ids)
        if (id == kActiveArena) {
          // One refresh is enough even if the id is listed twice; the break leaves only the loop.
          RefreshSelfInfo();
          break;
        }
      break;
    }
    default: break;
  }
}
