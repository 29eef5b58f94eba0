/*
 * Lays out pages of hero cards in a grid, slides them in and out with staggered tweens, and turns
 * touches on a card into slide, drag and drop callbacks. Drawing a page first sends the old one
 * away, and the time that takes becomes the base delay of the new cards. A press is judged for a
 * short while: an early release can be a slide, a longer hold starts a drag on an enabled card.
 * The selection slot and its looping hint work beside the grid and report to their owner through
 * callbacks.
 */
#include "team/hero_grid_list.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "ui/motion/press_position.h"
#include "uikit/tweens.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

// Returns null when no card could be created. Callers keep the result and test it, so a failed
// creation is tried again the next time they are given a hero.
HeroCard* SmallCard(engine::Component* owner, engine::Vector3 pos) {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!card) return nullptr;
  card->transform()->SetParent(owner->transform(), false);
  card->transform()->set_localPosition(pos);
  card->transform()->set_localScale(engine::Vector3::one());
  return card;
}

}  // namespace

// ---- HeroGridItem

HeroGridItem::HeroGridItem() {
  RegisterMethod("OnPress", &HeroGridItem::OnPress);
  RegisterMethod("OnDrag", &HeroGridItem::OnDrag);
}

// The card, the callbacks and the press state are left at their defaults, so a copied cell builds
// its own card in setData and starts with no gesture under way. The handlers are registered here
// as well, since this constructor does not run the default one.
HeroGridItem::HeroGridItem(const HeroGridItem& o)
    : engine::Behaviour(o), row(o.row), column(o.column), targetPos(o.targetPos), mask(o.mask), mIsEnabled(o.mIsEnabled) {
  RegisterMethod("OnPress", &HeroGridItem::OnPress);
  RegisterMethod("OnDrag", &HeroGridItem::OnDrag);
}

void HeroGridItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mask);
  v.Visit(mCard);
  v.Visit(mUIConfig);
}

// The card is created once and then reused for later heroes. onStarted is not stored: it is called
// once, last, when the card, position, enabled state and other callbacks are already in place.
void HeroGridItem::setData(const ItemData& data) {
  if (!mCard) mCard = SmallCard(this, {50, -50, 0});
  if (mCard) mCard->set_heroId(data.heroId);
  mHeroPos = data.heroPos;
  set_isEnabled(data.isEnabled);
  mOnDrag = data.onDrag;
  mOnDragOver = data.onDragOver;
  mOnSlide = data.onSlide;
  if (data.onStarted) data.onStarted(this, {0, 0});
}

void HeroGridItem::set_isEnabled(bool v) {
  mIsEnabled = v;
  if (mask) mask->SetActive(!v);
}

engine::Vector2 HeroGridItem::TouchPosition() { return PressPosition::InUIUnits(gameObject(), mUIConfig); }

void HeroGridItem::OnPress(bool isPress) {
  if (isPress) {
    mPressedTime = engine::Time::time();
    mActionJudging = true;
    mDragging = false;
    mPressedPos = mCurTouchPos = TouchPosition();
    return;
  }
  // Still judging means the release came before Update ended the wait, so this can only be a
  // slide. The distance must exceed 10 UI units: 12 slides, exactly 10 does not. The enabled state
  // is not asked, so a page can be flicked from a disabled card too.
  if (mActionJudging) {
    mActionJudging = false;
    const engine::Vector2 moved = TouchPosition() - mPressedPos;
    if (moved.magnitude() > slide_min_px && mOnSlide.get()) mOnSlide.get()(this, moved);
    return;
  }
  // The flag is cleared before the callback runs, so the owner sees a card that has finished
  // dragging. The drop reports the last position stored by Update or OnDrag.
  const bool dropped = mDragging;
  mDragging = false;
  if (dropped && mIsEnabled && mOnDragOver.get()) mOnDragOver.get()(this, mCurTouchPos);
}

// The delta is ignored in favour of the absolute touch position. During the judging time only that
// position is kept, and no drag is reported.
void HeroGridItem::OnDrag(engine::Vector2) {
  mCurTouchPos = TouchPosition();
  if (mIsEnabled && !mActionJudging && mDragging && mOnDrag.get()) mOnDrag.get()(this, mCurTouchPos);
}

void HeroGridItem::Update() {
  // A press stamped at time zero counts as no press here, so it does not grow into a drag.
  if (!mActionJudging || mPressedTime <= 0) return;
  if (engine::Time::time() - mPressedTime <= action_delay) return;
  // Judging ends for a disabled card as well, without a drag, so a late release on it is neither a
  // slide nor a drop.
  mActionJudging = false;
  if (!mIsEnabled) return;
  mDragging = true;
  mCurTouchPos = TouchPosition();
  // The first drag report comes from here, so the owner learns of the drag even if the finger has
  // not moved.
  if (mOnDrag.get()) mOnDrag.get()(this, mCurTouchPos);
}

// ---- HeroGridList

HeroGridList::HeroGridList(HeroGridItem* tpl, engine::Transform* parent, engine::Vector3 pos, float dx, float dy,
                           int baseDepth)
    : mTemplate(tpl), mParent(parent), mPosition(pos), mDx(dx), mDy(dy), mBaseDepth(baseDepth) {}

std::vector<HeroGridItem*> HeroGridList::draw(const std::vector<ItemData>& datas, bool fromRight) {
  // Must run before new cards are added, because it empties mCurItems. It also runs when the
  // template or parent is gone, so the old page leaves even if no new one can be made.
  const float t0 = clear(fromRight);
  std::vector<HeroGridItem*> made;
  if (!mTemplate || !mParent) {
    engine::Debug::LogError("HeroGridList: no card template or parent");
    return made;
  }
  const int n = static_cast<int>(datas.size());
  const int columns = std::min(kColumns, n);
  int c = 0, r = 0;
  for (int i = 0; i < n; ++i) {
    if (c >= columns) {
      ++r;
      c = 0;
    }
    engine::GameObject* go = engine::Instantiate(mTemplate->gameObject(), mParent.get());
    go->SetActive(true);
    auto* item = go->GetComponent<HeroGridItem>();
    item->row = r;
    item->column = c;
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localRotation(engine::Quaternion::identity());
    // Rows go downward. With a start of (-240, 100) and steps of 120 and 130, the seventh card is
    // at row 1, column 1, which gives (-120, -30).
    item->targetPos = mPosition + engine::Vector3(static_cast<float>(c) * mDx, -(static_cast<float>(r) * mDy), 0);
    go->transform()->set_localPosition(item->targetPos + engine::Vector3(fromRight ? kTravel : -kTravel, 0, 0));
    item->setData(datas[static_cast<size_t>(i)]);
    uikit::TweenPosition* tw = uikit::TweenPosition::Begin(go, kDuration, item->targetPos);
    tw->method = uikit::UITweener::Method::EaseIn;
    // The column nearest the side of entry comes first. From the right column 0 adds nothing; from
    // the left a page of three adds 0.15, 0.10 and 0.05 s for columns 0, 1 and 2.
    tw->delay = t0 + kStagger * static_cast<float>(fromRight ? c : columns - c);
    tw->onFinished.clear();
    // Done after setData, which creates the card, so that the card is already below this object.
    UIWidgetDepthFixer::setBaseDepth(go, mBaseDepth);
    mCurItems.emplace_back(item);
    made.push_back(item);
    ++c;
  }
  return made;
}

float HeroGridList::clear(bool fromRight) {
  std::vector<engine::Ref<HeroGridItem>> old;
  // The list is emptied at once, so items() no longer holds cards that are still flying out.
  old.swap(mCurItems);
  if (old.empty()) return kDuration;
  const int columns = std::min(kColumns, static_cast<int>(old.size()));
  uikit::TweenPosition* last = nullptr;
  float lastEnd = -1;
  for (const auto& ref : old) {
    HeroGridItem* item = ref.get();
    if (!item) continue;
    engine::GameObject* go = item->gameObject();
    // An earlier page is still leaving, so this one is dropped without a second animation. No
    // tween is recorded then, and the result is the plain 0.3 s.
    if (*mClearing) {
      engine::Object::Destroy(go);
      continue;
    }
    // Cards on their way out must not take touches meant for the page coming in.
    for (engine::Collider* col : go->GetComponentsInChildren<engine::Collider>(true)) col->enabled = false;
    uikit::TweenPosition* tw =
        uikit::TweenPosition::Begin(go, kDuration, item->targetPos + engine::Vector3(fromRight ? -kTravel : kTravel, 0, 0));
    tw->method = uikit::UITweener::Method::EaseOut;
    tw->delay = kStagger * static_cast<float>(fromRight ? item->column : columns - item->column);
    tw->onFinished.clear();
    uikit::EventDelegate::Add(
        tw->onFinished,
        [] {
          // The callback captures nothing and finds its card through the tween that is finishing.
          if (uikit::UITweener* done = uikit::UITweener::current) engine::Object::Destroy(done->gameObject());
        },
        true);
    const float end = tw->delay + tw->duration;
    // On a tie the later card wins: with ten cards leaving to the left, both in column 4 end at
    // 0.5 s and the second one is taken.
    if (end >= lastEnd) {
      lastEnd = end;
      last = tw;
    }
  }
  if (!last) return kDuration;
  *mClearing = true;
  std::shared_ptr<bool> clearing = mClearing;
  // Added after the loop, when the latest end is known. Until it runs, further calls to clear()
  // destroy their cards directly.
  uikit::EventDelegate::Add(last->onFinished, [clearing] { *clearing = false; }, true);
  return lastEnd;
}

// ---- HeroRemoveTip

void HeroRemoveTip::OnEnable() {
  transform()->set_localPosition(positionFrom);
  uikit::TweenPosition* tw = uikit::TweenPosition::Begin(gameObject(), duration, positionTo);
  // Set explicitly so that each loop restarts from positionFrom.
  tw->from = positionFrom;
  tw->style = uikit::UITweener::Style::Loop;
}

// ---- HeroSelectedComponent

void HeroSelectedComponent::set_heroId(int id) {
  // A new hero makes any noted replacement stale. An id the card finds invalid, such as -1, hides
  // the card but keeps it for the next hero.
  mToBeReplaceByPos = -1;
  if (!mCard) {
    mCard = SmallCard(this, engine::Vector3::zero());
    if (mCard) UIWidgetDepthFixer::setBaseDepth(mCard->gameObject(), 5);
  }
  if (!mCard) return;
  mCard->set_heroId(id);
  mValid = mCard->valid();
  mCard->gameObject()->SetActive(mValid);
}

// The slot rests at local zero, so it is put at the given place and eased home in 0.2 s.
void HeroSelectedComponent::moveFrom(engine::Vector3 position) {
  transform()->set_localPosition(position);
  uikit::TweenPosition::Begin(gameObject(), 0.2f, engine::Vector3::zero())->method = uikit::UITweener::Method::EaseOut;
}

void HeroSelectedComponent::onDragEnter(HeroDragComponent* dragComponent) {
  mToBeReplaceByPos = dragComponent ? dragComponent->heroPos : -1;
}

void HeroSelectedComponent::onDragExit(HeroDragComponent*) { mToBeReplaceByPos = -1; }

void HeroSelectedComponent::enableRemoveTip(bool enable) {
  if (mValid && removeTip) removeTip->gameObject()->SetActive(enable);
}

void HeroSelectedComponent::removeCard() {
  // Only reports the wish. The slot keeps its hero until the owner calls set_heroId.
  if (onRemove.get()) onRemove.get()(this);
}
