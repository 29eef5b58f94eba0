/*
 * Draws one hero of the battle team and moves between the team's positions. Clicks, slides, strip
 * selections and bus messages change the position, the tab type or the data behind them, and most
 * lead to onRefershHero, which derives the pack position again and rewrites strip, labels,
 * pictures, dots and tab from the player data and config rows. The tab area is staged:
 * InitHeroInfo only marks it as pending, and Update makes it over the following frames unless a
 * tab button gets there first through ChooseTab. Start registers the bus handler, and both
 * OnDestroy and the destructor take it off again.
 */
#include "team/hero_team_popup.h"

#include <optional>
#include <random>
#include <vector>

#include "config/tables/hero.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "hero/hero_common.h"
#include "hero/hero_widgets.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

// The two values go out as "btntype" when the picture is tapped: pack position 1, the leader's,
// sends 1 and the others send 2.
constexpr int kDetailBack = 1;
constexpr int kDetailChangeHero = 2;
constexpr int kTutorialScrollPos = 5;

// Gives the count that Move wraps at and that SELECT_TEAM_INDEX is checked against, so the valid
// positions run from 0 to this number minus one. Without a team object it is 0, and Move then does
// nothing.
int HeroesInTeam() {
  const PlayerData& p = PlayerData::Instance();
  return p.heroTeam ? static_cast<int>(p.heroTeam->GetTeamHeroList().size()) : 0;
}

// The tab a type's button shows; the advance button shows none.
std::optional<tpType> PendingTabKind(HeroTeamType type) {
  switch (type) {
    case HeroTeamType::Infos: return tpType::tPheroInfos;
    case HeroTeamType::Equip: return tpType::tPequip;
    case HeroTeamType::Jewel: return tpType::tPJewel;
    case HeroTeamType::Token: return tpType::tPxinji;
    default: return std::nullopt;
  }
}

}  // namespace

// Copies the bases and the widget references but not the screen's state: position, tab type,
// pending flag and background path start at the header's defaults. A new widget reference has to
// be added here and in VisitRefs, or a copied screen comes up without it.
HeroTeamPopup::HeroTeamPopup(const HeroTeamPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mTexBg(o.mTexBg),
      mTexRoleCard(o.mTexRoleCard),
      mGoBtnBack(o.mGoBtnBack),
      mTransRoot(o.mTransRoot),
      mTpmanager(o.mTpmanager),
      mBtnHeroInfos(o.mBtnHeroInfos),
      mBtnHeroUpgrade(o.mBtnHeroUpgrade),
      mBtnHeroEvolution(o.mBtnHeroEvolution),
      mBtnHeroXinJi(o.mBtnHeroXinJi),
      mBtnAdvance(o.mBtnAdvance),
      mBtnPreview(o.mBtnPreview),
      mBtnNext(o.mBtnNext),
      mLabelName(o.mLabelName),
      mLabelPower(o.mLabelPower),
      mLabelZiZhi(o.mLabelZiZhi),
      mHeroType(o.mHeroType),
      mTopHeros(o.mTopHeros),
      mRedDots(o.mRedDots) {}

HeroTeamPopup::~HeroTeamPopup() {
  // The bus keeps a raw pointer to this handler, so it has to be gone before the object is. Asking
  // isInstance first keeps the shutdown path from reaching for a manager that no longer exists.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Hands each engine::Ref field of the screen to the visitor, after the base class has handed over
// its own. Null references are passed on as they are.
void HeroTeamPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mTexBg);
  v.Visit(mTexRoleCard);
  v.Visit(mTransRoot);
  v.Visit(mTpmanager);
  for (auto* r : {&mGoBtnBack, &mBtnHeroInfos, &mBtnHeroUpgrade, &mBtnHeroEvolution, &mBtnHeroXinJi, &mBtnAdvance,
                  &mBtnPreview, &mBtnNext})
    v.Visit(*r);
  for (auto* r : {&mLabelName, &mLabelPower, &mLabelZiZhi}) v.Visit(*r);
  v.Visit(mHeroType);
  v.Visit(mTopHeros);
  for (auto& d : mRedDots) v.Visit(d);
}

void HeroTeamPopup::Start() {
  uikit::OnClick(mBtnHeroInfos.get(), this, &HeroTeamPopup::onClickInfo);
  uikit::OnClick(mBtnHeroUpgrade.get(), this, &HeroTeamPopup::onClickUpgrade);
  uikit::OnClick(mBtnHeroEvolution.get(), this, &HeroTeamPopup::onClickEvolution);
  uikit::OnClick(mBtnHeroXinJi.get(), this, &HeroTeamPopup::onClickXinJi);
  uikit::OnClick(mBtnAdvance.get(), this, &HeroTeamPopup::onClickAdvance);
  uikit::OnClick(mGoBtnBack.get(), this, &HeroTeamPopup::onBackPop);
  uikit::OnClick(mBtnPreview.get(), this, &HeroTeamPopup::onPreview);
  uikit::OnClick(mBtnNext.get(), this, &HeroTeamPopup::onNext);
  if (mTransRoot) {
    UIGesture* gesture = UIGesture::Get(mTransRoot->gameObject());
    // The gesture also reports calls with isClick false; these are dropped so that only a real tap
    // opens the details.
    gesture->onClick = engine::Bind(this, [](HeroTeamPopup* self, engine::GameObject* go, bool isClick) {
      if (isClick) self->onClickCardInfo(go);
    });
    gesture->onSlide = engine::Bind(this, [](HeroTeamPopup* self, engine::GameObject* go, UIGesture::Directions d,
                                             engine::Vector2 speed) { self->onCardsRootSlide(go, d, speed); });
  }
  PanelBase::Start();
  hero::MakeFrame(this, kFrameHeight, "HeroTeamPopup_Title", "heroteam_btnclose",
                  engine::Bind(this, [](HeroTeamPopup* self, engine::GameObject* go) { self->onBackPop(go); }));
  // Six of these messages have their own case in HandleMessage. The other seven fall to its
  // default branch, a forced redraw, so adding an id here is enough to make the screen follow one
  // more event.
  for (int id : {MsgID::UPDATE_HERO_SUPPORTTEAM, MsgID::EQUIP_UPGRATE_All, MsgID::TP_EQUIP_REFRESH,
                 MsgID::SELECT_TEAM_INDEX, MsgID::UPDATE_HERO_TEAM, MsgID::EQUIP_CHANGE_REFRESH,
                 MsgID::TEAM_TOKEN_REFRESH, MsgID::HERO_LEVELUP_REFRESH, MsgID::TOKEN_POPUP_UPGRADE,
                 MsgID::UPDATE_ROLE_BASE_INFO, MsgID::HEROTEAM_REDDOT, MsgID::ROLE_LEVELUP_UPDATE,
                 MsgID::DRAG_TEAM_ROOT})
    MsgManager::Instance().AddMsgHandler(id, this);
  if (mTopHeros)
    mTopHeros->SelectItem = engine::Bind(this, [](HeroTeamPopup* self, int teamPos) { self->onSelect(teamPos); });
}

void HeroTeamPopup::initialize(const BundlePtr& bundle) {
  mCurTeamPos = bundle && bundle->contains("teamPos") ? bundle->getValue<int>("teamPos") : 0;
  // The number is cast without a check. A type such as 9 stays 9: InitHeroInfo checks no button
  // for it, and ShowPendingTab takes its default branch.
  mTeamType = bundle && bundle->contains("type") ? static_cast<HeroTeamType>(bundle->getValue<int>("type"))
                                                 : HeroTeamType::Infos;
  TabBase::Creat(gameObject(), kPath, static_cast<int>(mTeamType));
  mPackPos = PackPosAt(mCurTeamPos);
  InitHeroInfo();
  onRefreshRedDot();
  // The tutorial's team step points at the strip's last positions.
  if (GuideManager* guide = GuideManager::Instance(); guide && guide->IsGuiding() && guide->TeamState() && mTopHeros)
    mTopHeros->onSetTransPosition(kTutorialScrollPos);
  isInit = true;
}

// Writes the state of all five buttons in one pass, so at most the given one ends up checked. Null
// buttons and buttons without a radio component are skipped.
void HeroTeamPopup::Check(const engine::Ref<engine::GameObject>& button) {
  for (const auto* b : {&mBtnHeroInfos, &mBtnHeroUpgrade, &mBtnHeroEvolution, &mBtnHeroXinJi, &mBtnAdvance})
    if (auto* radio = *b ? (*b)->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(*b == button);
}

void HeroTeamPopup::InitHeroInfo() {
  mTeamCount = HeroesInTeam();
  // The tab is made and filled on the next frame, while the screen still grows in: the strip and
  // the tabs together were more than one frame's work.
  mTabPending = static_cast<bool>(mTpmanager);
  // Update waits for a frame number above this one: opened in frame 100, the first work on the
  // tabs falls in frame 101.
  mOpenFrame = engine::Time::frameCount();
  // Runs after mTabPending is set, because that flag keeps this redraw from filling the tab in the
  // opening frame. It is not forced, so the hero may speak as the screen opens.
  onRefershHero(false);
  // Checked first: a tab opened elsewhere checks the shown one again.
  switch (mTeamType) {
    case HeroTeamType::Infos: Check(mBtnHeroInfos); break;
    case HeroTeamType::Equip: Check(mBtnHeroUpgrade); break;
    case HeroTeamType::Jewel: Check(mBtnHeroEvolution); break;
    case HeroTeamType::Token: Check(mBtnHeroXinJi); break;
    case HeroTeamType::Advance: Check(mBtnAdvance); break;
    default: break;
  }
}

void HeroTeamPopup::onSetTabDot() {
  RedDotManager& dots = RedDotManager::Instance();
  // The strip's dots: the positions with something to do in the shown tab.
  if (mTopHeros) {
    // The list may be shorter than the number of positions; a position beyond its end gets its dot
    // switched off rather than keeping an old one.
    const std::vector<bool> byPos = dots.getTabRedDot(mTeamType);
    for (int t = 0; t < RedDotManager::kTeamPositions; ++t)
      mTopHeros->onSetRedDot(t, t < static_cast<int>(byPos.size()) && byPos[static_cast<size_t>(t)]);
  }
  // Dot k belongs to type k + 1, because the types count from 1: entry 0 is the information tab
  // and entry 3 the token tab. The advance type, 5, has no entry. A dot is lit when at least one
  // position has something to do in that tab.
  for (size_t k = 0; k < mRedDots.size(); ++k) {
    if (!mRedDots[k]) continue;
    bool any = false;
    for (bool flag : dots.getTabRedDot(static_cast<HeroTeamType>(k + 1))) any = any || flag;
    mRedDots[k]->SetActive(any);
  }
}

// The status itself is not read; the parameter only selects this overload, which also brings the
// tab key up to date with mTeamType. An existing TabBase is given the new key, and one is created
// only when the object has none.
void HeroTeamPopup::onSetTabDot(const TeamPosStatus&) {
  onSetTabDot();
  if (auto* tab = gameObject()->GetComponent<TabBase>())
    tab->SetTabKey(kPath, static_cast<int>(mTeamType));
  else
    TabBase::Creat(gameObject(), kPath, static_cast<int>(mTeamType));
}

void HeroTeamPopup::onRefreshRedDot() {
  RedDotManager& dots = RedDotManager::Instance();
  for (int t = 0; t < RedDotManager::kTeamPositions; ++t) {
    const TeamPosStatus& status = dots.getStatusByTeam(t);
    onSetTabDot();
    if (t == mCurTeamPos && mTpmanager) mTpmanager->onRefreshStatus(status);
    // Sent once per position, so one refresh posts the trigger six times, whatever the dots say.
    TriggerSender::SendTrigger(eGuideTrigger::EQUIP_ENABLE);
  }
}

// Null when there is no strip, and also when the strip's slot is not a TpHeroItem, so callers have
// to test the result.
TpHeroItem* HeroTeamPopup::slot(int index) const {
  return mTopHeros ? dynamic_cast<TpHeroItem*>(mTopHeros->slot(index)) : nullptr;
}

// The common redraw. Pass force as true when the data of the shown hero changed, and false when
// another hero comes into view: only the unforced call plays a voice line. The flag also goes on
// to the tab manager.
void HeroTeamPopup::onRefershHero(bool force) {
  // The slots follow the team and the role's level (open places, the support team).
  if (mTopHeros) mTopHeros->onRefreshData();
  const PlayerData& p = PlayerData::Instance();
  mPackPos = PackPosAt(mCurTeamPos);
  const module_hero::PBHero* hero = p.getHeroPkgInfoAt(mPackPos);
  // With no hero at this pack position the strip is already refreshed, but labels, pictures and
  // tab keep what they showed before.
  if (!hero) return;
  if (mLabelPower) mLabelPower->set_text(std::to_string(hero->fight_info().power()));
  // Marked without its callback, which would redraw this screen once more.
  if (mTopHeros && mTopHeros->btnEnabled()) mTopHeros->MarkShown(mCurTeamPos);
  const int heroId = hero->base_info().hero_id();
  const int level = hero->base_info().hero_level();
  onReFreshHeroCard(heroId, level);
  // While the tab is pending it is not filled here, which would put its work back into the opening
  // frame. A move made meanwhile is not lost, since the pending tab is later opened with the then
  // current mCurTeamPos.
  if (mTpmanager && !mTabPending) mTpmanager->onInitPackPos(mCurTeamPos, force);
  const HeroConfigData* row = hero::HeroRow(heroId);
  const TeamPosStatus& status = RedDotManager::Instance().getStatusByTeam(mCurTeamPos);
  onSetTabDot(status);
  if (mTpmanager) mTpmanager->onRefreshStatus(status);
  if (!row) {
    if (mLabelZiZhi) mLabelZiZhi->set_text(" - ");
    return;
  }
  if (mLabelZiZhi) mLabelZiZhi->set_text(std::to_string(row->aptitude));
  if (mHeroType) mHeroType->SetData(row);
  WriteNameLine(heroId, level);
  // The empty check also protects the draw below, where size() - 1 on an empty list would wrap
  // round to a huge upper bound.
  if (force || row->heroSounds.empty()) return;
  // Static, so the generator is seeded once and runs on between redraws and screens. The
  // distribution includes both ends: with three sounds it picks index 0, 1 or 2.
  static std::minstd_rand pick(std::random_device{}());
  const int entry = row->heroSounds[std::uniform_int_distribution<size_t>(0, row->heroSounds.size() - 1)(pick)];
  if (AudioManager* audio = AudioManager::Instance(); audio && entry > 0) audio->PlayTalkSound(entry);
}

// Reads mPackPos for the shown name, so the caller must have brought that up to date first. The
// level is a parameter because a level-up message carries its own.
void HeroTeamPopup::WriteNameLine(int heroId, int level) {
  const HeroConfigData* row = hero::HeroRow(heroId);
  if (!row || !mLabelName) return;
  mLabelName->set_text(hero::NameLine(hero::ShownName(mPackPos, *row), row->evolution, level));
  mLabelName->set_color(ConstDefine::GetColor(row->color));
}

void HeroTeamPopup::onReFreshHeroCard(int heroId, int level) {
  const HeroConfigData* row = hero::HeroRow(heroId);
  if (!row) return;
  WriteNameLine(heroId, level);
  mResId = row->resId;
  const HeroResConfigData* res = hero::ResRow(mResId);
  if (!res) return;
  engine::Ref<engine::Behaviour> self(this);
  hero::LoadCrossFaded(res->battleImage, heroId, &mTexRoleCard, self);
  if (res->backImage.empty()) {
    engine::Debug::LogError("Can not find the background texture by id : " + std::to_string(heroId));
    return;
  }
  // Neighbouring heroes can share a background; then only the role card is loaded. The path is
  // remembered before loading starts, so a second redraw of the same hero does not start the load
  // again.
  if (res->backImage == mTexName) return;
  mTexName = res->backImage;
  hero::LoadCrossFaded(res->backImage, heroId, &mTexBg, self);
}

// Opens the asked tab through the same handlers as the buttons; ChooseTab clears the pending flag
// on that way, while the default branch has to clear it itself.
void HeroTeamPopup::ShowPendingTab() {
  if (!mTabPending) return;
  // A tab that showed itself meanwhile stays.
  if (mTpmanager && mTpmanager->current()) {
    mTabPending = false;
    return;
  }
  switch (mTeamType) {
    case HeroTeamType::Infos: onClickInfo(); break;
    case HeroTeamType::Equip: onClickUpgrade(); break;
    case HeroTeamType::Jewel: onClickEvolution(); break;
    case HeroTeamType::Token: onClickXinJi(); break;
    // The advance button is only checked: its tab runs nothing.
    default:
      mTabPending = false;
      if (mTpmanager) mTpmanager->onInitPackPos(mCurTeamPos, true);
      break;
  }
}

// Does one stage per frame. Opened in frame 100 with the equipment type, frame 101 makes the
// hidden information tab, 102 builds the equipment template and 103 shows the filled tab. With the
// information type the tab already shows in 102. A template that is already loaded saves its
// frame.
void HeroTeamPopup::Update() {
  if (!mTabPending || engine::Time::frameCount() <= mOpenFrame) return;
  // The information tab is made first, hidden and unfilled, a frame before the asked tab shows
  // filled: another tab made with it, or the information tab filled as it is made, were more than
  // one frame's work.
  if (mTpmanager && !mTpmanager->current() && !mTpmanager->tab(tpType::tPheroInfos)) {
    mTpmanager->onPrepare(tpType::tPheroInfos);
    return;
  }
  // Another tab's template is built a frame before its tab is made and filled from it: the
  // three in one frame were the heaviest of the screen's opening.
  if (mTpmanager && !mTpmanager->current())
    if (const std::optional<tpType> tab = PendingTabKind(mTeamType); tab && mTpmanager->onPrepareTemplate(*tab)) return;
  ShowPendingTab();
}

void HeroTeamPopup::ChooseTab(HeroTeamType type, tpType tab) {
  if (mTabPending) {
    // Cleared so that Update does not later put the type asked for at opening over the tab chosen
    // by hand.
    mTabPending = false;
    // Another tab asked for first still finds the information tab made before it, unfilled.
    if (tab != tpType::tPheroInfos && mTpmanager && !mTpmanager->current()) mTpmanager->onPrepare(tpType::tPheroInfos);
  }
  if (!mTpmanager) return;
  // Set before the dots are refreshed, because onSetTabDot reads mTeamType for both the strip's
  // dots and the tab key.
  mTeamType = type;
  mTpmanager->onInitBasePart(tab, mCurTeamPos);
  const TeamPosStatus& status = RedDotManager::Instance().getStatusByTeam(mCurTeamPos);
  mTpmanager->onRefreshStatus(status);
  onSetTabDot(status);
}

void HeroTeamPopup::onClickInfo(engine::GameObject*) { ChooseTab(HeroTeamType::Infos, tpType::tPheroInfos); }
void HeroTeamPopup::onClickUpgrade(engine::GameObject*) { ChooseTab(HeroTeamType::Equip, tpType::tPequip); }
void HeroTeamPopup::onClickEvolution(engine::GameObject*) { ChooseTab(HeroTeamType::Jewel, tpType::tPJewel); }
void HeroTeamPopup::onClickXinJi(engine::GameObject*) { ChooseTab(HeroTeamType::Token, tpType::tPxinji); }
// The advance button changes nothing: a hero evolves from his evolution screen.
void HeroTeamPopup::onClickAdvance(engine::GameObject*) {}

// Steps through the positions as a ring. In a team of three, a step forward from 2 finds 3 < 3
// false and lands on 0, and a step back from 0 lands on 3 - 1 = 2.
void HeroTeamPopup::Move(int step) {
  if (mTeamCount <= 1) return;
  if (step > 0)
    mCurTeamPos = mCurTeamPos + 1 < mTeamCount ? mCurTeamPos + 1 : 0;
  else
    mCurTeamPos = mCurTeamPos <= 0 ? mTeamCount - 1 : mCurTeamPos - 1;
  onRefershHero(false);
  if (mTopHeros) mTopHeros->ReArrangePosition();
}

void HeroTeamPopup::onCardsRootSlide(engine::GameObject*, UIGesture::Directions direction, engine::Vector2) {
  if (direction == UIGesture::Directions::Left) Move(1);
  else if (direction == UIGesture::Directions::Right) Move(-1);
}

void HeroTeamPopup::onNext(engine::GameObject*) { Move(1); }
void HeroTeamPopup::onPreview(engine::GameObject*) { Move(-1); }

void HeroTeamPopup::onSelect(int teamPos) {
  mCurTeamPos = teamPos;
  onRefershHero(false);
}

void HeroTeamPopup::onClickCardInfo(engine::GameObject*) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("packpos", mPackPos);
  bundle->setValue("btntype", mPackPos == 1 ? kDetailBack : kDetailChangeHero);
  PanelManager::Instance().ShowPopup("panels/HeroDetailInfoPopup", bundle);
}

void HeroTeamPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::UPDATE_HERO_TEAM:
      // Counted again before the redraw, since later moves and selections are limited by this
      // number.
      mTeamCount = HeroesInTeam();
      onRefershHero(true);
      break;
    case MsgID::SELECT_TEAM_INDEX: {
      if (!bundle) break;
      const int t = bundle->getValue<int>("teamPos");
      // Positions without a hero are ignored: with three heroes, 3 and -1 leave the screen where
      // it is.
      if (t < 0 || t >= mTeamCount) break;
      mCurTeamPos = t;
      onRefershHero(false);
      break;
    }
    case MsgID::HERO_LEVELUP_REFRESH: {
      if (!bundle) {
        onRefershHero(true);
        break;
      }
      // The level comes from the message and not from the stored hero; only the name line is
      // rewritten, so power and tab stay as they were.
      const int level = bundle->getValue<int>("level");
      mPackPos = PackPosAt(mCurTeamPos);
      if (const module_hero::PBHero* hero = PlayerData::Instance().getHeroPkgInfoAt(mPackPos))
        WriteNameLine(hero->base_info().hero_id(), level);
      break;
    }
    // Nothing is drawn here. The flag waits for the next OnEnable, which redraws once and clears
    // it.
    case MsgID::ROLE_LEVELUP_UPDATE: isRoleUp = true; break;
    case MsgID::DRAG_TEAM_ROOT:
      if (mTopHeros) mTopHeros->onRefreshData();
      if (mTopHeros) mTopHeros->onSetTransPosition(kTutorialScrollPos);
      ButtonBase::RefreshKey("heroteam_tpheroteam");
      break;
    case MsgID::HEROTEAM_REDDOT: onRefreshRedDot(); break;
    default: onRefershHero(true); break;
  }
}

void HeroTeamPopup::OnEnable() {
  PanelBase::OnEnable();
  if (!isRoleUp) return;
  onRefershHero(true);
  isRoleUp = false;
}

void HeroTeamPopup::OnDestroy() {
  hero::FreeTexture(mTexRoleCard);
  hero::FreeTexture(mTexBg);
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

bool HeroTeamPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// Unlike the back key, the button also tells a running tutorial to go on, after the popup was
// asked to close.
void HeroTeamPopup::onBackPop(engine::GameObject*) {
  onBackKey();
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}
