/*
 * Draws a grid of lanterns, turns one over when its state changes, and unrolls a poem beside it.
 * The grid's InitInfo is the entry for both cases: the first call for an index builds the lantern
 * in its current state without animation, and a later call acts only if is_opened differs. A tap
 * merely sends a request, so the turn waits for such a later call. The turn and the scroll both
 * run in two steps, the second started by the first one's finish callback. The grid also keeps the
 * players that pulse the lamps, and stops them before a lantern turns.
 */
#include "activity/festival/lantern_grid.h"

#include <string>

#include "activity/festival/festival_common.h"
#include "core/language_util.h"
#include "core/textutil/strings.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "tween/action/action_player.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/own_tweens.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;
using festival::Show;

namespace {

// Starts a position tween with nothing left of an earlier one's callbacks.
uikit::TweenPosition* MoveTo(engine::Transform* t, float seconds, Vector3 to) {
  if (!t) return nullptr;
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(t->gameObject(), seconds, to);
  if (tween) tween->onFinished.clear();
  return tween;
}

// Old callbacks are cleared even when done is empty, so a plain turn cannot fire what an earlier
// one left behind.
void Turn(GameObject* go, float to, std::function<void()> done = nullptr) {
  if (!go) return;
  auto* tween = TweenerRotationY::To(go, 0.3f, to);
  if (!tween) return;
  tween->onFinish().clear();
  if (done) tween->onFinish().push_back([done = std::move(done)](TweenerBase*) { done(); });
}

}  // namespace

// ---- The poem scroll

void YXWordList::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mPanel);
  v.Visit(mLabelUp);
  v.Visit(mLabelDown);
  v.Visit(mLeftRoot);
  v.Visit(mRightRoot);
}

// Rolls the scroll shut, then lets the clip tween's end call Unroll with the new poem. The close
// takes 0.1 s if the left edge is right of x = -150, else 0.2 s. Clearing onFinished first drops
// the unroll of a poem still waiting, and the one-shot callback keeps this one from running twice.
// Without a panel there is no clip to wait for, so the text stays as it was.
void YXWordList::ShowPoety(int poetyId) {
  mCloseTime = mLeftRoot && mLeftRoot->localPosition().x > -150 ? 0.1f : 0.2f;
  MoveTo(mLeftRoot.get(), mCloseTime, {lStartPos, 0, 0});
  MoveTo(mRightRoot.get(), mCloseTime, {rStartPos, 0, 0});
  if (!mPanel) return;
  TweenPanelClip* clip = TweenPanelClip::Begin(mPanel->gameObject(), mCloseTime, {0, 0, cStartPos, 400});
  if (!clip) return;
  clip->onFinished.clear();
  uikit::EventDelegate::Add(clip->onFinished,
                            engine::Bind(this, [poetyId](YXWordList* self) { self->Unroll(poetyId); }), true);
}

// The text must split at commas into exactly two lines. "Moon over the willow,Lanterns on the
// river" fills both labels; "Only one line" gives one part, so the scroll opens with both labels
// empty rather than with the last poem.
void YXWordList::Unroll(int poetyId) {
  if (mLabelUp) mLabelUp->set_text("");
  if (mLabelDown) mLabelDown->set_text("");
  const std::vector<std::string> lines = textutil::Split(LanguageUtil::Get(mTilte + std::to_string(poetyId)), ',');
  if (mLeftRoot) mLeftRoot->set_localPosition({lStartPos, 0, 0});
  if (mRightRoot) mRightRoot->set_localPosition({rStartPos, 0, 0});
  if (mPanel) mPanel->set_baseClipRegion({0, 0, cStartPos, 400});
  MoveTo(mLeftRoot.get(), mChangeTime, {lEndPos, 0, 0});
  MoveTo(mRightRoot.get(), mChangeTime, {rEndPos, 0, 0});
  if (mPanel)
    if (TweenPanelClip* clip = TweenPanelClip::Begin(mPanel->gameObject(), mChangeTime, {0, 0, cEndPos, 400}))
      clip->onFinished.clear();
  if (lines.size() != 2) return;
  if (mLabelUp) mLabelUp->set_text(lines[0]);
  if (mLabelDown) mLabelDown->set_text(lines[1]);
}

void YXWordList::OnClick() { gameObject()->SetActive(false); }

// ---- A lantern

void DengLongItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoLantern);
  v.Visit(mGoLamp);
  v.Visit(mGoCard);
  v.Visit(mGoCount);
  v.Visit(mGoWordItem);
  v.Visit(mGoBoxCollider);
  v.Visit(mSpriteWord);
  v.Visit(mLabelCount);
  v.Visit(mCard);
}

void DengLongItem::Start() {
  if (!mGoBoxCollider) return;
  uikit::UIEventListener::Get(mGoBoxCollider.get())->onClick = engine::Bind(this, &DengLongItem::onClickBox);
}

// Leaves mIsOpen alone: the lantern stays shut until the grid passes it a new state.
void DengLongItem::onClickBox() {
  if (!mIsOpen) NetManager::Instance().GameRequest().onOpenCostInfo(mIndex);
}

void DengLongItem::setTapEnabled(bool enabled) {
  if (auto* button = mGoBoxCollider ? mGoBoxCollider->GetComponent<ButtonCommon>() : nullptr)
    button->set_isEnabled(enabled);
}

// Draws the state at once, with no turn. mIsOpen must be set before the call. A word id of 1 or
// more takes precedence over the items, of which only the first is shown.
void DengLongItem::onShowItem(int wordId, const std::vector<module_props::PBPropsInfo>* items) {
  if (!mIsOpen) {
    Show(mGoLamp.get(), true);
    Show(mGoCard.get(), false);
    return;
  }
  Show(mGoLamp.get(), false);
  Show(mGoCard.get(), true);
  if (wordId >= 1) {
    Show(mGoWordItem.get(), true);
    if (mSpriteWord) mSpriteWord->set_spriteName(mTitleName + std::to_string(wordId));
  } else {
    Show(mGoWordItem.get(), false);
    if (!items || items->empty()) return;
    InitItem(items->front());
  }
  setTapEnabled(false);
}

// Turns the lamp to 90 degrees, edge-on, and swaps it there for the content, so the change is not
// seen. The content starts at 90 under a parent at 180, which is 270 in all and edge-on again,
// then turns to 180 + 180 = 360 and faces front unmirrored. The items are copied because the
// caller's vector is gone by the time the callback runs.
void DengLongItem::onOpenLantern(int wordId, const std::vector<module_props::PBPropsInfo>* items, int /*poetryId*/) {
  std::vector<module_props::PBPropsInfo> content = items ? *items : std::vector<module_props::PBPropsInfo>{};
  Turn(mGoLamp.get(), 90, engine::Bind(this, [wordId, content](DengLongItem* self) {
         Show(self->mGoLamp.get(), false);
         Show(self->mGoCard.get(), true);
         if (wordId > 0) {
           Show(self->mGoWordItem.get(), true);
           if (self->mGoWordItem) self->mGoWordItem->transform()->set_localEulerAngles({0, 180, 0});
           if (!self->mSpriteWord) return;
           self->mSpriteWord->set_spriteName(mTitleName + std::to_string(wordId));
           self->mSpriteWord->transform()->set_localEulerAngles({0, 90, 44.5f});
           Turn(self->mSpriteWord->gameObject(), 180);
           return;
         }
         if (content.empty()) return;
         GameObject* card = self->InitItem(content.front());
         if (self->mGoCard) self->mGoCard->transform()->set_localEulerAngles({0, 180, 0});
         if (!card) return;
         card->transform()->set_localEulerAngles({0, 90, 0});
         Turn(card, 180);
       }));
  setTapEnabled(false);
}

// Puts the first item's card in the lantern and returns it for turning, or null if there is no
// card or no place for it; an earlier card is then kept. A count of 0 or less leaves the label
// blank.
GameObject* DengLongItem::InitItem(const module_props::PBPropsInfo& info) {
  Show(mGoCount.get(), true);
  if (mLabelCount)
    mLabelCount->set_text(info.props_num() > 0 ? "x" + LanguageUtil::CompressNumber(info.props_num()) : "");
  CardBase* card = nullptr;
  if (info.props_type() == 4) {
    HeroCard* hero = HeroCard::createHeroCard(HeroCard::CardSize::Small);
    if (hero) hero->set_heroId(info.props_info_id());
    card = hero;
  } else if (info.props_type() == 6) {
    card = CardCreater::CreateCard(0, info.props_info_id(), 6);
  } else {
    ItemCard* item = ItemCard::createItemCard(ItemCard::CardSize::Small);
    if (item) item->set_ItemId(info.props_info_id());
    card = item;
  }
  if (!card || !mGoCard) return nullptr;
  if (mCard) engine::Object::Destroy(mCard.get());
  card->transform()->SetParent(mGoCard->transform(), false);
  card->transform()->set_localPosition(Vector3::zero());
  card->transform()->set_localScale(Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 7);
  // Under the card, the count turns along with it.
  if (mGoCount) mGoCount->transform()->SetParent(card->transform(), false);
  mCard = card->gameObject();
  return card->gameObject();
}

// ---- The grid

void YuanXiaoActivePartlamp::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mItemDL);
  v.Visit(poePanel);
  for (auto& [i, item] : mDicItems) v.Visit(item);
  for (auto& p : players) v.Visit(p);
}

// Four to a row, centred on the origin, going right and then down: index 0 is at (-180, 180), 5 at
// (-60, 60) and 15 at (180, -180). The integer division picks the row.
Vector3 YuanXiaoActivePartlamp::getPositionbyIndex(int index) {
  return {(static_cast<float>(index % 4) - 1.5f) * 120, (1.5f - static_cast<float>(index / 4)) * 120, 0};
}

DengLongItem* YuanXiaoActivePartlamp::lantern(int index) const {
  auto it = mDicItems.find(index);
  return it == mDicItems.end() ? nullptr : it->second.get();
}

void YuanXiaoActivePartlamp::InitInfo(const module_active::PBLantern& lantern, int index, int poetryId) {
  std::vector<module_props::PBPropsInfo> items;
  if (lantern.has_drop_list()) items = festival::Props(lantern.drop_list().props_list());
  const auto* content = lantern.has_drop_list() ? &items : nullptr;
  // The parameter hides the method of the same name, hence this->.
  DengLongItem* item = this->lantern(index);
  if (!item) {
    // The grid holds sixteen: a seventeenth would have nowhere to pulse.
    if (!mItemDL || index < 0 || static_cast<size_t>(index) >= kMaxLanterns) return;
    GameObject* go = engine::Instantiate(mItemDL->gameObject(), transform());
    go->SetActive(true);
    go->set_name("Lantern" + std::to_string(index));  // found by its index
    go->transform()->set_localScale(Vector3::one());
    go->transform()->set_localPosition(getPositionbyIndex(index));
    item = go->GetComponent<DengLongItem>();
    if (!item) return;
    // onShowItem reads the open flag, so it is set first.
    item->set_IsOpen(lantern.is_opened());
    item->set_Index(index);
    item->onShowItem(lantern.word_id(), content);
    mDicItems[index] = item;
    return;
  }
  if (item->IsOpen() == lantern.is_opened()) return;
  if (mIfAnimation) {
    mIfAnimation = false;
    onControlAnimation();
  }
  item->set_IsOpen(lantern.is_opened());
  item->onOpenLantern(lantern.word_id(), content, poetryId);
  if (!poePanel) return;
  // The scroll must be active before ShowPoety, or its tweens would not run.
  poePanel->gameObject()->SetActive(true);
  poePanel->ShowPoety(poetryId);
}

// Setting the same value again does nothing, so lanterns made after the pulse was turned on do not
// join it until it is switched off and on.
void YuanXiaoActivePartlamp::set_IfAnimation(bool on) {
  if (mIfAnimation == on) return;
  mIfAnimation = on;
  onControlAnimation();
}

void YuanXiaoActivePartlamp::onControlAnimation() {
  if (!mIfAnimation) {
    for (auto& p : players)
      if (p) p->stop();
    return;
  }
  // k counts the lamps found, not lantern indexes, so a lantern without a lamp uses up no slot. A
  // player already running is stopped first, so the pulses start together.
  size_t k = 0;
  for (auto& [index, item] : mDicItems) {
    if (k >= players.size()) break;
    if (!item || !item->GoLamp()) continue;
    ActionPlayer* player = ActionPlayer::Get(item->GoLamp());
    players[k++] = player;
    if (player->isPlaying()) player->stop();
    player->playAction(kPulse, ActionPlayer::ActionPlayerDelegate{});
  }
}

std::vector<ActionPlayer*> YuanXiaoActivePartlamp::pulsing() const {
  std::vector<ActionPlayer*> out;
  for (const auto& p : players)
    if (p && p->isPlaying()) out.push_back(p.get());
  return out;
}

// Hidden along with the grid, so that showing the grid again does not bring back an old poem.
void YuanXiaoActivePartlamp::OnDisable() {
  if (poePanel && poePanel->gameObject()->activeSelf()) poePanel->gameObject()->SetActive(false);
}
