/*
 * Runs a hero's upgrade page as a loop of requests and replies. InitInfos(int) stores the team
 * position and asks for a preview; the reply returns through HandleMessage and fills labels, bar
 * and books. Clicking a book lowers its count at once and sends the use when its flight ends, and
 * the reply to that scrolls the bar. onUpgrade then counts a passed level, and onFinish shows the
 * gathered gains and asks for the next preview. mPackPos stays -1 until a preview is accepted, and
 * mCurrentLevel is the level the bar has reached, which may lag behind the player data.
 */
#include "team/tp_upgrade.h"

#include <string>
#include <vector>

#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_manager.h"
#include "hero/exp_book_use.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

// Pack position of the hero that gets the tip instead of the book row, no next-level column, and
// its own experience reckoning through the flag given to ExpIntoLevel.
constexpr int kRoleHero = 1;

using net_access::Request;

using hero::SetActive;
using hero::SetScale;
using hero::SetText;

std::string Formatted(const char* key, int value) {
  return LanguageUtil::Get(key, std::vector<std::string>{std::to_string(value)});
}

}  // namespace

// Positions, level, flags and the gathered change are not taken over, so a copy starts at mPackPos
// -1 and waits for a preview of its own.
TpUpgrade::TpUpgrade(const TpUpgrade& o)
    : HeroTeamBase(o), IMsgHandler(o),
      mTransEffectRoot(o.mTransEffectRoot),
      mLabelAtc1(o.mLabelAtc1),
      mLabelAtc2(o.mLabelAtc2),
      mLabelLvCount1(o.mLabelLvCount1),
      mLabelLvCount2(o.mLabelLvCount2),
      mLabelAtcCount1(o.mLabelAtcCount1),
      mLabelAtcCount2(o.mLabelAtcCount2),
      mLabelBloodCount1(o.mLabelBloodCount1),
      mLabelBloodCount2(o.mLabelBloodCount2),
      mLabelwDefCount1(o.mLabelwDefCount1),
      mLabelwDefCount2(o.mLabelwDefCount2),
      mLabelfDefCount1(o.mLabelfDefCount1),
      mLabelfDefCount2(o.mLabelfDefCount2),
      mLabelExp(o.mLabelExp),
      mExpBar(o.mExpBar),
      mEffectUp1(o.mEffectUp1),
      mEffectUp2(o.mEffectUp2),
      UpEffect(o.UpEffect),
      mGoBookRoot(o.mGoBookRoot),
      mGoTip(o.mGoTip),
      mBtnBack(o.mBtnBack),
      stuffGridItem(o.stuffGridItem) {}

TpUpgrade::~TpUpgrade() {
  // The bus was handed a bare this, so no registration may outlive the object. The isInstance test
  // keeps shutdown from calling on a manager that is already gone.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// A new engine::Ref member has to be added both here and in the copy constructor.
void TpUpgrade::VisitRefs(engine::RefVisitor& v) {
  HeroTeamBase::VisitRefs(v);
  v.Visit(mTransEffectRoot);
  for (auto* r : {&mLabelAtc1, &mLabelAtc2, &mLabelLvCount1, &mLabelLvCount2, &mLabelAtcCount1, &mLabelAtcCount2,
                  &mLabelBloodCount1, &mLabelBloodCount2, &mLabelwDefCount1, &mLabelwDefCount2, &mLabelfDefCount1,
                  &mLabelfDefCount2, &mLabelExp})
    v.Visit(*r);
  v.Visit(mExpBar);
  for (auto* r : {&mEffectUp1, &mEffectUp2, &UpEffect, &mGoBookRoot, &mGoTip, &mBtnBack}) v.Visit(*r);
  for (auto& b : stuffGridItem) v.Visit(b);
}

void TpUpgrade::Start() {
  Listen();
  hero::WireBookPage(this, mExpBar.get(), stuffGridItem, expBooKIds, useLevels);
  uikit::OnClick(mBtnBack.get(), this, &TpUpgrade::onClickBack);
  // The row waits for the first preview, unless it came before this start.
  if (mPackPos < 0) {
    SetScale(mGoBookRoot, 0);
  } else {
    // Counts are looked up by ItemId, so this must follow WireBookPage, which is handed the ids.
    onRefreshStuff();
    refreshBooks();
  }
}

// Called from Start and from each request in InitInfos(int), so the same handler and id reach the
// bus repeatedly.
void TpUpgrade::Listen() {
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_UPGRATE_INFO, this);
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_UPGRADE_POPUP_UP, this);
  MsgManager::Instance().AddMsgHandler(MsgID::PACK_UPDATE, this);
}

void TpUpgrade::OnDestroy() {
  if (!MsgManager::isInstance()) return;
  MsgManager::Instance().RemoveMsgHandler(MsgID::HERO_UPGRATE_INFO, this);
  MsgManager::Instance().RemoveMsgHandler(MsgID::HERO_UPGRADE_POPUP_UP, this);
  MsgManager::Instance().RemoveMsgHandler(MsgID::PACK_UPDATE, this);
}

void TpUpgrade::setDepth(int mainDepth) { UIWidgetDepthFixer::setBaseDepth(gameObject(), mainDepth + 1); }

void TpUpgrade::InitInfos(int teamPos) {
  // The same hero while the bar turns: the animation's end asks again.
  if (teamPos == mTeamPos && Turning()) return;
  // mPackPos still names the previous hero until the reply is accepted; the reply is checked
  // against mTeamPos.
  mTeamPos = teamPos;
  SetActive(mEffectUp1, false);
  SetActive(mEffectUp2, false);
  const PlayerData& p = PlayerData::Instance();
  // A new tab asks before its Start has run: the reply must find it listening.
  Listen();
  // Without a team the request carries -1 as the position.
  Request().HeroUpgrateInfo(p.heroTeam ? p.heroTeam->getHeroPosAtTeamIndex(teamPos) : -1);
}

void TpUpgrade::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::HERO_UPGRATE_INFO) {
    InitInfos(bundle);
  } else if (msgID == MsgID::HERO_UPGRADE_POPUP_UP) {
    // A use made on another screen for another hero is not this page's.
    if (bundle && bundle->contains("HeroPos") && bundle->getValue<int>("HeroPos") != mPackPos) return;
    onUserPill(bundle);
  } else if (msgID == MsgID::PACK_UPDATE) {
    onRefreshStuff();
  }
}

void TpUpgrade::onRefreshStuff() {
  for (auto& b : stuffGridItem) {
    if (!b) continue;
    b->set_CurrentCount(PackData::Instance().GetPropNumById(b->ItemId()));
    if (isMax) b->set_ItemSat(0);
  }
}

void TpUpgrade::InitInfos(const BundlePtr& bundle) {
  if (!bundle) return;
  const int packPos = bundle->getValue<int>("HeroPos");
  const PlayerData& p = PlayerData::Instance();
  // The preview another screen asked for another hero leaves this page alone.
  if (p.heroTeam && mTeamPos >= 0 && p.heroTeam->getHeroPosAtTeamIndex(mTeamPos) != packPos) return;
  const module_hero::PBHero* h = p.getHeroPkgInfoAt(packPos);
  if (!h) {
    engine::Debug::LogError("TpUpgrade: no hero at pack position " + std::to_string(packPos));
    return;
  }
  // The hero's pushes arrive before the use's reply; the bar's end refreshes.
  if (packPos == mPackPos && Turning()) return;
  // State changes start here, after the guards, so a rejected preview leaves the page as it was.
  isMax = bundle->getValue<bool>("IsMax");
  mPackPos = packPos;
  auto gain = bundle->getValue<std::shared_ptr<module_hero::PBHeroFightInfo>>("Info");
  if (GuideManager* guide = GuideManager::Instance(); guide && guide->IsGuiding())
    MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  mCurrentLevel = h->base_info().hero_level();
  SetText(mLabelLvCount1, Formatted("HeroLevel", mCurrentLevel));
  const bool role = mPackPos == kRoleHero;
  SetActive(mGoTip, role);
  SetScale(mGoBookRoot, role ? 0.0f : 1.0f);
  // The second column needs a hero that is not the role, a level below the top and a gain in the
  // reply. At level 18 with a gain the labels read 18 and 19; otherwise the second one is emptied.
  const bool next = !role && !isMax && gain;
  const hero::ValueLabels now{mLabelAtc1.get(), nullptr, mLabelAtcCount1.get(), mLabelwDefCount1.get(),
                              mLabelfDefCount1.get(), mLabelBloodCount1.get()};
  const hero::ValueLabels after{mLabelAtc2.get(), nullptr, mLabelAtcCount2.get(), mLabelwDefCount2.get(),
                                mLabelfDefCount2.get(), mLabelBloodCount2.get()};
  hero::ShowValues(*h, now, after, next ? gain.get() : nullptr);
  SetText(mLabelLvCount2, next ? Formatted("HeroLevel_Green", mCurrentLevel + 1) : std::string());
  refreshBooks();
  checkLevel(true);
}

void TpUpgrade::refreshBooks() {
  const bool role = mPackPos == kRoleHero;
  for (auto& b : stuffGridItem) {
    if (!b) continue;
    if (isMax && !role) b->set_ItemSat(0);
    else b->refreshSat();
  }
}

bool TpUpgrade::Turning() const { return mExpBar && mExpBar->running(); }

// The figures come from the player data, not from mCurrentLevel: when two levels are passed, the
// text shows the final level's numbers after the first turn. Callers reacting to the moving bar
// pass false, since setValue would cut into its scroll.
void TpUpgrade::checkLevel(bool setBar) {
  if (mPackPos < 0) return;
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mPackPos);
  if (!h) return;
  const hero::BarTarget in = hero::ExpIntoLevel(*h, mPackPos == kRoleHero);
  SetText(mLabelExp, LanguageUtil::Get("Common_Num1OfNum2",
                                       std::vector<std::string>{std::to_string(in.have), std::to_string(in.need)}));
  if (setBar && mExpBar) mExpBar->setValue(in.have, in.need);
}

void TpUpgrade::onClickExpPill(ItemExpBook* book) { UseBook(book); }

void TpUpgrade::onLongPress(ItemExpBook* book) { UseBook(book); }

void TpUpgrade::UseBook(ItemExpBook* book) {
  if (!book || book->ItemId() <= 0 || book->CurrentCount() <= 0) return;
  setUserEffect(book->Index(), book->ItemId());
}

void TpUpgrade::setUserEffect(int index, int itemId) {
  // The refusals come before the count drops and the flight starts, so a refused use leaves
  // nothing to undo.
  if (isMax) return;
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mPackPos);
  if (!h || hero::RefusedByLevelCap(*h)) return;
  ItemExpBook* book = index >= 0 && index < static_cast<int>(stuffGridItem.size())
                          ? stuffGridItem[static_cast<size_t>(index)].get()
                          : nullptr;
  // Lowered ahead of the reply so that quick clicks see what is left: with two books, the third
  // click stops at UseBook's count test.
  if (book) book->set_CurrentCount(book->CurrentCount() - 1);
  // The callback holds plain values instead of this, so it names the hero of the click even if the
  // page has since moved to another hero or been destroyed.
  const int pos = mPackPos;
  hero::FlyBook(book ? book->gameObject() : nullptr, mTransEffectRoot.get(), index,
                [pos, itemId] { Request().HeroUsePill(pos, itemId, true); });
}

void TpUpgrade::onUserPill(const BundlePtr& bundle) {
  if (!bundle) return;
  setBarValue(bundle->getValue<bool>("IsCirt"));
  // Gains add up over several uses until a level is passed: 3 and then 7 are shown as one 10.
  hero::AddAttrChange(m_heroAttrChange, bundle);
}

void TpUpgrade::setBarValue(bool isCirt) {
  if (isCirt) hero::PlayCritical(UpEffect);
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mPackPos);
  if (!h || !mExpBar) return;
  // Turns still owed, counted from the level already shown. From 18 to 20 it is 2; if the bar has
  // reached 19 when another use brings the hero to 21, it is again 2. This needs player data
  // updated before the reply is handled.
  const int circles = h->base_info().hero_level() - mCurrentLevel;
  const hero::BarTarget to = hero::ExpBarTarget(*h);
  SetActive(mEffectUp1, true);
  SetActive(mEffectUp2, true);
  mExpBar->scrollTo(to.have, to.need, circles > 0 ? circles : 0);
}

// Counts one level per call and marks that onFinish has a change to show.
void TpUpgrade::onUpgrade(ExperienceBar*) {
  isUpFinished = true;
  ++mCurrentLevel;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("level", mCurrentLevel);
  MsgManager::Instance().SendMsg(MsgID::HERO_LEVELUP_REFRESH, bundle);
  checkLevel(false);
}

void TpUpgrade::onFinish(ExperienceBar*) {
  checkLevel(false);
  SetActive(mEffectUp1, false);
  SetActive(mEffectUp2, false);
  // A scroll that stayed within the level ends here, and its gains wait in m_heroAttrChange for a
  // later one.
  if (!isUpFinished) return;
  hero::ShowAttrChange(m_heroAttrChange);
  isUpFinished = false;
  // Asked for after the scroll, because a preview of the same hero is dropped while the bar turns.
  Request().HeroUpgrateInfo(mPackPos);
}

void TpUpgrade::onClickBack(engine::GameObject*) {
  auto* manager = gameObject()->GetComponentInParent<TpManager>();
  if (!manager) return;
  manager->onInitBasePart(tpType::tPheroInfos, mTeamPos);
  manager->onRefreshStatus(RedDotManager::Instance().getStatusByTeam(mTeamPos));
}
