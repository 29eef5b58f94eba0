/*
 * Builds the trial screen's prefab and runs the screen: a walk across a 3D map to the next enemy,
 * a line-up view of both teams, and the cures, resets and reward boxes around them. Control runs
 * in a loop: the scene loads, the walker moves, onArrived shows the enemy and map mode,
 * enterMilitary slides the two hero rows in, and BackHandle slides them out and walks again.
 * mflood holds the mode, 1 for the map and 2 for the line-up, and decides which widgets show.
 * Button handlers mostly just send requests; the results come back through HandleMessage, which
 * updates mInfo and redraws. mInfo must be set before the title, rows or boxes are drawn, as they
 * all read it.
 */
#include "pvp/trial/military_panel.h"

#include <algorithm>

#include "battle_view/battle3d_root.h"
#include "campaign/stage_unlock_popup.h"
#include "config/tables/npc.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_manager.h"
#include "handlers/pvp_receive.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/config_tables.h"
#include "player/model/gain_props_request.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/pvp/military_info.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/pvp_widgets.h"
#include "pvp/trial/military_control_move.h"
#include "pvp/trial/military_list_hero.h"
#include "task/module_task.pb.h"
#include "tween/audio/audio_manager.h"
#include "ui/motion/experience_bar.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/render/ui_sprites.h"
#include "world/scene_manager.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

using net_access::Request;
// The trial state shared beyond this panel. setKaungfuInfo stores one info object both here and in
// mInfo, so after it a change made through either pointer is seen through the other.
MilitaryInfo& Trial() { return MilitaryInfo::Instance(); }

// Makes an alert that uses the trial's own alert prefab; the last argument says whether it offers
// a cancel choice. Callers add handlers, tips and button texts before they show it.
std::shared_ptr<AlertData> TrialAlert(std::string title, std::string text, bool cancel) {
  auto alert = std::make_shared<AlertData>(std::move(title), std::move(text), cancel);
  alert->alertPerfab = MilitaryPanel::kAlertPrefab;
  return alert;
}

// Builds one hero row with a single hero slot. That slot becomes mHeroPerfab, the pattern for the
// row's heroes, and mHeroFirstPos marks where the first one goes.
MilitaryListHero* BuildRow(GameObject* parent, const char* name) {
  GameObject* go = Child(name, parent);
  auto* row = go->AddComponent<MilitaryListHero>();
  prefab_kit::Sprite("Bg", go, {0, 0, 0}, 620, 200, "frame_military_row", 2);
  row->mName = Label("Name", go, {-200, 70, 0}, OneLine(200, 6, 22));
  row->mLabelLevel = Label("Level", go, {-40, 70, 0}, OneLine(100, 6, 20));
  row->mLabelPower = Label("Power", go, {120, 70, 0}, OneLine(140, 6, 20));
  row->mPower = Child("PowerDigits", go, {220, 70, 0})->AddComponent<UISprites>();
  row->mPower->set_depth(6);
  // The attack and defence icons share one position, so just one of them should be visible at a
  // time.
  row->mAtk = prefab_kit::Sprite("Atk", go, {-280, 70, 0}, 40, 40, "icon_attack", 5)->gameObject();
  row->mDef = prefab_kit::Sprite("Def", go, {-280, 70, 0}, 40, 40, "icon_defence", 5)->gameObject();
  row->spriteYueka = prefab_kit::Sprite("Yueka", go, {40, 70, 0}, 36, 26, "icon_month_card", 7)->gameObject();
  row->spritesVip = Child("Vip", go, {70, 70, 0})->AddComponent<UISprites>();
  row->spritesVip->set_depth(7);
  GameObject* heroes = Child("Heroes", go, {0, -10, 0});
  row->mHeroRoot = heroes->transform();
  row->mHeroFirstPos = Child("FirstPos", heroes, {-235, 0, 0})->transform();
  GameObject* slot = Child("HeroSlot", heroes);
  prefab_kit::Tappable(slot, 90, 120);
  auto* hero = slot->AddComponent<MilitaryHero>();
  hero->mRoot = Child("Card", slot, {0, 10, 0})->transform();
  GameObject* bar = Child("HpBar", slot, {-40, -55, 0});
  auto* fill = prefab_kit::Sprite("Fill", bar, {0, 0, 0}, 80, 10, "bar_hp", 9);
  // With a left pivot the fill shrinks towards its left edge. Changing the pivot can shift the
  // widget, so the position is set again afterwards; the bar then runs from -40 to 40 in the slot.
  fill->set_pivot(uikit::Pivot::Left);
  fill->transform()->set_localPosition(engine::Vector3::zero());
  auto* exp = bar->AddComponent<ExperienceBar>();
  exp->bar = fill;
  hero->expBar = exp;
  // Over the card placed in the slot (its parts take 8 to 11).
  hero->mHpValue = Label("Level", slot, {30, 40, 0}, OneLine(40, 12, 16));
  // On the card's face, below the level in its corner.
  hero->mDeath = prefab_kit::Sprite("Death", slot, {0, 5, 0}, 50, 50, "icon_death", 11)->gameObject();
  row->mHeroPerfab = hero;
  return row;
}

// Builds the whole widget tree in code and wires it into the panel's fields. Sizes and positions
// here are also data for later code: the progress bar's built width is read back in Start.
GameObject* BuildMilitaryPanel() {
  GameObject* root = GameObject::Create("MilitaryPanel");
  auto* panel = root->AddComponent<MilitaryPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  // No ground of its own: the trial's map, drawn by the battle camera below the UI, is the screen's backdrop.
  GameObject* top = Child("Top", root, {0, 420, 0});
  panel->labelTitle = Label("Title", top, {0, 20, 0}, OneLine(300, 6, 30));
  panel->labelWeiwang = Label("Weiwang", top, {200, 20, 0}, OneLine(160, 6, 20));
  GameObject* progress = Child("Progress", top, {0, -40, 0});
  panel->mProgress = progress;
  prefab_kit::Sprite("ProgressBg", progress, {0, 0, 0}, 520, 20, "bar_bg", 3);
  // The bar is 520 wide and its background is centred, so the left edge belongs at -260. The
  // position is set again after the pivot change to keep it there.
  auto* bar = prefab_kit::Sprite("ProgressBar", progress, {-260, 0, 0}, 520, 16, "bar_progress", 4);
  bar->set_pivot(uikit::Pivot::Left);
  bar->transform()->set_localPosition({-260, 0, 0});
  panel->mLevelProgress = bar;
  // The boxes hang under the bar: above it the last one would cover the home button.
  for (int i = 0; i < 3; ++i) {
    // The boxes stand at each third of the bar: for i = 0, 1 and 2 the x is about -86.7, 86.7 and
    // 260. They stand for battles 5, 10 and 15, see ChangeProgress.
    GameObject* box = prefab_kit::Button("Box" + std::to_string(i), progress,
                                         {-260.0f + 520.0f * static_cast<float>(i + 1) / 3.0f, -36, 0}, 50, 50, "box_closed", 5);
    auto* status = box->AddComponent<BoxStatus>();
    status->index = i;
    status->_spriteBox = box->GetComponent<uikit::UISprite>();
    panel->mBoxArray[i] = status;
  }
  panel->mBoxCollider = Child("BoxCollider", progress, {300, 0, 0});
  // Low on the enemy's portrait (shown through the scene camera above the middle):
  // its face and shoulders stay clear, the walker below too.
  GameObject* boss = Child("EnemyBoss", root, {0, -30, 0});
  panel->mEnemyBoss = boss;
  prefab_kit::Sprite("Bg", boss, {0, 0, 0}, 420, 150, "frame_enemy", 2);
  panel->labelBossName = Label("Name", boss, {0, 40, 0}, OneLine(300, 6, 26));
  panel->labelBossLevel = Label("Level", boss, {-80, 0, 0}, OneLine(140, 6, 20));
  panel->labelFightValue = Label("FightValue", boss, {80, 0, 0}, OneLine(160, 6, 20));
  panel->spriteYueka = prefab_kit::Sprite("Yueka", boss, {170, 40, 0}, 36, 26, "icon_month_card", 7)->gameObject();
  panel->spritesVip = Child("Vip", boss, {0, -40, 0})->AddComponent<UISprites>();
  GameObject* center = Child("Center", root);
  // Only the player's row is built here, and it starts hidden. InitHeroList later clones it for
  // the enemy, so a change to this row changes both sides.
  panel->armList = BuildRow(center, "ArmList");
  panel->armList->gameObject()->SetActive(false);
  GameObject* vs = Child("VsPart", center, {0, 35, 0});
  Label("Vs", vs, {0, 0, 0}, OneLine(80, 8, 40), "VS");
  panel->mVsPart = vs;
  GameObject* bottom = Child("Bottom", root, {0, -400, 0});
  // The bottom buttons come in pairs on the same spot: Enter and Fight, Reset and Cure all, Shop
  // and Line-up. resetFlood shows one of each pair according to the mode, so a button added here
  // must be listed there and in onHideUI too.
  panel->buttonEnter = Button("ButtonEnter", bottom, {0, 40, 0}, 200, 70, "btn_fight", 5, "Challenge", OneLine(180, 6, 26));
  panel->buttonFight = Button("ButtonFight", bottom, {0, 40, 0}, 200, 70, "btn_fight", 5, "Fight", OneLine(180, 6, 26));
  panel->buttonReset = Button("ButtonReset", bottom, {-220, 40, 0}, 140, 56, "btn_common", 5, "Reset", OneLine(120, 6, 22));
  GameObject* resets = Child("ResetAmount", bottom, {-220, -10, 0});
  panel->mResetAmount = resets;
  panel->labelResetAmount = Label("Amount", resets, {0, 0, 0}, OneLine(120, 6, 18));
  GameObject* shop = Child("ShopWnd", bottom, {220, 40, 0});
  panel->mShopWnd = shop;
  panel->buttonShop = Button("ButtonShop", shop, {0, 0, 0}, 140, 56, "btn_common", 5, "Shop", OneLine(120, 6, 22));
  panel->buttonCureAll = Button("ButtonCureAll", bottom, {-220, 40, 0}, 140, 56, "btn_common", 5, "Cure all", OneLine(120, 6, 22));
  GameObject* cure = Child("CureInfo", bottom, {-220, -10, 0});
  panel->cureInfo = cure;
  Label("CureCaption", cure, {-30, 0, 0}, OneLine(80, 6, 18), "Cost");
  panel->labelCure = Label("CureCost", cure, {40, 0, 0}, OneLine(60, 6, 18));
  panel->buttonBuzhen = Button("ButtonBuzhen", bottom, {220, 40, 0}, 140, 56, "btn_common", 5, "Line-up", OneLine(120, 6, 22));
  panel->buttonBack = Button("ButtonBack", root, {-280, 440, 0}, 70, 70, "btn_back", 5);
  panel->buttonMain = Button("ButtonMain", root, {280, 440, 0}, 70, 70, "btn_home", 5);
  GameObject* pass = Child("PassWnd", root, {0, 150, 0});
  Label("Passed", pass, {0, 0, 0}, OneLine(400, 6, 28), "Trial complete");
  panel->mPassWnd = pass;
  return root;
}

// Registers as a prefab of its own, but is a renamed copy of the common alert. Gives null when the
// common prefab can't be loaded.
GameObject* BuildMilitaryAlert() {
  const GameObject* common = engine::Resources::Load<GameObject>(PanelManager::kAlertPrefab);
  if (common == nullptr) return nullptr;
  GameObject* copy = engine::Instantiate(common);
  copy->set_name("MilitaryAlert");
  return copy;
}

}  // namespace

// ---- The entry watcher

MilitaryPanelHandle::MilitaryPanelHandle(FCallBack callback)
    : pvp::EntryWatcher(MsgID::PANELENTER_MILITARY, std::move(callback)) {}

// Opens the panel when the server's answer arrives. If the bundle carries the "alert" flag, the
// player must confirm first; a missing bundle counts as no flag and opens the panel at once.
void MilitaryPanelHandle::OnEnter(const BundlePtr& bundle) {
  if (bundle && bundle->getValue<bool>("alert")) {
    // The guide waits while the question is open. Both the OK and the cancel handler must end the
    // wait, or the guide would stay held.
    if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(true);
    auto alert = TrialAlert("", LanguageUtil::Get("Military_EnterAlert"), true);
    alert->setOKHandler<BundlePtr>([](BundlePtr b) {
      if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(false);
      // The confirmation goes out before the panel changes, and the original bundle travels on so
      // that initialize gets its info and list.
      Request().militaryConfirmEnter();
      PanelManager::Instance().ChangePanel(MilitaryPanel::kPath, b);
    }, bundle);
    alert->setCancelHandler<int>([](int) {
      if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(false);
      PanelManager::Instance().ChangePanel("panels/PvpPanel", nullptr);
    }, 0);
    PanelManager::Instance().ShowAlert(alert);
  } else {
    PanelManager::Instance().ChangePanel(MilitaryPanel::kPath, bundle);
  }
}

// ---- The screen

MilitaryPanel::MilitaryPanel(const MilitaryPanel& o)
    : PanelBase(o), IMsgHandler(o), buttonEnter(o.buttonEnter), buttonFight(o.buttonFight), buttonReset(o.buttonReset),
      buttonShop(o.buttonShop), buttonBuzhen(o.buttonBuzhen), buttonBack(o.buttonBack), buttonMain(o.buttonMain),
      buttonCureAll(o.buttonCureAll), cureInfo(o.cureInfo), mResetAmount(o.mResetAmount), mVsPart(o.mVsPart),
      mPassWnd(o.mPassWnd), mEnemyBoss(o.mEnemyBoss), mShopWnd(o.mShopWnd), mProgress(o.mProgress),
      mBoxCollider(o.mBoxCollider), armList(o.armList), enemyList(o.enemyList), labelTitle(o.labelTitle),
      labelResetAmount(o.labelResetAmount), labelWeiwang(o.labelWeiwang), labelCure(o.labelCure),
      labelBossLevel(o.labelBossLevel), labelBossName(o.labelBossName), labelFightValue(o.labelFightValue),
      spriteYueka(o.spriteYueka), spritesVip(o.spritesVip), mLevelProgress(o.mLevelProgress), mBoxArray(o.mBoxArray) {}

// Removes the panel from the bus in case OnDestroy did not run. The check avoids asking for a bus
// that no longer exists during shutdown.
MilitaryPanel::~MilitaryPanel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Must run before anything opens the panel or shows a trial alert by path, since both prefabs are
// made by code and known to the loader only through these calls.
void MilitaryPanel::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, BuildMilitaryPanel);
  engine::Resources::RegisterPrefab(kAlertPrefab, BuildMilitaryAlert);
  MilitaryControlMove::RegisterScenes();
}

// Hands the panel's engine references to the visitor. It includes mParticle, _effectArray and
// mControl, which are filled at run time and which the copy constructor leaves out. A new widget
// field that is built with the prefab needs an entry in both places.
void MilitaryPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&buttonEnter, &buttonFight, &buttonReset, &buttonShop, &buttonBuzhen, &buttonBack, &buttonMain,
                  &buttonCureAll, &cureInfo, &mResetAmount, &mVsPart, &mPassWnd, &mEnemyBoss, &mShopWnd, &mProgress,
                  &mBoxCollider, &spriteYueka, &mParticle})
    v.Visit(*r);
  v.Visit(armList);
  v.Visit(enemyList);
  for (auto* r : {&labelTitle, &labelResetAmount, &labelWeiwang, &labelCure, &labelBossLevel, &labelBossName,
                  &labelFightValue})
    v.Visit(*r);
  v.Visit(spritesVip);
  v.Visit(mLevelProgress);
  for (auto& box : mBoxArray) v.Visit(box);
  for (auto& effect : _effectArray) v.Visit(effect);
  v.Visit(mControl);
}

// Asks the server for the trial and sets up a watcher for the answer. While a watcher exists
// further calls do nothing, so repeated taps send one request.
void MilitaryPanel::EnterPanel() {
  if (handle) return;
  Request().SendEnterKungfu();
  // The callback frees the watcher, which lets a later EnterPanel send a new request.
  handle = std::make_unique<MilitaryPanelHandle>([] { handle.reset(); });
}

// Gives 0 when there is no info yet; InitTitleInfo treats 0 as no battle and leaves the title
// alone.
int MilitaryPanel::BattleNum() const { return mInfo ? mInfo->cur_battle_num() : 0; }

// The music and the hiding of effects happen on each enable, but the scene is loaded only the
// first time. Later scene loads go through changeScene.
void MilitaryPanel::OnEnable() {
  // An effect object left active would come back to life with the panel, so all are switched off
  // first.
  for (auto& effect : _effectArray) pvp::Show(effect, false);
  if (AudioManager* audio = AudioManager::Instance()) audio->TryPlayMusic("audio/music/arena", true);
  if (start) return;
  mInfo = Trial().KungfuInfo;
  SceneManager::ChangeScene<std::string>(
      MilitaryInfo::SceneOfBattle(BattleNum()),
      engine::Bind(this, [](MilitaryPanel* self, const std::string&, const std::string&) { self->onSceneLoaded(); }),
      "");
  start = true;
}

// Wires the buttons, joins the message bus and hides the interface until the walker arrives.
void MilitaryPanel::Start() {
  // Enter and Fight share one handler; onEnter tells them apart by the mode, not by the button.
  uikit::OnClick(buttonEnter, this, &MilitaryPanel::onEnter);
  uikit::OnClick(buttonFight, this, &MilitaryPanel::onEnter);
  uikit::OnClick(buttonReset, this, &MilitaryPanel::onResetAmount);
  uikit::OnClick(buttonCureAll, this, &MilitaryPanel::onCureAll);
  if (buttonShop)
    uikit::UIEventListener::Get(buttonShop)->onClick = [](engine::GameObject*) { Request().KungfuShopGoodsReq(); };
  uikit::OnClick(buttonBack, this, &MilitaryPanel::onEnterback);
  uikit::OnClick(buttonBuzhen, this, &MilitaryPanel::onBuZhen);
  if (mBoxCollider)
    uikit::UIEventListener::Get(mBoxCollider)->onClick = [](engine::GameObject*) { Request().militaryObtainBox(0); };
  if (buttonMain)
    uikit::UIEventListener::Get(buttonMain)->onClick = [](engine::GameObject*) {
      PanelManager::Instance().ChangePanel("panels/MainMenuPanel", nullptr);
    };
  for (auto& box : mBoxArray)
    if (box) {
      // The index is copied out of the box so that the click handler doesn't hold on to the loop's
      // reference.
      const int index = box->index;
      uikit::OnClick(box->gameObject(), this, [index](MilitaryPanel* self) { self->onOpenGiftBox(index); });
    }
  MsgManager& bus = MsgManager::Instance();
  // HandleMessage sees only the ids listed here, so a new case there needs its id in this list.
  for (int id : {MsgID::MILITARY_UPDATA_POS, MsgID::MILITARY_RESET, MsgID::MILITARY_REFELASH, MsgID::MILITARY_CUREINFO,
                 MsgID::MILITARY_REFELASH_CURE_TIMES, MsgID::MILITARY_CURE, MsgID::MILITARY_SQUARE_INFO,
                 MsgID::MILITARY_RESET_SQUARE, MsgID::MILITARY_REENTER, MsgID::MILITARY_OBTAIN_BOX_AWARD,
                 MsgID::EXIT_GAIN_POPUP, MsgID::UPDATE_ROLE_BASE_INFO, MsgID::FIGHT_START_NOTIFY,
                 MsgID::MILITARY_BUY_RESET_NUM})
    bus.AddMsgHandler(id, this);
  // Must be read while the bar still has its built width. ChangeProgress overwrites the width and
  // needs the full length to work out the next one.
  if (mLevelProgress) mProgressLength = mLevelProgress->width();
  loadEffect();
  onHideUI();
  mTextureId = -1;
  PanelBase::Start();
}

void MilitaryPanel::OnDestroy() {
  if (mControl) mControl->EnemyShowOff();
  MsgManager::Instance().RemoveMsgHandler(this);
}

// Takes over the server's data. The order matters: setKaungfuInfo sets mIsFinished and the battle
// number, which InitTitleInfo then reads. Without a bundle the present data stays.
void MilitaryPanel::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  setKaungfuInfo(bundle->getValue<std::shared_ptr<module_kungfuexam::PBKungfuInfo>>("info"));
  mSquareList = bundle->getValue<std::shared_ptr<module_kungfuexam::PBKungfuSquareList>>("list");
  InitTitleInfo();
}

// Stores new trial info and derives mIsFinished and isNpc from it. A null info is logged and
// changes nothing. Info without a player is stored, but its heroes are not sorted.
void MilitaryPanel::setKaungfuInfo(const std::shared_ptr<module_kungfuexam::PBKungfuInfo>& info) {
  if (!info) {
    engine::Debug::LogError("PBKungfuInfo is null");
    return;
  }
  mInfo = info;
  Trial().KungfuInfo = info;
  // No enemy means the trial is complete. This has to be tested before mutable_enemy() below,
  // since in protobuf a mutable accessor creates a missing message and has_enemy() would then be
  // true.
  mIsFinished = !info->has_enemy();
  if (mIsFinished) return;
  if (!info->has_player()) {
    engine::Debug::LogError("PBKungfuInfo.player is null");
    return;
  }
  isNpc = info->enemy().role().role_type() == module_define::E_ARENA_NPC;
  // Sorts the heroes in place by hero_index, so indexes 2, 0, 1 become 0, 1, 2. The shared info
  // object itself is reordered, and everyone who reads it sees the new order.
  auto sortHeroes = [](module_kungfuexam::PBKungfuRoleInfo* role, const char* caption) {
    auto* heroes = role->mutable_hero_list()->mutable_hero_list();
    std::stable_sort(heroes->begin(), heroes->end(),
                     [](const auto& a, const auto& b) { return a.hero_index() < b.hero_index(); });
    engine::Debug::Log(caption);
    for (const auto& hero : *heroes) engine::Debug::Log("hero inidex:" + std::to_string(hero.hero_index()));
  };
  sortHeroes(info->mutable_enemy(), "--------military enemy sort-------------------");
  sortHeroes(info->mutable_player(), "--------military self sort-------------------");
}

// Refreshes the amount, the title and the cure data. Once the trial is finished only the amount is
// updated and the old title stays.
void MilitaryPanel::InitTitleInfo() {
  if (labelWeiwang) labelWeiwang->set_text("× " + std::to_string(PlayerData::Instance().weiwang));
  if (mIsFinished) return;
  if (BattleNum() > 0 && labelTitle)
    labelTitle->set_text(LanguageUtil::Get("Military_Di") + LanguageUtil::getChineseNumber(BattleNum()) +
                         LanguageUtil::Get("Military_shi"));
  refreshCureTimes(Trial().BaseInfo.remain_cure_num, Trial().BaseInfo.next_cure_cost);
}

// Switches the mode and applies it at once: 1 is the map, any other value is treated as the
// line-up.
void MilitaryPanel::set_Flood(int mode) {
  mflood = mode;
  resetFlood();
}

// Shows one set of widgets and hides the other. The back button belongs to both modes. mPassWnd,
// mVsPart and the hero rows are not handled here, so their owners must show and hide them.
void MilitaryPanel::resetFlood() {
  const bool map = mflood == 1;
  for (auto* go : {&mResetAmount, &mShopWnd, &buttonEnter, &buttonReset, &mProgress, &mEnemyBoss, &buttonMain})
    pvp::Show(*go, map);
  for (auto* go : {&buttonFight, &buttonCureAll, &buttonBuzhen, &cureInfo}) pvp::Show(*go, !map);
  pvp::Show(buttonBack, true);
  // The reset count and the progress belong to the map, so the line-up mode stops here.
  if (!map) return;
  if (labelResetAmount) labelResetAmount->set_text(std::to_string(Trial().BaseInfo.remain_reset_num()));
  ChangeProgress();
}

// Hides the controls during walks, slides and scene changes, so nothing can be tapped halfway. It
// doesn't touch mflood: the old mode stays in force until set_Flood is called.
void MilitaryPanel::onHideUI() {
  for (auto* go : {&mPassWnd, &mShopWnd, &buttonBuzhen, &buttonEnter, &buttonFight, &buttonReset, &buttonCureAll,
                   &buttonBack, &buttonMain, &cureInfo, &mResetAmount, &mProgress, &mEnemyBoss})
    pvp::Show(*go, false);
  // The VS sign is hidden by scaling it to zero, not by deactivating it, because enterMilitary
  // grows it from zero to full size.
  if (mVsPart) mVsPart->transform()->set_localScale(engine::Vector3::zero());
}

// The layout for a completed trial. It starts from map mode, which also fills in the reset count
// and progress, then takes away what needs an enemy: Enter, Fight and the enemy's portrait frame.
void MilitaryPanel::onFinishUILayout() {
  set_Flood(1);
  pvp::Show(buttonEnter, false);
  pvp::Show(buttonFight, false);
  for (auto* go : {&mPassWnd, &mShopWnd, &buttonReset, &mResetAmount, &mProgress}) pvp::Show(*go, true);
  pvp::Show(mEnemyBoss, false);
}

// Gives null while the battle scene has no root. The control belongs to the scene, so it is looked
// up again after a load instead of relying on the old pointer.
MilitaryControlMove* MilitaryPanel::SceneControl() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  return root ? root->militaryControl() : nullptr;
}

// Runs after both the first load and a re-entry. The walker is first placed at the step of the
// current battle, then sent on its way.
void MilitaryPanel::onSceneLoaded() {
  mControl = SceneControl();
  if (mControl) mControl->InitStepPos(MilitaryInfo::StepOfBattle(BattleNum()));
  controlMove();
}

void MilitaryPanel::controlMove() {
  if (!SceneControl()) return;
  startWalk();
}

// Sends the walker to the current enemy; onArrived then brings up the interface. A finished trial
// has no enemy to walk to and goes straight to its final layout.
void MilitaryPanel::startWalk() {
  if (mIsFinished) {
    onFinishUILayout();
    return;
  }
  mControl = SceneControl();
  if (!mControl || !mInfo) return;
  const auto& enemy = mInfo->enemy();
  // The enemy is set up before the walk starts, so that it's known by the time the walker reaches
  // it.
  mControl->InitEnemyInfo(enemy.role().role_id(), enemy.role_display().face_id(), enemy.role_display().role_name(),
                          isNpc, MilitaryInfo::IsBossBattle(BattleNum()));
  mControl->StartMove(MilitaryInfo::StepOfBattle(BattleNum()), engine::Bind(this, &MilitaryPanel::onArrived));
}

// The end of the walk. The enemy's texts are filled in before map mode makes the frame visible.
void MilitaryPanel::onArrived() {
  showEnemyBoss();
  set_Flood(1);
}

void MilitaryPanel::showEnemyBoss() {
  if (!mInfo) return;
  const auto& display = mInfo->enemy().role_display();
  const auto& role = mInfo->enemy().role();
  if (labelBossLevel) labelBossLevel->set_text(LanguageUtil::Get("Military_Ji", {std::to_string(display.role_lvl())}));
  if (labelFightValue) labelFightValue->set_text(std::to_string(display.power()));
  pvp::Show(spriteYueka, display.is_month_active() != 0);
  if (spritesVip) {
    // A VIP level of 0 is still shown; only a negative level hides the digits.
    spritesVip->gameObject()->SetActive(display.vip_lvl() >= 0);
    if (display.vip_lvl() >= 0) spritesVip->set_spriteNames(SpritesNameTool::GetNumStrings(display.vip_lvl()));
  }
  if (!labelBossName) return;
  // NPC names come from the config table, looked up by role id, and an unknown id gives an empty
  // name. Other opponents bring their name with them in role_display.
  if (role.role_type() == module_define::E_ARENA_NPC) {
    auto* npcs = ConfigTable<NPCConfig>();
    const NPCConfigData* row = npcs ? npcs->getNPCConfigData(role.role_id()) : nullptr;
    labelBossName->set_text(row ? row->npcName() : std::string());
  } else {
    labelBossName->set_text(display.role_name());
  }
}

// Slides a row between two points in 0.3 seconds and then runs done, if there is one.
void MilitaryPanel::MoveRow(MilitaryListHero* row, engine::Vector3 from, engine::Vector3 to, std::function<void()> done) {
  if (row == nullptr) return;
  // Placed at the start at once, so the row doesn't appear for a moment where it was last left.
  row->transform()->set_localPosition(from);
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(row->gameObject(), 0.3f, to);
  tween->from = from;
  tween->method = uikit::UITweener::Method::EaseInOut;
  // Drops callbacks left from an earlier slide. Without this, a slide in could still run the
  // slide-out callback, which hides the row.
  tween->onFinished.clear();
  if (done) uikit::EventDelegate::Add(tween->onFinished, std::move(done), true);
}

// Fills both rows from mInfo. The enemy row is made on first use by cloning the player's row, then
// kept and refilled for later battles.
void MilitaryPanel::InitHeroList() {
  if (!mInfo || !armList) return;
  if (!enemyList) {
    GameObject* copy = engine::Instantiate(armList->gameObject());
    copy->set_name("EnemyList");
    copy->transform()->SetParent(armList->transform()->parent());
    copy->transform()->set_localScale(armList->transform()->localScale());
    copy->transform()->set_localRotation(armList->transform()->localRotation());
    // SetParent comes first because the local scale, rotation and position below are relative to
    // the parent.
    copy->transform()->set_localPosition(EnemyPoint1);
    enemyList = copy->GetComponent<MilitaryListHero>();
  }
  enemyList->InitHeroList(false, &mInfo->enemy(), isNpc, false, MilitaryInfo::IsBossBattle(BattleNum()));
  armList->InitHeroList(true, &mInfo->player(), false, true, false);
  armList->mLeftCureTimes = Trial().BaseInfo.remain_cure_num;
}

// Goes from the map to the line-up: the 3D enemy goes away, the rows slide in, the VS sign grows,
// and only then does mode 2 bring up the fight buttons. The steps are chained through callbacks,
// so the buttons can't be tapped early.
void MilitaryPanel::enterMilitary() {
  if (mControl) mControl->EnemyShowOff();
  onHideUI();
  InitHeroList();
  if (!enemyList || !armList) return;
  enemyList->gameObject()->SetActive(true);
  MoveRow(enemyList.get(), EnemyPoint1, EnemyPoint2, nullptr);
  armList->gameObject()->SetActive(true);
  // Both slides last equally long, so the end of the player's slide serves as the end of both and
  // starts the VS sign.
  MoveRow(armList.get(), ArmPoint1, ArmPoint2, engine::Bind(this, [](MilitaryPanel* self) {
            if (!self->mVsPart) return;
            uikit::TweenScale* scale = uikit::TweenScale::Begin(self->mVsPart.get(), 0.3f, engine::Vector3::one());
            scale->from = engine::Vector3::zero();
            scale->method = uikit::UITweener::Method::EaseInOut;
            scale->onFinished.clear();
            uikit::EventDelegate::Add(scale->onFinished,
                                      engine::Bind(self, [](MilitaryPanel* panel) { panel->set_Flood(2); }), true);
          }));
}

// In map mode it opens the line-up. In the line-up it asks the server to start the fight, unless
// the player has no heroes, in which case an alert says so.
void MilitaryPanel::onEnter() {
  if (mflood == 1) {
    enterMilitary();
    return;
  }
  if (!mInfo || mInfo->player().hero_list().hero_list_size() == 0) {
    PanelManager::Instance().ShowAlert(TrialAlert("", LanguageUtil::Get("Military_NoMember"), false));
    return;
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(3002);
  Request().startFightReq();
}

// The back button returns from the line-up to the map, and from the map to the PvP panel.
void MilitaryPanel::onEnterback() {
  if (mflood == 2)
    BackHandle();
  else
    onBackKey();
}

// The reverse of enterMilitary: the rows slide out and are hidden, then the walk starts again.
// mflood stays 2 until onArrived sets it to 1; the back button is hidden meanwhile.
void MilitaryPanel::BackHandle() {
  onHideUI();
  // With no visible rows there is nothing to slide, and the walk starts at once. Waiting for a
  // slide's callback here would leave the interface hidden.
  if (!armList || !armList->gameObject()->activeInHierarchy() || !enemyList) {
    controlMove();
    return;
  }
  // A reference, not a bare pointer, is captured so that the callback can check whether the row
  // still exists when the slide ends.
  engine::Ref<MilitaryListHero> enemy(enemyList.get());
  MoveRow(enemyList.get(), EnemyPoint2, EnemyPoint1, [enemy] {
    if (enemy) enemy->gameObject()->SetActive(false);
  });
  MoveRow(armList.get(), ArmPoint2, ArmPoint1, engine::Bind(this, [](MilitaryPanel* self) {
            if (self->armList) self->armList->gameObject()->SetActive(false);
            self->controlMove();
          }));
}

bool MilitaryPanel::onBackKey() {
  PanelManager::Instance().ChangePanel("panels/PvpPanel", nullptr);
  return true;
}

// Re-enters the scene for the current battle, so mInfo has to be up to date before the call.
// onSceneLoaded then starts the walk as after the first load.
void MilitaryPanel::changeScene() {
  SceneManager::ReEnterScene<std::string>(
      MilitaryInfo::SceneOfBattle(BattleNum()),
      engine::Bind(this, [](MilitaryPanel* self, const std::string&, const std::string&) { self->onSceneLoaded(); }),
      "");
}

void MilitaryPanel::onBuZhen() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("team", std::make_shared<HeroTeam>(mSquareList.get()));
  // The wrapper fixes the stored type as this exact std::function, so the reader must ask the
  // bundle for the same type.
  bundle->setValue("submit", std::function<void(const std::vector<int>&, const std::vector<int>&)>(engine::Bind(
                                 this, [](MilitaryPanel* self, const std::vector<int>& heroes,
                                          const std::vector<int>& squares) { self->submit(heroes, squares); })));
  PanelManager::Instance().ShowPopup("panels/BuZhenPopup", bundle);
}

// Turns the popup's result into a new square list. The two vectors run in parallel: with heroposes
// {7, 3} and squareposes {0, 4}, the hero at pack position 3 goes to square 4, and one at position
// 9 gets -1, meaning no square.
void MilitaryPanel::submit(const std::vector<int>& heroposes, const std::vector<int>& squareposes) {
  auto list = std::make_shared<module_kungfuexam::PBKungfuSquareList>();
  if (mSquareList)
    for (const auto& square : mSquareList->square_list()) {
      auto* entry = list->add_square_list();
      entry->set_hero_index(square.hero_index());
      entry->set_pack_pos(square.pack_pos());
      int squareIndex = -1;
      // Both sizes bound the loop, so vectors of unequal length are read only as far as both
      // reach. The first match wins.
      for (size_t j = 0; j < heroposes.size() && j < squareposes.size(); ++j)
        if (heroposes[j] == square.pack_pos()) {
          squareIndex = squareposes[j];
          engine::Debug::LogWarning("hero at : " + std::to_string(square.pack_pos()) +
                                    "    square at : " + std::to_string(squareIndex));
          break;
        }
      entry->set_square_index(squareIndex);
    }
  Request().ChangeMilitaryPosition(*list);
  // The new list is kept right away without waiting for an answer; a later MILITARY_SQUARE_INFO
  // replaces it with the server's version.
  mSquareList = list;
}

// ---- Cures and resets

int MilitaryPanel::getHeroIdByIndex(int index) const {
  if (!mInfo) return -1;
  for (const auto& hero : mInfo->player().hero_list().hero_list())
    if (hero.hero_index() == index) return hero.simple_info().hero_id();
  return -1;
}

// Counts the heroes below full health, fallen ones included. onCureAll uses 0 as the sign that
// there is nothing to cure.
int MilitaryPanel::getNeedCureNum() const {
  if (!mInfo) return 0;
  const auto& heroes = mInfo->player().hero_list().hero_list();
  return static_cast<int>(std::count_if(heroes.begin(), heroes.end(), [](const auto& h) { return h.hp() < h.max_hp(); }));
}

// Changes only the data, in the shared info object; the row on screen follows when refreshCureHero
// fills it again.
void MilitaryPanel::cureHero(int index) {
  if (!mInfo) return;
  for (auto& hero : *mInfo->mutable_player()->mutable_hero_list()->mutable_hero_list())
    if (hero.hero_index() == index) hero.set_hp(hero.max_hp());
}

// Heals the listed heroes in the data, plays an effect on each slot that still shows a hurt hero,
// and finally refills the player's row from the healed data.
void MilitaryPanel::refreshCureHero(const std::vector<int>& indexes) {
  for (int index : indexes) {
    cureHero(index);
    MilitaryHero* slot = nullptr;
    if (armList) {
      // Looks the slot up by the hero's index, because the slot number i need not equal it. Empty
      // slots are skipped.
      for (int i = 0; i < MilitaryListHero::MilitaryHeroNum; ++i)
        if (MilitaryHero* s = armList->getMilitaryHero(i); s && s->hasHero() && s->Index() == index) slot = s;
    }
    if (slot && slot->Hp() < slot->MaxHp()) playCureEffect(index, slot->transform());
  }
  if (armList && mInfo) armList->InitHeroList(true, &mInfo->player(), false, true, false);
}

// Passes in the whole team, healthy heroes too; the health check in refreshCureHero keeps the
// effect off those.
void MilitaryPanel::refreshCureAllHero() {
  if (!mInfo) return;
  std::vector<int> indexes;
  for (const auto& hero : mInfo->player().hero_list().hero_list()) indexes.push_back(hero.hero_index());
  refreshCureHero(indexes);
}

// Updates the cost label and the count held by the row. It doesn't write to BaseInfo, which
// onCureAll reads for its own checks.
void MilitaryPanel::refreshCureTimes(int times, int nextCost) {
  if (labelCure) labelCure->set_text(std::to_string(nextCost));
  if (armList) armList->mLeftCureTimes = times;
}

// Checks from the cheapest answer to the dearest: nobody hurt gives a toast, no cures left gives a
// plain notice, and otherwise the player confirms the cost. Nothing is healed here; that waits for
// MILITARY_CURE.
void MilitaryPanel::onCureAll() {
  const MilitaryBaseDesc& base = Trial().BaseInfo;
  if (getNeedCureNum() == 0) {
    ToastText(LanguageUtil::Get(
        "Error_ToastFormat", {LanguageUtil::Get("Military_WUJU"), LanguageUtil::Get("Military_HPFULL")}));
    return;
  }
  if (base.remain_cure_num <= 0) {
    PanelManager::Instance().ShowAlert(
        TrialAlert(LanguageUtil::Get("Military_Cure_Title"), LanguageUtil::Get("Military_Cure_Not"), false));
    return;
  }
  auto alert = TrialAlert(LanguageUtil::Get("Military_Cure_Title"),
                          LanguageUtil::Get("Military_Cure_CostMoney", {base.next_cure_cost}), true);
  alert->tips = LanguageUtil::Get("Military_Cure_Left", {base.remain_cure_num});
  alert->labelOK = LanguageUtil::Get("Military_Cure_Buy");
  alert->setOKHandler<int>([](int) { SendMilitaryCure(MilitaryInfo::kCureAll, -1); }, 0);
  PanelManager::Instance().ShowAlert(alert);
}

void MilitaryPanel::onResetAmount() { resetMilitary(); }

// With no resets left it asks for the purchase details; otherwise the player confirms and the
// request goes out. The screen itself changes when MILITARY_RESET arrives.
void MilitaryPanel::resetMilitary() {
  if (Trial().BaseInfo.remain_reset_num() <= 0) {
    Request().GetVipBuyInfo(
        static_cast<module_define::eVipPrivilegeKinds>(module_define::PRIVILEGE_KUNGFU_DAILY_RET_NUM_BUY), 0);
    return;
  }
  auto alert = TrialAlert(LanguageUtil::Get("Military_Reset_Title"), LanguageUtil::Get("Military_Reset2"), true);
  alert->labelOK = LanguageUtil::Get("Common_Yes");
  alert->labelCancel = LanguageUtil::Get("Common_No");
  alert->setOKHandler<int>([](int) { Request().resetMilitaryInfo(); }, 0);
  PanelManager::Instance().ShowAlert(alert);
}

// Keeps one inactive copy of the cure effect as a pattern for playCureEffect. If the prefab can't
// be loaded, mParticle stays empty and cures play without an effect.
void MilitaryPanel::loadEffect() {
  if (!mParticle) {
    if (const GameObject* prefab = engine::Resources::Load<GameObject>("effects/UI/UI_chongsheng")) {
      GameObject* copy = engine::Instantiate(prefab);
      copy->transform()->SetParent(transform());
      copy->transform()->set_localPosition(engine::Vector3::zero());
      copy->transform()->set_localScale(engine::Vector3::one());
      copy->SetActive(false);
      mParticle = copy;
    }
  }
  for (auto& effect : _effectArray) pvp::Show(effect, false);
}

// Plays the cure effect for a hero index, making that index's copy on first use and reusing it
// afterwards. Indexes outside 0 to kEffectSlots - 1 are ignored, which protects the array.
void MilitaryPanel::playCureEffect(int index, engine::Transform* parent) {
  if (index < 0 || index >= kEffectSlots || !mParticle) return;
  if (!_effectArray[index]) {
    GameObject* copy = engine::Instantiate(mParticle.get());
    copy->transform()->SetParent(parent);
    copy->transform()->set_localPosition(engine::Vector3::zero());
    copy->transform()->set_localScale(engine::Vector3::one());
    _effectArray[index] = copy;
  }
  // Switched off and on again so that the effect restarts even if it's still active from the last
  // cure.
  _effectArray[index]->SetActive(false);
  _effectArray[index]->SetActive(true);
}

// ---- Boxes

int MilitaryPanel::getBoxState(int battleNum) const {
  if (!mInfo || battleNum < 0 || !mInfo->has_box_state()) return 0;
  for (const auto& box : mInfo->box_state().box_state())
    if (static_cast<int>(box.battle_num()) == battleNum) return static_cast<int>(box.box_state());
  return 0;
}

void MilitaryPanel::ChangeProgress() {
  if (mLevelProgress) mLevelProgress->set_width(MilitaryInfo::ProgressWidth(mProgressLength, BattleNum(), mIsFinished));
  for (int i = 0; i < 3; ++i)
    if (mBoxArray[i]) mBoxArray[i]->set_Status(getBoxState(5 * i + 5));
}

// What a tap does depends on the box's state: 1 claims the reward from the server, 0 opens a
// preview of its contents, and any other state does nothing. For example, index 1 checks battle 10
// and previews drops[1].
void MilitaryPanel::onOpenGiftBox(int index) {
  boxIndex = index;
  const auto& drops = Trial().dropList;
  // The drop list may be shorter than the row of boxes or still empty, so the index is checked
  // before use.
  if (index < 0 || index >= static_cast<int>(drops.size())) return;
  const int battle = index * 5 + 5;
  switch (getBoxState(battle)) {
    case 1: Request().militaryObtainBox(battle); break;
    case 0: {
      auto award = std::make_shared<module_task::PBTaskActiveAward>();
      *award->mutable_drop_list() = drops[index];
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("award", award);
      bundle->setValue("talk", LanguageUtil::Get("Military_CheckTalk"));
      PanelManager::Instance().ShowPopup("panels/TaskActiveAwardPopup", bundle);
      break;
    }
    default: break;
  }
}

// ---- The bus

void MilitaryPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  auto infoOf = [&bundle]() {
    return bundle ? bundle->getValue<std::shared_ptr<module_kungfuexam::PBKungfuInfo>>("info") : nullptr;
  };
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO:
      if (labelWeiwang) labelWeiwang->set_text("× " + std::to_string(PlayerData::Instance().weiwang));
      break;
    case MsgID::EXIT_GAIN_POPUP:
      if (mWaitDropPopup) {
        // The walk to the next enemy was held back until the reward popup closed; the flag makes
        // it start once and not for other gain popups.
        startWalk();
        mWaitDropPopup = false;
      }
      break;
    case MsgID::FIGHT_START_NOTIFY:
      // The fight is starting: controls go away and both rows return to the points from which
      // enterMilitary slides them in.
      onHideUI();
      if (enemyList) enemyList->transform()->set_localPosition(EnemyPoint1);
      if (armList) armList->transform()->set_localPosition(ArmPoint1);
      break;
    case MsgID::MILITARY_SQUARE_INFO:
      if (auto res = bundle ? bundle->getValue<std::shared_ptr<module_kungfuexam::PBMsgKungfuSquareRes>>("info") : nullptr)
        mSquareList = std::make_shared<module_kungfuexam::PBKungfuSquareList>(res->square());
      break;
    case MsgID::MILITARY_RESET_SQUARE: {
      auto b = std::make_shared<Bundle>();
      // Gives an open line-up popup a team rebuilt from the last stored list, which replaces what
      // it shows.
      b->setValue("team", std::make_shared<HeroTeam>(mSquareList.get()));
      MsgManager::Instance().SendMsg(MsgID::UPDATE_BUZHEN_POPUP, b);
      break;
    }
    case MsgID::MILITARY_UPDATA_POS: break;
    case MsgID::MILITARY_RESET:
      engine::Debug::Log("military: reset !!!");
      // The new info has to be stored first, since the title and the scene choice below both
      // depend on its battle number. Without info the scene is still entered again, with the old
      // data.
      if (auto info = infoOf()) setKaungfuInfo(info);
      onHideUI();
      InitTitleInfo();
      if (mControl) mControl->EnemyShowOff();
      changeScene();
      break;
    case MsgID::MILITARY_REENTER: changeScene(); break;
    case MsgID::MILITARY_REFELASH:
      if (auto info = infoOf()) {
        setKaungfuInfo(info);
        // A finished trial has no enemy to fill a row with, so the title and rows are left as they
        // are.
        if (!mIsFinished) {
          InitTitleInfo();
          InitHeroList();
        }
      }
      break;
    case MsgID::MILITARY_CUREINFO:
      if (auto res = bundle ? bundle->getValue<std::shared_ptr<module_kungfuexam::PBMsgKungfuCureHeroInfoRes>>("info")
                            : nullptr) {
        PanelManager::Instance().ShowPopup(
            "panels/MilitaryBuyPopup", PvpReceive::MilitaryBuyBundle(res->has_cure_num(), res->can_buy_num(), res->need_gold(),
                                                            res->cure_type(), res->hero_index(),
                                                            getHeroIdByIndex(res->hero_index())));
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/zb_jinjie");
      }
      break;
    case MsgID::MILITARY_CURE:
      if (auto res = bundle ? bundle->getValue<std::shared_ptr<module_kungfuexam::PBMsgKungfuCureHeroRes>>("info")
                            : nullptr) {
        // Only what the server healed: one hero, or the whole team.
        if (res->cure_type() == MilitaryInfo::kCureOne)
          refreshCureHero({res->hero_index()});
        else if (res->cure_type() == MilitaryInfo::kCureAll)
          refreshCureAllHero();
        refreshCureTimes(res->remain_cure_num(), res->next_cure_cost());
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/zb_jinjie");
      }
      break;
    case MsgID::MILITARY_REFELASH_CURE_TIMES:
      if (bundle) refreshCureTimes(bundle->getValue<int>("lefttimes"), 0);
      break;
    case MsgID::MILITARY_OBTAIN_BOX_AWARD:
      // The box states are taken from the shared info into mInfo before ChangeProgress, because
      // getBoxState reads mInfo. The other order would redraw the boxes in their old state.
      if (mInfo && Trial().KungfuInfo) *mInfo->mutable_box_state() = Trial().KungfuInfo->box_state();
      if (auto drop = bundle ? bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("droplist") : nullptr) {
        GainPropsRequest::Of(drop->props_list()).ShowOn(PanelManager::Instance());
      }
      ChangeProgress();
      break;
    case MsgID::MILITARY_BUY_RESET_NUM:
      if (labelResetAmount) labelResetAmount->set_text(std::to_string(Trial().BaseInfo.remain_reset_num()));
      break;
    default: break;
  }
}
