/*
 * Holds the small parts that hero screens share: a type icon, a row of position dots, an
 * experience book, and the strip of team heroes. A book turns touches into click and long-press
 * callbacks and leaves the actual use to its owner. The strip works either with slots copied from
 * a template or with hero cards made on demand, and keeps selection and red dots by team position
 * in both. Its slots are built on first need, so calls that touch them run onInitInfo first and
 * may come before Start.
 */
#include "hero/hero_widgets.h"

#include "config/tables/hero.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "props/module_props.pb.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

// ---- HeroOrientation

std::string HeroOrientation::SlotSprite(int color) {
  // Colours 2 to 5 have their own slot picture; every other value, 0 and 1 included, takes the
  // default.
  switch (color) {
    case 2: return "icon_lv";
    case 3: return "icon_lan";
    case 4: return "icon_zi";
    case 5: return "icon_jin";
    default: return "icon_baiquan";
  }
}

// Null data hides the icon, so a later call with data has to switch it on again before setting the
// sprite.
void HeroOrientation::SetData(const HeroConfigData* data) {
  if (!m_spriteIcon) return;
  if (!data) {
    m_spriteIcon->gameObject()->SetActive(false);
    return;
  }
  m_spriteIcon->gameObject()->SetActive(true);
  m_spriteIcon->set_spriteName(ConstDefine::GetOrientationSpriteName(data->orientationId));
  if (m_spriteSlot) m_spriteSlot->set_spriteName(SlotSprite(data->color));
}

// ---- HeroTeamPositionPoint

void HeroTeamPositionPoint::setPointPos(int value) {
  // Zero or less keeps the present dots; UpgrateTeamPoint with count 0 is what hides them.
  if (value <= 0 || !mGoPosPoint) return;
  for (auto& p : mTeamPoses)
    if (p) engine::Object::Destroy(p.get());
  mTeamPoses.clear();
  for (int i = 0; i < value; ++i) {
    engine::GameObject* dot = engine::Instantiate(mGoPosPoint.get(), transform());
    dot->SetActive(true);
    dot->transform()->set_localScale(engine::Vector3::one());
    // Centres the row on the parent: three dots stand at -mDis, 0 and mDis.
    dot->transform()->set_localPosition({(1 - value) * 0.5f * mDis + i * mDis, 0, 0});
    mTeamPoses.emplace_back(dot);
  }
  UpgrateTeamPoint(value, 0);
}

// Shows the first currentCount dots and lights the one at index. It makes no dots, so a larger
// count just shows those there are, and an index outside the row lights none.
void HeroTeamPositionPoint::UpgrateTeamPoint(int currentCount, int index) {
  for (int i = 0; i < static_cast<int>(mTeamPoses.size()); ++i) {
    engine::GameObject* dot = mTeamPoses[static_cast<size_t>(i)].get();
    if (!dot) continue;
    const bool shown = i < currentCount;
    dot->SetActive(shown);
    if (!shown) continue;
    if (engine::Transform* on = dot->transform()->Find("teampoint1")) on->gameObject()->SetActive(i == index);
    if (engine::Transform* off = dot->transform()->Find("teampoint2")) off->gameObject()->SetActive(i != index);
  }
}

// ---- ItemExpBook

ItemExpBook::ItemExpBook(const ItemExpBook& o)
    : MonoBase(o),
      mCardRoot(o.mCardRoot),
      mLabelName(o.mLabelName),
      mLabelCount(o.mLabelCount),
      mCountBg(o.mCountBg),
      mUseTip(o.mUseTip),
      mCard(o.mCard),
      mItemId(o.mItemId),
      mUseLevel(o.mUseLevel),
      mIndex(o.mIndex),
      mCount(o.mCount) {}

void ItemExpBook::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mCardRoot);
  v.Visit(mLabelName);
  v.Visit(mLabelCount);
  v.Visit(mCountBg);
  v.Visit(mUseTip);
  v.Visit(mCard);
}

void ItemExpBook::Start() {
  uikit::UIEventListener* l = uikit::UIEventListener::Get(gameObject());
  l->onClick = engine::Bind(this, [](ItemExpBook* self) { self->OnClicked(); });
  l->onPress = engine::Bind(this, [](ItemExpBook* self, engine::GameObject*, bool pressed) {
    self->OnPressed(pressed);
  });
}

void ItemExpBook::InitData(int id, int useLevel, int index) {
  mItemId = id;
  mUseLevel = useLevel;
  mIndex = index;
  if (mLabelName) mLabelName->set_text(LanguageUtil::Get("ItemExp_" + std::to_string(id)));
  // The card is made once, so calling InitData again renews name and count without stacking a
  // second card.
  if (!mCard && mCardRoot) {
    if (CardBase* c = CardCreater::CreateCard(id, id, module_props::DROP_TYPE_PROPS)) {
      c->transform()->SetParent(mCardRoot.get(), false);
      c->transform()->set_localPosition(engine::Vector3::zero());
      c->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(c->gameObject(), 5);
      mCard = c;
    }
  }
  // Comes last because setting the count also colours the card, which must exist by then.
  set_CurrentCount(PackData::Instance().GetPropNumById(id));
}

void ItemExpBook::set_CurrentCount(int count) {
  mCount = count;
  // A negative count is stored, but the display stays as it was.
  if (count < 0) return;
  if (mLabelCount) mLabelCount->set_text(LanguageUtil::Get("Common_Multiply", std::vector<std::string>{std::to_string(count)}));
  if (mCountBg) mCountBg->SetActive(true);
  if (mUseTip) mUseTip->SetActive(count > 0);
  refreshSat();
}

void ItemExpBook::refreshSat() { set_ItemSat(mCount <= 0 ? 0.0f : 1.0f); }

void ItemExpBook::set_ItemSat(float saturation) {
  if (mCard) mCard->setSaturation(saturation);
}

// Compares the player's level with the book's. Taps ask for the toast to explain a refusal;
// presses pass false and stay silent.
bool ItemExpBook::Usable(bool toast) {
  if (PlayerData::Instance().level >= mUseLevel) return true;
  if (toast) {
    std::string name = mCard ? mCard->CardName() : std::string();
    ToastText(LanguageUtil::Get("HeroUpgrade_UseLevel", std::vector<std::string>{std::to_string(mUseLevel), name}), 1.0f);
  }
  return false;
}

void ItemExpBook::OnPressed(bool pressed) {
  // A release passes false and so ends the hold. mRepeated is reset only on a new press, because
  // OnClicked still needs it after the release.
  mHeld = pressed && mCount > 0 && Usable(false);
  if (pressed) {
    mRepeated = false;
    mHeldFor = 0;
    mNextRepeat = kFirstRepeat;
  }
  if (mPress.get() && mCount > 0 && Usable(false)) mPress.get()(this, pressed);
}

void ItemExpBook::OnClicked() {
  // The release that ends a hold comes as a click too: the hold has used its books.
  if (mRepeated) {
    mRepeated = false;
    return;
  }
  if (!Usable(true)) return;
  if (mClick.get()) mClick.get()(this);
}

void ItemExpBook::Update() {
  if (!mHeld) return;
  mHeldFor += engine::Time::deltaTime();
  while (mHeld && mHeldFor >= mNextRepeat) {
    // The next time moves on before the count check, so the loop ends even with no books left. A
    // long frame can make several repeats due, and the loop catches them all up.
    mNextRepeat += kRepeat;
    if (mCount <= 0) continue;
    // Marks the hold as used, so the click that follows its release is swallowed.
    mRepeated = true;
    if (mLongPress.get()) mLongPress.get()(this);
  }
}

// ---- TpTeamTopHeros

TpTeamTopHeros::TpTeamTopHeros(const TpTeamTopHeros& o)
    : MonoBase(o),
      mItemRoot(o.mItemRoot),
      mPoints(o.mPoints),
      mTransRoleRoot(o.mTransRoleRoot),
      mTransRoot(o.mTransRoot),
      mGoHeroItem(o.mGoHeroItem),
      mDuration(o.mDuration),
      mSlotsAhead(o.mSlotsAhead),
      mSlotCopies(o.mSlotCopies),
      mSelected(o.mSelected),
      mEnabled(o.mEnabled) {}

void TpTeamTopHeros::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mItemRoot);
  v.Visit(mPoints);
  v.Visit(mTransRoleRoot);
  v.Visit(mTransRoot);
  v.Visit(mGoHeroItem);
  v.Visit(mTopRootGo);
  for (auto& c : mCards) v.Visit(c);
  for (auto& s : mHeroItems) v.Visit(s);
  v.Visit(mSlotsAhead);
  for (auto& c : mSlotCopies) v.Visit(c);
}

void TpTeamTopHeros::Awake() {
  // The slots are copied hidden as the strip is made, a frame before its start fills them:
  // the seven copies and their fill in one frame were the team screen's heaviest.
  if (init || !mGoHeroItem || mSlotsAhead) return;
  engine::GameObject* holder = engine::GameObject::Create("SlotsAhead", transform());
  holder->SetActive(false);
  // The copy constructor carries this holder and the copies, so a strip copied from this one stops
  // at the check above and makes no second set.
  mSlotsAhead = holder;
  for (int i = 0; i < MAX_SLOT; ++i) mSlotCopies.emplace_back(engine::Instantiate(mGoHeroItem.get(), holder->transform()));
}

// Hands out a copy made ahead by Awake, or makes one on the spot if there is none at that index.
engine::GameObject* TpTeamTopHeros::TakeSlotCopy(size_t index, engine::Transform* parent) {
  engine::GameObject* go = index < mSlotCopies.size() ? mSlotCopies[index].get() : nullptr;
  if (!go) return engine::Instantiate(mGoHeroItem.get(), parent);
  go->transform()->SetParent(parent, false);
  if (!go->activeSelf()) go->SetActive(true);
  return go;
}

void TpTeamTopHeros::Start() { onRefreshData(); }

// Null for a position outside the cards. ShowDot relies on this, as it may be called before any
// card is made.
HeroCard* TpTeamTopHeros::card(int teamPos) const {
  return teamPos >= 0 && teamPos < static_cast<int>(mCards.size()) ? mCards[static_cast<size_t>(teamPos)].get()
                                                                     : nullptr;
}

TopHeroSlot* TpTeamTopHeros::slot(int index) const {
  return index >= 0 && index < static_cast<int>(mHeroItems.size()) ? mHeroItems[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

// Runs once and returns at once afterwards, which lets every entry point call it. Without a slot
// template it does nothing.
void TpTeamTopHeros::onInitInfo() {
  if (init || !mGoHeroItem) return;
  init = true;
  // The template is switched on so that copies made now come out active; it is switched off again
  // at the end.
  if (!mGoHeroItem->activeSelf()) mGoHeroItem->SetActive(true);
  auto tapped = engine::Bind(this, &TpTeamTopHeros::onSelectIndex);
  for (int i = 0; i < MAX_SLOT; ++i) {
    // Slot 0 has a root of its own and stays put, while the others sit under the root that
    // scrolls. With a root missing, the strip itself is the parent.
    engine::Transform* parent = i == 0 ? mTransRoleRoot.get() : mTransRoot.get();
    engine::GameObject* go = TakeSlotCopy(static_cast<size_t>(i), parent ? parent : transform());
    go->set_name("Slot" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    // Slot 1 starts the scrolled row at 0, slot 2 stands at mDistance and slot 3 at twice that.
    go->transform()->set_localPosition(
        i == 0 ? engine::Vector3::zero() : engine::Vector3{static_cast<float>(i - 1) * mDistance, 0, 0});
    if (i > 0) UIWidgetDepthFixer::setBaseDepth(go, kSlotDepth);
    TopHeroSlot* item = go->GetComponent<TopHeroSlot>();
    // Added even when null, so that the index in mHeroItems stays equal to the team position.
    mHeroItems.emplace_back(item);
    if (!item) {
      engine::Debug::LogError("TpTeamTopHeros: the slot template has no slot behaviour");
      continue;
    }
    item->onRefreshData(i);
    if (i == 0) item->set_StateSelect(true);
    item->OnClickState = tapped;
    // Applies a red dot that was set before the slot existed.
    ShowDot(i);
  }
  mSlotCopies.clear();
  // The used copies have new parents by now, so only the holder and any copy left in it go.
  if (mSlotsAhead) engine::Object::Destroy(mSlotsAhead.get());
  mSlotsAhead = nullptr;
  mSelected = 0;
  if (mTransRoot) {
    mTopRootGo = mTransRoot->gameObject();
    // Kept for ReArrangePosition, whose tween needs a full target and should move x only.
    mRootOffsetY = mTransRoot->localPosition().y;
  }
  mGoHeroItem->SetActive(false);
}

void TpTeamTopHeros::onRefreshData() {
  if (!slotMode()) {
    RefreshCards();
    return;
  }
  // The first call builds the slots, which fills them too; later calls only refill them.
  if (!init) {
    onInitInfo();
    return;
  }
  for (int i = 0; i < static_cast<int>(mHeroItems.size()); ++i)
    if (TopHeroSlot* item = slot(i)) item->onRefreshData(i);
}

void TpTeamTopHeros::RefreshCards() {
  const PlayerData& p = PlayerData::Instance();
  const int n = p.heroTeam ? p.heroTeam->heros() : 0;
  engine::Transform* root = mItemRoot ? mItemRoot.get() : transform();
  for (int i = 0; i < n; ++i) {
    if (i >= static_cast<int>(mCards.size())) {
      HeroCard* c = HeroCard::createHeroCard(HeroCard::CardSize::Small);
      if (!c) return;
      c->gameObject()->set_name("Hero" + std::to_string(i));
      c->transform()->SetParent(root, false);
      // Centred at 100 per card: with three heroes the cards stand at -100, 0 and 100.
      c->transform()->set_localPosition({(i - (n - 1) * 0.5f) * 100.0f, 0, 0});
      c->transform()->set_localScale({0.8f, 0.8f, 1});
      UIWidgetDepthFixer::setBaseDepth(c->gameObject(), 8);
      uikit::OnClick(c->gameObject(), this, [i](TpTeamTopHeros* self) {
        self->OnChangeIndex(i);
      });
      mCards.emplace_back(c);
      ShowDot(i);
    }
    const module_hero::PBHero* h = p.getHeroPkgInfoAt(p.heroTeam->getHeroPosAtTeamIndex(i));
    // A position without a stored hero keeps the card as it is.
    if (h && mCards[static_cast<size_t>(i)]) mCards[static_cast<size_t>(i)]->set_heroId(h->base_info().hero_id());
  }
  if (mPoints) {
    // Dots are rebuilt only when the team size changes. For an empty team setPointPos returns
    // early and the call after it hides the dots.
    if (static_cast<int>(mPoints->mTeamPoses.size()) != n) mPoints->setPointPos(n);
    mPoints->UpgrateTeamPoint(n, mSelected);
  }
}

// Moves the highlight from the old slot to the new one and tells nobody. A position with no slot
// is accepted, as in card mode, where only the dots follow.
void TpTeamTopHeros::Select(int teamPos) {
  if (TopHeroSlot* was = slot(mSelected)) was->set_StateSelect(false);
  mSelected = teamPos;
  if (TopHeroSlot* now = slot(teamPos)) now->set_StateSelect(true);
  if (mPoints) mPoints->UpgrateTeamPoint(static_cast<int>(mPoints->mTeamPoses.size()), teamPos);
}

// For a choice made elsewhere: the highlight follows, but SelectItem is not called, even when the
// strip is disabled. A negative position is ignored.
void TpTeamTopHeros::MarkShown(int teamPos) {
  if (teamPos < 0) return;
  onInitInfo();
  Select(teamPos);
}

void TpTeamTopHeros::OnChangeIndex(int teamPos) {
  if (!mEnabled) return;
  // Must come before the comparison, because building the slots sets mSelected to 0.
  onInitInfo();
  if (teamPos == mSelected) return;
  Select(teamPos);
  // Called last, so the listener finds the new selection already in place.
  if (SelectItem.get()) SelectItem.get()(teamPos);
}

void TpTeamTopHeros::onSetRedDot(int team, bool state) {
  if (team < 0) return;
  // Grows on demand: a first call for position 3 makes four entries, the others false.
  if (static_cast<int>(mDots.size()) <= team) mDots.resize(static_cast<size_t>(team) + 1, false);
  mDots[static_cast<size_t>(team)] = state;
  ShowDot(team);
}

bool TpTeamTopHeros::redDot(int team) const {
  return team >= 0 && team < static_cast<int>(mDots.size()) && mDots[static_cast<size_t>(team)];
}

// Draws on the slot if there is one, otherwise on the card. With neither, the state waits in mDots
// until one is made.
void TpTeamTopHeros::ShowDot(int team) {
  if (TopHeroSlot* item = slot(team)) {
    item->set_setDot(redDot(team));
    return;
  }
  HeroCard* c = card(team);
  if (!c) return;
  engine::Transform* dot = c->transform()->Find("RedDot");
  const bool on = redDot(team);
  if (!dot) {
    // The sprite is made only when first needed; after that it is shown and hidden by scale.
    if (!on) return;
    dot = prefab_kit::Sprite("RedDot", c->gameObject(), {36, 36, 0}, 20, 20, "red_dot", 30)->transform();
  }
  dot->set_localScale(on ? engine::Vector3::one() : engine::Vector3::zero());
}

// Scroll offset that brings a position into view: mStarPos for 1, one mDistance less for each
// further step, and a fixed -401 from 5 on.
float TpTeamTopHeros::TransX(int teamPos) {
  return teamPos >= 5 ? -401.0f : mStarPos - static_cast<float>(teamPos - 1) * mDistance;
}

// Positions 1 and 2 both give -mDistance, and 3 gives twice that.
float TpTeamTopHeros::ArrangeX(int index) {
  return index == 1 ? -mDistance : -static_cast<float>(index - 1) * mDistance;
}

void TpTeamTopHeros::onSetTransPosition(int teamPos) {
  // Position 0 is the fixed role slot, so there is nothing to scroll to.
  if (teamPos <= 0) return;
  if (slotMode()) {
    onInitInfo();
    if (!mTransRoot) return;
    engine::Vector3 p = mTransRoot->localPosition();
    p.x = TransX(teamPos);
    mTransRoot->set_localPosition(p);
    return;
  }
  engine::Transform* root = mItemRoot ? mItemRoot.get() : nullptr;
  if (!root) return;
  engine::Vector3 p = root->localPosition();
  // The resting x is noted once, before the first move. Reading it on each call would add a new
  // offset to the last one. Position 3 ends at mRestX - 2 * mDistance, and position 1 back at
  // mRestX.
  if (!mRestKnown) {
    mRestX = p.x;
    mRestKnown = true;
  }
  // The row rests showing position 1 where the scrolled part would stand for it.
  p.x = mRestX + TransX(teamPos) - TransX(1);
  root->set_localPosition(p);
}

void TpTeamTopHeros::ReArrangePosition() {
  onInitInfo();
  // The role slot is not part of the moving row, so selecting it starts no tween.
  if (mSelected <= 0 || !mTopRootGo) return;
  uikit::TweenPosition* tween =
      uikit::TweenPosition::Begin(mTopRootGo.get(), mDuration, {ArrangeX(mSelected), mRootOffsetY, 0});
  // Begin can return a tween already on the object, so callbacks left from an earlier run are
  // dropped.
  if (tween) tween->onFinished.clear();
}
