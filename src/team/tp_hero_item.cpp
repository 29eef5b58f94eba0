/*
 * Draws one slot of the team strip from the player's data and turns taps on it into a selection
 * callback or a popup, while presses and drags go on to the scrolled object. onRefreshData has to
 * run first: it stores the position and the support, empty and lock flags that OnClick branches
 * on. Those flags hold the state of the last refresh, so a battle slot must be refreshed after the
 * team or the role's level changes before a tap acts on the new state.
 */
#include "team/tp_hero_item.h"

#include <memory>
#include <string>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "hero/partner_change_popup.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "team/support_team_popup.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

constexpr const char* kSupportKey = "TeamPos_Pos7";

using uikit::optional_parts::Show;

// Both the lock display and the tap on the support slot read the level here, so the two use the
// same threshold.
int SupportOpenLevel() { return PlayerData::Instance().OpenLevelOf(kSupportKey); }

std::string UnlockText(int level) { return LanguageUtil::Get("TeamPos_UnlockLevel", {std::to_string(level)}); }

}  // namespace

// The hero card, position and flags are not taken over: a copy starts at position -1 without a
// card, ignores taps until it is refreshed, and then makes a card of its own.
TpHeroItem::TpHeroItem(const TpHeroItem& o)
    : TopHeroSlot(o),
      mGoEmptyPos(o.mGoEmptyPos),
      mGoLockSupport(o.mGoLockSupport),
      mGoUnlockSupport(o.mGoUnlockSupport),
      mGoOnTeamIcon(o.mGoOnTeamIcon),
      mGoLockIcon(o.mGoLockIcon),
      mGoSelectIcon(o.mGoSelectIcon),
      mGoDragObject(o.mGoDragObject),
      mGoRedDot(o.mGoRedDot),
      mLabelLevel(o.mLabelLevel),
      mLabelUnlockLevel(o.mLabelUnlockLevel),
      mLabelSupportLevel(o.mLabelSupportLevel) {}

// The card is visited here although the copy constructor leaves it out. A new Ref field has to be
// added to these lists by hand.
void TpHeroItem::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mGoEmptyPos, &mGoLockSupport, &mGoUnlockSupport, &mGoOnTeamIcon, &mGoLockIcon, &mGoSelectIcon,
                  &mGoDragObject, &mGoRedDot})
    v.Visit(*r);
  for (auto* r : {&mLabelLevel, &mLabelUnlockLevel, &mLabelSupportLevel}) v.Visit(*r);
  v.Visit(mHeroCard);
}

void TpHeroItem::Start() {
  uikit::UIEventListener* listener = uikit::UIEventListener::Get(gameObject());
  listener->onClick = engine::Bind(this, [](TpHeroItem* self, engine::GameObject*) { self->OnClick(); });
  listener->onPress =
      engine::Bind(this, [](TpHeroItem* self, engine::GameObject*, bool pressed) { self->OnPress(pressed); });
  listener->onDrag =
      engine::Bind(this, [](TpHeroItem* self, engine::GameObject*, engine::Vector2 delta) { self->OnDrag(delta); });
}

void TpHeroItem::onRefreshData(int teamPos) {
  // The key is set before the support branch, so the support slot gets one too; position 1 becomes
  // "heroteam_tpheroteam_1".
  ButtonBase::Creat(gameObject(), "heroteam_tpheroteam_" + std::to_string(teamPos));
  // Positions 0 to 5 are battle places. The support branch leaves the empty and lock flags as they
  // were, which is why OnClick must test mSupport first.
  if (teamPos >= kSupportSlot) {
    mSupport = true;
    mTeamPos = teamPos;
    RefreshSupport();
    return;
  }
  mSupport = false;
  mTeamPos = teamPos;
  PlayerData& p = PlayerData::Instance();
  // A missing team and a place without a hero both give a negative position, and so both end as an
  // empty slot.
  const int packPos = p.heroTeam ? p.heroTeam->getHeroPosAtTeamIndex(teamPos) : -1;
  const module_hero::PBHero* hero = packPos < 0 ? nullptr : p.getHeroPkgInfoAt(packPos);
  // A position naming a hero the package lacks shows as open rather than as a blank card.
  mPosEmpty = hero == nullptr;
  Show(mGoEmptyPos, mPosEmpty);
  // The card is hidden rather than destroyed, so it can be used again when a hero takes the place.
  if (mHeroCard) mHeroCard->gameObject()->SetActive(!mPosEmpty);
  if (mLabelLevel) mLabelLevel->gameObject()->SetActive(!mPosEmpty);
  if (mPosEmpty) {
    const int unlock = p.UnlockLevelByPos(mTeamPos);
    // Reaching the level is enough: at role level 10, a place that unlocks at 8 or 10 is open and
    // one at 14 is locked.
    mPosLock = p.level < unlock;
    Show(mGoOnTeamIcon, !mPosLock);
    Show(mGoLockIcon, mPosLock);
    if (mLabelUnlockLevel) {
      mLabelUnlockLevel->gameObject()->SetActive(mPosLock);
      if (mPosLock) mLabelUnlockLevel->set_text(UnlockText(unlock));
    }
    return;
  }
  // An occupied place is never locked, whatever the role's level, so marks left from an earlier
  // empty state are taken down.
  mPosLock = false;
  Show(mGoOnTeamIcon, false);
  Show(mGoLockIcon, false);
  if (mLabelUnlockLevel) mLabelUnlockLevel->gameObject()->SetActive(false);
  // The card is made at the first refresh that finds a hero. If that fails, the level label is not
  // updated and the next refresh tries again.
  if (!mHeroCard) {
    HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
    if (!card) return;
    card->transform()->SetParent(transform(), false);
    card->transform()->set_localScale({kCardScale, kCardScale, kCardScale});
    card->transform()->set_localPosition(engine::Vector3::zero());
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kCardDepth);
    mHeroCard = card;
  }
  mHeroCard->set_heroId(hero->base_info().hero_id());
  if (mLabelLevel) mLabelLevel->set_text(std::to_string(hero->base_info().hero_level()));
}

void TpHeroItem::RefreshSupport() {
  const int open = SupportOpenLevel();
  if (mLabelSupportLevel) mLabelSupportLevel->set_text(UnlockText(open));
  const bool locked = PlayerData::Instance().level < open;
  Show(mGoLockSupport, locked);
  Show(mGoUnlockSupport, !locked);
}

void TpHeroItem::OnClick() {
  PlayerData& p = PlayerData::Instance();
  if (mSupport) {
    // The level is read afresh here, so a level gained since the last refresh counts at once, even
    // if the lock icon still shows.
    if (p.level >= SupportOpenLevel()) PanelManager::Instance().ShowPopup(HeroSupportPopup::kPath, nullptr);
    return;
  }
  if (mTeamPos < 0) return;
  if (!mPosEmpty) {
    if (OnClickState.get()) OnClickState.get()(mTeamPos);
    return;
  }
  if (mPosLock) return;
  auto bundle = std::make_shared<Bundle>();
  // Owning more heroes than the position's index stands for having one to spare: position 2 needs
  // at least three, and with two the tap leads to the hero source instead.
  if (static_cast<int>(p.heroPackage.Count()) > mTeamPos) {
    bundle->setValue("hero", static_cast<int>(HeroStatus::Team));
    bundle->setValue("teamIndex", mTeamPos);
    PanelManager::Instance().ShowPopup(PartnerChangePopup::kPath, bundle);
    if (GuideManager* guide = GuideManager::Instance(); guide && guide->IsGuiding())
      MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
    return;
  }
  bundle->setValue("item_id", kHeroSourceItem);
  PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
}

// The first position passes nothing on: it stands apart from the scrolled part.
void TpHeroItem::OnDrag(engine::Vector2 delta) {
  // The call goes by method name, so the receiver must register "OnDrag" and "OnPress" under
  // exactly these names.
  if (mTeamPos != 0 && mGoDragObject) mGoDragObject->SendMessage("OnDrag", delta);
}

void TpHeroItem::OnPress(bool pressed) {
  if (mTeamPos != 0 && mGoDragObject) mGoDragObject->SendMessage("OnPress", pressed);
}

void TpHeroItem::set_StateSelect(bool value) {
  // The icon is touched on a change alone. As the state starts false, a first call with false
  // leaves the icon as the prefab set it.
  if (value == mStateSelect) return;
  mStateSelect = value;
  onChangeState();
}

void TpHeroItem::onChangeState() { Show(mGoSelectIcon, mStateSelect); }

// Unlike the selection, the dot is not remembered; each call simply sets the icon.
void TpHeroItem::set_setDot(bool value) { Show(mGoRedDot, value); }
