/*
 * Shows one team hero with its present and next-level values and lets the player spend experience
 * books on it. A team position becomes a pack position, which goes out as an info request; the
 * reply fills the labels and sets the hero that later steps act on. A tapped book flies first and
 * sends its use request afterwards, and the reply to that starts the experience bar. The bar's
 * wraps raise the shown level one at a time, and its finish opens the summed change and asks for
 * fresh info. Start must have registered the two message ids before a reply can reach the popup.
 */
#include "hero/hero_up_popup.h"

#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/hero.h"
#include "core/msg_id.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/resources.h"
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
#include "ui/overlay/game_masks.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"

namespace {

using net_access::Request;

using hero::SetActive;
using hero::SetScale;
using hero::SetText;

}  // namespace

// Copies the widget references only. Pack position, shown level, flags, waiting change and running
// effect keep the header's defaults, and message registration belongs to each object's own Start.
// A new widget reference has to be added here and in VisitRefs.
HeroUpPopup::HeroUpPopup(const HeroUpPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mTexBg(o.mTexBg),
      mTexRoleCard(o.mTexRoleCard),
      mHeroType(o.mHeroType),
      mLabelName(o.mLabelName),
      mLabelPower1(o.mLabelPower1),
      mLabelPower2(o.mLabelPower2),
      mLabelAtc1(o.mLabelAtc1),
      mLabelAtc2(o.mLabelAtc2),
      mLabelAtcCount1(o.mLabelAtcCount1),
      mLabelAtcCount2(o.mLabelAtcCount2),
      mLabelwDefCount1(o.mLabelwDefCount1),
      mLabelwDefCount2(o.mLabelwDefCount2),
      mLabelfDefCount1(o.mLabelfDefCount1),
      mLabelfDefCount2(o.mLabelfDefCount2),
      mLabelBloodCount1(o.mLabelBloodCount1),
      mLabelBloodCount2(o.mLabelBloodCount2),
      mLabelLvCount1(o.mLabelLvCount1),
      mLabelLvCount2(o.mLabelLvCount2),
      mLabelEvoTip(o.mLabelEvoTip),
      mLabelExp(o.mLabelExp),
      mExpBar(o.mExpBar),
      mBtnRoleUp(o.mBtnRoleUp),
      mGoTip(o.mGoTip),
      mGoBookRoot(o.mGoBookRoot),
      stuffGridItem(o.stuffGridItem),
      tpHeros(o.tpHeros),
      mTransEffectRoot(o.mTransEffectRoot),
      mTransHeroUp(o.mTransHeroUp),
      mEffectUp1(o.mEffectUp1),
      mEffectUp2(o.mEffectUp2),
      UpEffect(o.UpEffect) {}

HeroUpPopup::~HeroUpPopup() {
  // The isInstance check keeps teardown from calling Instance() when no manager exists.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void HeroUpPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  // Each braced list has to hold pointers to one Ref type for auto to deduce it, so members are
  // grouped by type and not by their place on the panel.
  for (auto* r : {&mTexBg, &mTexRoleCard}) v.Visit(*r);
  v.Visit(mHeroType);
  for (auto* r : {&mLabelName, &mLabelPower1, &mLabelPower2, &mLabelAtc1, &mLabelAtc2, &mLabelAtcCount1,
                  &mLabelAtcCount2, &mLabelwDefCount1, &mLabelwDefCount2, &mLabelfDefCount1, &mLabelfDefCount2,
                  &mLabelBloodCount1, &mLabelBloodCount2, &mLabelLvCount1, &mLabelLvCount2, &mLabelEvoTip, &mLabelExp})
    v.Visit(*r);
  v.Visit(mExpBar);
  for (auto* r : {&mBtnRoleUp, &mGoTip, &mGoBookRoot, &mEffectUp1, &mEffectUp2, &UpEffect, &mEffectHeroUp})
    v.Visit(*r);
  for (auto& b : stuffGridItem) v.Visit(b);
  v.Visit(tpHeros);
  v.Visit(mTransEffectRoot);
  v.Visit(mTransHeroUp);
}

void HeroUpPopup::Start() {
  uikit::OnClick(mBtnRoleUp.get(), this, &HeroUpPopup::onClickRoleUp);
  if (tpHeros)
    tpHeros->SelectItem = engine::Bind(this, &HeroUpPopup::onRefreshData);
  PanelBase::Start();
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_UPGRATE_INFO, this);
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_UPGRADE_POPUP_UP, this);
  hero::WireBookPage(this, mExpBar.get(), stuffGridItem, kBookIds, kUseLevels);
  // Hidden by scale, so the book objects stay active; InitInfos sets the scale to 1 once it knows
  // the hero takes books.
  SetScale(mGoBookRoot, 0);
  hero::MakeFrame(this, kFrameHeight, "HeroUpPopup_Title", "heroup_btnclose",
                  engine::Bind(this, &HeroUpPopup::onClickBack));
}

void HeroUpPopup::OnDestroy() {
  if (MsgManager::isInstance()) {
    MsgManager::Instance().RemoveMsgHandler(MsgID::HERO_UPGRATE_INFO, this);
    MsgManager::Instance().RemoveMsgHandler(MsgID::HERO_UPGRADE_POPUP_UP, this);
  }
  hero::FreeTexture(mTexRoleCard);
  hero::FreeTexture(mTexBg);
}

// A null bundle means team position 0. OnChangeIndex stays silent when the position is already
// selected, as 0 is on a new strip, so the direct onRefreshData call is what makes sure the info
// is requested.
void HeroUpPopup::initialize(const BundlePtr& bundle) {
  const int teamPos = bundle ? bundle->getValue<int>("teamPos") : 0;
  if (tpHeros) tpHeros->OnChangeIndex(teamPos);
  onRefreshData(teamPos);
}

// Only stops the bar effects and sends the request. Labels and mPackPos stay with the earlier hero
// until the reply reaches InitInfos.
void HeroUpPopup::onRefreshData(int index) {
  if (mEffectUp1 && mEffectUp1->activeSelf()) mEffectUp1->SetActive(false);
  if (mEffectUp2 && mEffectUp2->activeSelf()) mEffectUp2->SetActive(false);
  const PlayerData& p = PlayerData::Instance();
  if (!p.heroTeam) return;
  Request().HeroUpgrateInfo(p.heroTeam->getHeroPosAtTeamIndex(index));
}

void HeroUpPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::HERO_UPGRATE_INFO) {
    InitInfos(bundle);
  } else if (msgID == MsgID::HERO_UPGRADE_POPUP_UP) {
    // The bar is started before the book counts are read again from the pack.
    onUserPill(bundle);
    onRefreshStuff();
  }
}

void HeroUpPopup::InitInfos(const BundlePtr& bundle) {
  if (!bundle) return;
  isMax = bundle->getValue<bool>("IsMax");
  // Set before anything is drawn, because onReFreshHeroCard and checkLevel read mPackPos instead
  // of taking it as a parameter.
  mPackPos = bundle->getValue<int>("HeroPos");
  auto info = bundle->getValue<std::shared_ptr<module_hero::PBHeroFightInfo>>("Info");
  if (GuideManager* guide = GuideManager::Instance(); guide && guide->IsGuiding())
    MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  const PlayerData& p = PlayerData::Instance();
  const module_hero::PBHero* h = p.getHeroPkgInfoAt(mPackPos);
  if (!h) {
    engine::Debug::LogError("HeroUpPopup: no hero at pack position " + std::to_string(mPackPos));
    return;
  }
  const HeroConfigData* row = hero::HeroRow(h->base_info().hero_id());
  if (mHeroType) mHeroType->SetData(row);
  // MarkShown moves the highlight without calling SelectItem. OnChangeIndex here could send
  // another info request from inside the handling of a reply.
  if (tpHeros && p.heroTeam) tpHeros->MarkShown(p.heroTeam->getTeamIndex(mPackPos));
  mCurrentLevel = h->base_info().hero_level();
  onReFreshHeroCard(h->base_info().hero_id(), mCurrentLevel);
  const hero::ValueLabels now{mLabelAtc1.get(), mLabelPower1.get(), mLabelAtcCount1.get(), mLabelwDefCount1.get(),
                              mLabelfDefCount1.get(), mLabelBloodCount1.get()};
  const hero::ValueLabels next{mLabelAtc2.get(), mLabelPower2.get(), mLabelAtcCount2.get(), mLabelwDefCount2.get(),
                               mLabelfDefCount2.get(), mLabelBloodCount2.get()};
  // Without a gain the next-level column comes out empty, which is the final state for the leading
  // hero and at the maximum. Other heroes get the column filled by the second call below.
  hero::ShowValues(*h, now, next, nullptr);
  SetText(mLabelLvCount1, LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(mCurrentLevel), std::to_string(p.level)}));
  // Pack position 1 is the leading hero: it shows the button and tip in place of the books and has
  // no next-level text.
  if (mPackPos == 1) {
    SetActive(mBtnRoleUp, true);
    SetScale(mGoBookRoot, 0);
    SetActive(mGoTip, true);
    SetText(mLabelLvCount2, "");
    SetText(mLabelEvoTip, "");
    checkLevel(true);
    return;
  }
  // A missing row counts as 0 and gives the same fully evolved text as a row without evoLevel.
  const int evoLevel = row ? row->evoLevel : 0;
  SetText(mLabelEvoTip, evoLevel <= 0 ? LanguageUtil::Get("HeroUpPopup_EvoMax") : LanguageUtil::Get("HeroUpPopup_EvoTip", std::vector<std::string>{std::to_string(evoLevel)}));
  SetActive(mBtnRoleUp, false);
  SetActive(mGoTip, false);
  SetScale(mGoBookRoot, 1);
  if (isMax) {
    SetText(mLabelLvCount2, "");
    checkLevel(true);
    for (auto& b : stuffGridItem)
      if (b) b->set_ItemSat(0);
    return;
  }
  // Brings back the colours by owned count, since a hero shown earlier at its maximum left the
  // books grey.
  for (auto& b : stuffGridItem)
    if (b) b->refreshSat();
  // A reply without Info is treated as an empty message, so the pointer is never dereferenced when
  // null.
  const module_hero::PBHeroFightInfo gain = info ? *info : module_hero::PBHeroFightInfo();
  hero::ShowValues(*h, now, next, &gain);
  SetText(mLabelLvCount2, LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(mCurrentLevel + 1), std::to_string(p.level)}));
  checkLevel(true);
}

// Draws name, colour and the two pictures. A hero with evolution 1 at level 2 reads "Wu+1(Lv.2)".
// Without a hero row nothing changes; without a resource row the text is updated and the pictures
// stay.
void HeroUpPopup::onReFreshHeroCard(int heroId, int level) {
  const HeroConfigData* row = hero::HeroRow(heroId);
  if (!row) return;
  if (mLabelName) {
    mLabelName->set_text(hero::NameLine(hero::ShownName(mPackPos, *row), row->evolution, level));
    mLabelName->set_color(ConstDefine::GetColor(row->color));
  }
  mResId = row->resId;
  const HeroResConfigData* res = hero::ResRow(mResId);
  if (!res) return;
  engine::Ref<engine::Behaviour> self(this);
  hero::LoadCrossFaded(res->battleImage, heroId, &mTexRoleCard, self);
  hero::LoadCrossFaded(res->backImage, heroId, &mTexBg, self);
}

// Writes experience inside the current level: 150 in total at level 2, with rows at 100 and 300,
// gives 50/200. The figures come from the stored hero, not mCurrentLevel, so the text can be ahead
// of a bar still running. Callers inside a run pass false to leave the bar's motion alone.
void HeroUpPopup::checkLevel(bool setBar) {
  if (mPackPos < 0) return;
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mPackPos);
  if (!h) return;
  const bool role = mPackPos == 1;
  const hero::BarTarget in = hero::ExpIntoLevel(*h, role);
  SetText(mLabelExp, LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(in.have), std::to_string(in.need)}));
  if (!setBar || !mExpBar) return;
  const HeroExpConfigData* cur = hero::ExpRow(h->base_info().hero_level());
  // The leading hero counts by the roleExp column: 80 in total less 50 for level 2 puts the bar at
  // 30.
  mExpBar->setValue(role ? h->base_info().hero_exp() - (cur ? cur->roleExp : 0) : in.have, in.need);
}

void HeroUpPopup::onClickExpPill(ItemExpBook* book) { UseBook(book); }

void HeroUpPopup::onLongPress(ItemExpBook* book) { UseBook(book); }

// Taps and hold repeats both end here. An owned book is used; one with count 0 opens the popup of
// its sources instead.
void HeroUpPopup::UseBook(ItemExpBook* book) {
  if (!book || book->ItemId() <= 0) return;
  if (book->CurrentCount() > 0) {
    setUserEffect(book->Index(), book->ItemId());
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("item_id", book->ItemId());
  PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
}

void HeroUpPopup::setUserEffect(int index, int itemId) {
  if (isMax) return;
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mPackPos);
  if (!h || hero::RefusedByLevelCap(*h)) return;
  // The index is checked because the book's place is only the start of the flight; without one,
  // FlyBook gets null.
  const bool placed = index >= 0 && index < static_cast<int>(stuffGridItem.size()) &&
                      stuffGridItem[static_cast<size_t>(index)];
  // The position is copied so that a reply for another hero arriving during the flight cannot
  // redirect the book. The callback holds no pointer to the popup either.
  const int pos = mPackPos;
  hero::FlyBook(placed ? stuffGridItem[static_cast<size_t>(index)]->gameObject() : nullptr, mTransEffectRoot.get(),
                index, [pos, itemId] { Request().HeroUsePill(pos, itemId, true); });
}

void HeroUpPopup::onUserPill(const BundlePtr& bundle) {
  if (!bundle) return;
  setBarValue(bundle->getValue<bool>("IsCirt"));
  // Gains add up over several uses until onFinish shows them: 3 attack and then 7 are shown as 10.
  hero::AddAttrChange(m_heroAttrChange, bundle);
}

void HeroUpPopup::onRefreshStuff() {
  for (auto& b : stuffGridItem)
    if (b) b->set_CurrentCount(PackData::Instance().GetPropNumById(b->ItemId()));
}

void HeroUpPopup::setBarValue(bool isCirt) {
  if (isCirt) hero::PlayCritical(UpEffect);
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mPackPos);
  if (!h || !mExpBar) return;
  // Stored level less shown level is the number of wraps: 5 - 2 = 3. mCurrentLevel is left alone
  // here, as onUpgrade raises it with each wrap.
  const int circles = h->base_info().hero_level() - mCurrentLevel;
  reqLevel = circles > 0;
  const hero::BarTarget to = hero::ExpBarTarget(*h);
  SetActive(mEffectUp1, true);
  SetActive(mEffectUp2, true);
  mExpBar->scrollTo(to.have, to.need, circles > 0 ? circles : 0, 0);
}

// Runs once per wrap of the bar, so the shown level catches up with the stored one step by step.
void HeroUpPopup::onUpgrade(ExperienceBar*) {
  isUpFinished = true;
  ++mCurrentLevel;
  onInitEffectUp();
  checkLevel(false);
}

void HeroUpPopup::onInitEffectUp() {
  // While one effect is alive no second is started, so wraps within its 1.8 seconds share it.
  if (mEffectHeroUp || !mTransHeroUp) return;
  mEffectHeroUp = hero::PlayFullScreenEffect(kLevelUpEffect, mTransHeroUp.get(), kEffectSeconds);
}

void HeroUpPopup::ResetUpEffect() {
  if (UpEffect) UpEffect->transform()->set_localScale(engine::Vector3::zero());
}

void HeroUpPopup::onFinish(ExperienceBar*) {
  checkLevel(false);
  SetActive(mEffectUp1, false);
  SetActive(mEffectUp2, false);
  // A run that passed no level ends here and keeps the summed change for a later one.
  if (!isUpFinished && !reqLevel) return;
  hero::ShowAttrChange(m_heroAttrChange);
  isUpFinished = false;
  Request().HeroUpgrateInfo(mPackPos);
}

void HeroUpPopup::onClickRoleUp(engine::GameObject*) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("item_id", 1);
  PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
}

void HeroUpPopup::onClickBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(std::string(kPath)); }

// Also sends HERO_LEVELUP_REFRESH, which the frame's close button does not.
bool HeroUpPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  MsgManager::Instance().SendMsg(MsgID::HERO_LEVELUP_REFRESH);
  return true;
}
