/*
 * Lets the player rearrange heroes on the formation squares by dragging one card onto another. The
 * popup takes a team and a submit function in initialize, creates one item per anchored square in
 * Start, and fills the items in updateTeam. Items pass press, drag and release on to the popup: a
 * press claims the held item, dragging picks the target square, and the release swaps both and
 * submits the new squares. An index in mBuZhenItems is the square number, so the array and the
 * parent anchors must change together. During the formation tutorial step, checkPress replaces the
 * normal rules.
 */
#include "team/bu_zhen_popup.h"

#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "hero/hero_common.h"
#include "hero/hero_widgets.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/animation_curve_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_drag_object.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/render_texture_atlas.h"

// Shared by all instances of the popup; a negative value means the countdown has to be loaded
// again in OnDestroy.
int BuZhenPopup::clear_count = -1;

namespace {

constexpr int kFormationCardDepth = 10;
constexpr int kRaise = 30;
constexpr float kLiftScale = 1.2f;
constexpr float kHomeSeconds = 0.2f;
constexpr float kPreviewSeconds = 0.4f;
// Cast to AnimationCurveManager::Method in onHeroPress, so it has to follow that enum if its
// values move.
constexpr int kBackEaseOut = 37;

// Drops the item's local offset, so it lands exactly on the anchor and its card root moves along.
// Code that wants the card to stay where it is on screen must read its world position first.
void Reparent(engine::GameObject* go, engine::GameObject* anchor) {
  go->transform()->SetParent(anchor->transform(), false);
  go->transform()->set_localPosition(engine::Vector3::zero());
}

}  // namespace

// ---- BuZhenItem

BuZhenItem::BuZhenItem(const BuZhenItem& o)
    : MonoBase(o),
      _spritesLevel(o._spritesLevel),
      _cardRoot(o._cardRoot),
      _levelRoot(o._levelRoot),
      _textName(o._textName),
      _orientationRoot(o._orientationRoot),
      _orientationCircle(o._orientationCircle),
      _orientationIcon(o._orientationIcon),
      _textOrder(o._textOrder),
      _emptyHideObjects(o._emptyHideObjects),
      heroPos(o.heroPos) {}

// The card and the drag component are visited here but not taken over by the copy constructor: a
// clone of the template builds its own in setHero.
void BuZhenItem::VisitRefs(engine::RefVisitor& v) {
  MonoBase::VisitRefs(v);
  v.Visit(_spritesLevel);
  v.Visit(_cardRoot);
  v.Visit(_levelRoot);
  v.Visit(_textName);
  v.Visit(_orientationRoot);
  v.Visit(_orientationCircle);
  v.Visit(_orientationIcon);
  v.Visit(_textOrder);
  for (auto& g : _emptyHideObjects) v.Visit(g);
  v.Visit(mCard);
  v.Visit(mDrag);
}

// Input is taken from the card root, not the item, because the card root is what moves and grows
// while the item stays on its square.
void BuZhenItem::Start() {
  if (!_cardRoot) return;
  uikit::UIEventListener* l = uikit::UIEventListener::Get(_cardRoot->gameObject());
  l->onPress = engine::Bind(
      this, [](BuZhenItem* self, engine::GameObject* go, bool pressed) { self->onHeroPress(go, pressed); });
  l->onClick = engine::Bind(this, [](BuZhenItem* self, engine::GameObject* go) { self->onHeroClick(go); });
  l->onDrag = engine::Bind(
      this, [](BuZhenItem* self, engine::GameObject* go, engine::Vector2 delta) { self->onHeroDrag(go, delta); });
}

bool BuZhenItem::isHaveHero() const { return mCard && mCard->heroId() > 0; }

bool BuZhenItem::dragEnabled() const { return mDrag && mDrag->enabled(); }

// Fills or empties the square. The card is created at the first call and reused later; an id below
// 1, or one the card does not accept, hides it instead of destroying it.
void BuZhenItem::setHero(int heroId, bool isPlayer) {
  if (!_cardRoot) return;
  if (!mCard) {
    HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
    if (!card) return;
    engine::Transform* t = card->transform();
    t->SetParent(_cardRoot.get(), false);
    t->set_localPosition(engine::Vector3::zero());
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localScale(engine::Vector3::one());
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kFormationCardDepth);
    mCard = card;
  }
  mCard->set_heroId(heroId);
  mValid = heroId >= 1 && mCard->valid();
  mCard->gameObject()->SetActive(mValid);
  if (!mDrag) {
    mDrag = _cardRoot->gameObject()->GetComponent<uikit::UIDragObject>();
    if (!mDrag) {
      mDrag = _cardRoot->gameObject()->AddComponent<uikit::UIDragObject>();
      mDrag->target = _cardRoot;
      // Without a drag effect the card gets no momentum or spring of its own after the release,
      // which would compete with the moves made by cardMoveTo.
      mDrag->dragEffect = uikit::UIDragObject::DragEffect::None;
    }
  }
  // This is the state after a fill; onHeroPress sets it again at every press and release.
  mDrag->set_enabled(mValid);
  if (mValid) {
    // Without a config row the name and sprites keep their previous values.
    if (const HeroConfigData* row = hero::HeroRow(heroId)) {
      if (_orientationCircle) _orientationCircle->set_spriteName(HeroOrientation::SlotSprite(row->color));
      HeroOrientationConfig* orientations = ConfigTable<HeroOrientationConfig>();
      const HeroOrientationConfigData* o = orientations ? orientations->getHeroOrientationConfigData(row->orientationId) : nullptr;
      if (_orientationIcon && o) {
        _orientationIcon->set_spriteName(o->orientationIcon);
        _orientationIcon->MakePixelPerfect();
      }
      if (_textName) {
        _textName->set_text(isPlayer ? PlayerData::Instance().roleName : row->heroName);
        _textName->set_color(ConstDefine::GetColor(row->color));
      }
    }
  }
  for (auto* go : {&_levelRoot, &_orientationRoot})
    if (*go) (*go)->SetActive(mValid);
  for (auto& go : _emptyHideObjects)
    if (go) go->SetActive(mValid);
}

void BuZhenItem::set_level(int v) {
  if (_spritesLevel) _spritesLevel->set_text(std::to_string(v));
}

void BuZhenItem::set_order(int v) {
  if (_textOrder) _textOrder->set_text(std::to_string(v));
}

// The position is local to the card root's parent, so zero is the card's home on its square.
void BuZhenItem::cardMoveTo(engine::Vector3 pos, float duration) {
  if (!_cardRoot) return;
  if (duration <= 0) {
    // A tween still running would overwrite the position set below on its next update.
    if (auto* running = _cardRoot->gameObject()->GetComponent<uikit::TweenPosition>()) running->set_enabled(false);
    _cardRoot->set_localPosition(pos);
    return;
  }
  uikit::TweenPosition* tw = uikit::TweenPosition::Begin(_cardRoot->gameObject(), duration, pos);
  tw->method = uikit::UITweener::Method::EaseOut;
}

engine::Vector3 BuZhenItem::cardLocalPosition() const { return _cardRoot ? _cardRoot->localPosition() : engine::Vector3::zero(); }

engine::Vector3 BuZhenItem::cardWorldPosition() const { return _cardRoot ? _cardRoot->position() : engine::Vector3::zero(); }

// Asks the owner through onPress whether the card may be lifted, then raises and enlarges it, or
// undoes that on release.
void BuZhenItem::onHeroPress(engine::GameObject* go, bool isPress) {
  if (!go) return;
  const int minDepth = UIWidgetDepthFixer::getMinDepth(go);
  if (mDrag) {
    const bool accepted = onPress.get() && onPress.get()(this, isPress);
    // A refused press switches dragging off, which also blocks the lift below and the click and
    // drag callbacks. The release switches it on again whatever the owner answers.
    mDrag->set_enabled(!isPress || accepted);
  }
  if (isPress && dragEnabled()) {
    // The depth is shifted relative to the current minimum: if it reads 10 at the press, 40 is
    // set; if it reads 40 at the release, 10 is set.
    UIWidgetDepthFixer::setBaseDepth(go, minDepth + kRaise);
    uikit::TweenScale* tw = uikit::TweenScale::Begin(go, 0.3f, engine::Vector3::one() * kLiftScale);
    tw->delay = 0.1f;
    tw->method = uikit::UITweener::Method::Linear;
    tw->animationCurve =
        AnimationCurveManager::Instance().GetAnimationCurve(static_cast<AnimationCurveManager::Method>(kBackEaseOut));
    // Remembers that a lift took place. A refused press ends in a release too, and without this
    // flag that release would lower the depth by 30 with no raise before it.
    mMagnified = true;
  } else if (mMagnified) {
    UIWidgetDepthFixer::setBaseDepth(go, minDepth - kRaise);
    uikit::TweenScale* tw = uikit::TweenScale::Begin(go, 0.2f, engine::Vector3::one());
    tw->delay = 0;
    tw->method = uikit::UITweener::Method::EaseOut;
    mMagnified = false;
  }
}

void BuZhenItem::onHeroClick(engine::GameObject*) {
  if (dragEnabled() && onClick.get()) onClick.get()(this);
}

void BuZhenItem::onHeroDrag(engine::GameObject*, engine::Vector2) {
  if (dragEnabled() && onDrag.get()) onDrag.get()(this);
}

// ---- BuZhenPopup

BuZhenPopup::BuZhenPopup(const BuZhenPopup& o)
    : PanelBase(o), IMsgHandler(o), buttonOK(o.buttonOK), buttonBack(o.buttonBack), buzhenItemTemplate(o.buzhenItemTemplate), points(o.points) {}

// Asking isInstance first avoids calling Instance() when the manager does not exist, for example
// during shutdown.
BuZhenPopup::~BuZhenPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void BuZhenPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(buttonOK);
  v.Visit(buttonBack);
  v.Visit(buzhenItemTemplate);
  for (auto& p : points) v.Visit(p);
  for (auto& i : mBuZhenItems) v.Visit(i);
  v.Visit(mCurrentItem);
  v.Visit(mCurrentTarget);
}

// Gives null for a square outside the array as well as for one without an item.
BuZhenItem* BuZhenPopup::item(int square) const {
  return square >= 0 && square < static_cast<int>(mBuZhenItems.size()) ? mBuZhenItems[square].get() : nullptr;
}

void BuZhenPopup::Start() {
  uikit::OnClick(buttonOK.get(), this, &BuZhenPopup::onSubmit);
  uikit::OnClick(buttonBack.get(), this, &BuZhenPopup::onBack);
  // onPress has to return an answer, so its lambda holds this reference and refuses the press when
  // it is empty.
  engine::Ref<BuZhenPopup> self(this);
  if (buzhenItemTemplate) {
    buzhenItemTemplate->gameObject()->SetActive(false);
    for (size_t i = 0; i < mBuZhenItems.size(); ++i) {
      // A square without an anchor keeps a null item; the loops over the squares have to allow for
      // that.
      if (!points[i]) continue;
      engine::GameObject* go = engine::Instantiate(buzhenItemTemplate->gameObject(), points[i]->transform());
      go->set_name("Item" + std::to_string(i + 1));
      go->transform()->set_localPosition(engine::Vector3::zero());
      go->transform()->set_localRotation(engine::Quaternion::identity());
      go->transform()->set_localScale(engine::Vector3::one());
      // The template was switched off above, so its clones start inactive.
      go->SetActive(true);
      BuZhenItem* it = go->GetComponent<BuZhenItem>();
      it->onPress = [self](BuZhenItem* item, bool pressed) { return self && self->onHeroPress(item, pressed); };
      it->onDrag = engine::Bind(this, [](BuZhenPopup* self, BuZhenItem* item) { self->onHeroDrag(item); });
      it->onClick = engine::Bind(this, [](BuZhenPopup* self, BuZhenItem* item) { self->onHeroClick(item); });
      mBuZhenItems[i] = it;
      // Names count from 1 and belong to the object, not the square: the item made for square 0
      // stays "buzhen_point_1" after a swap.
      ButtonBase::Creat(go, "buzhen_point_" + std::to_string(i + 1));
    }
  }
  PanelBase::Start();
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_HERO_TEAM, this);
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_BUZHEN_POPUP, this);
  // The items exist only now; a fill asked for before is done again.
  updateTeam();
}

// Chooses where the team comes from and where changes go. A team in the bundle is shared with the
// caller and brings its own submit function; otherwise the battle team is copied and changes go to
// the server.
void BuZhenPopup::initialize(const BundlePtr& bundle) {
  PanelBase::initialize(bundle);
  auto data = bundle && bundle->contains("data") ? bundle->getValue<std::shared_ptr<BuZhenData>>("data") : nullptr;
  if (data && data->team) {
    mTeam = data->team;
    mSubmit = data->submit;
    engine::Debug::LogWarning("run here");
  } else {
    const PlayerData& p = PlayerData::Instance();
    // The cast selects the constructor taking a server list; with a null list it supplies a team
    // object when the player has none.
    mTeam = p.heroTeam ? std::make_shared<HeroTeam>(*p.heroTeam) : std::make_shared<HeroTeam>(static_cast<const module_hero::PBHeroTeamList*>(nullptr));
    mSubmit = [](const std::vector<int32_t>& heroposes, const std::vector<int32_t>& squareposes) {
      NetManager::Instance().GameRequest().HeroSetSquare(heroposes, squareposes);
    };
  }
  updateTeam();
}

// Refills every item from mTeam. Before Start has created the items the loop finds nothing to
// fill, but the message at the end is still sent.
void BuZhenPopup::updateTeam() {
  if (!mTeam) return;
  const PlayerData& p = PlayerData::Instance();
  const int leader = mTeam->getHeroPosAtTeamIndex(0);
  // Numbers the occupied squares in square order: heroes on squares 0 and 3 show 1 and 2.
  int order = 1;
  for (int i = 0; i < static_cast<int>(mBuZhenItems.size()); ++i) {
    BuZhenItem* it = mBuZhenItems[i].get();
    if (!it) continue;
    const int pos = mTeam->getHeroPosAtSquareIndex(i);
    it->heroPos = pos;
    const module_hero::PBHero* hero = pos >= 0 ? p.getHeroPkgInfoAt(pos) : nullptr;
    if (!hero) {
      it->setHero(-1, false);
      continue;
    }
    const int heroId = hero->base_info().hero_id();
    // The team's first hero stands for the player, so it shows the chosen face and the role name
    // instead of the config name.
    if (pos == leader)
      it->setHero(PlayerData::getFaceId(heroId, p.cur_face_id, true), true);
    else
      it->setHero(heroId, false);
    it->set_level(hero->base_info().hero_level());
    it->set_order(order++);
  }
  MsgManager::Instance().SendMsg(MsgID::UPDATE_BUZHEN_BUTTON);
}

// A team update takes a fresh copy from the player data, while the popup's own message carries the
// team to show. Any other message returns before the refill.
void BuZhenPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::UPDATE_HERO_TEAM) {
    const PlayerData& p = PlayerData::Instance();
    if (p.heroTeam) mTeam = std::make_shared<HeroTeam>(*p.heroTeam);
  } else if (msgID == MsgID::UPDATE_BUZHEN_POPUP) {
    if (bundle && bundle->contains("team"))
      if (auto team = bundle->getValue<std::shared_ptr<HeroTeam>>("team")) mTeam = team;
  } else {
    return;
  }
  updateTeam();
}

// Returned by reference so that a caller can install a function. Once set, its result replaces the
// guide's trigger type, and a negative result means that no guide runs.
BuZhenPopup::GuideProbe& BuZhenPopup::guideProbe() {
  static GuideProbe probe;
  return probe;
}

bool BuZhenPopup::Guiding() {
  if (guideProbe()) return guideProbe()() >= 0;
  GuideManager* guide = GuideManager::Instance();
  return guide && guide->IsGuiding();
}

// Returns whether the item may be lifted. A press claims mCurrentItem; the release swaps it with
// the target found by onHeroDrag, if there is one, and ends the drag.
bool BuZhenPopup::onHeroPress(BuZhenItem* it, bool isPress) {
  // While one card is held, presses and releases of the others are refused, so a second finger
  // cannot disturb the drag.
  if (mCurrentItem && mCurrentItem.get() != it) return false;
  GuideManager* guide = GuideManager::Instance();
  const int kind = guideProbe() ? guideProbe()() : guide && guide->IsGuiding() ? guide->TriggerType() : -1;
  if (kind == eGuideTrigger::hero_buzhen_avaliable) {
    // True on a release means the tutorial's move was made and submitted, so the guide is told
    // after the change.
    const bool result = checkPress(it, isPress);
    if (result && !isPress) {
      MsgManager::Instance().SendMsg(MsgID::GUIDE_COMPLETE_BUZHEN);
      return false;
    }
    return result;
  }
  if (isPress) {
    if (mCurrentItem) return false;
    mCurrentItem = it;
    return true;
  }
  if (mCurrentItem && mCurrentTarget && mCurrentIndex >= 0) {
    int from = -1;
    for (int i = 0; i < static_cast<int>(mBuZhenItems.size()); ++i)
      if (mBuZhenItems[i] == mCurrentItem) from = i;
    if (from >= 0) {
      // Holding the item of square 0 over square 4 exchanges entries 0 and 4; Place then moves the
      // objects to match.
      mBuZhenItems[from] = mCurrentTarget;
      mBuZhenItems[mCurrentIndex] = mCurrentItem;
      // Read before Place, because reparenting carries the card along with its item.
      const engine::Vector3 w = mCurrentItem->cardWorldPosition();
      Place(mCurrentTarget.get(), from);
      Place(mCurrentItem.get(), mCurrentIndex);
      // Puts the card back where the finger left it, now relative to the new square, so that the
      // move home below starts from there.
      mCurrentItem->cardMoveTo(mCurrentItem->transform()->InverseTransformPoint(w), 0);
      // The preview had shifted this card towards the held item's square. That square is now its
      // home, so the offset goes back to zero, and the zero duration stops a preview still
      // running.
      mCurrentTarget->cardMoveTo(engine::Vector3::zero(), 0);
      commitSquareChanges();
    }
  }
  // Reached with or without a swap: the card glides to the home of whichever square its item now
  // stands on.
  if (mCurrentItem) mCurrentItem->cardMoveTo(engine::Vector3::zero(), kHomeSeconds);
  ClearDrag();
  return true;
}

void BuZhenPopup::Place(BuZhenItem* moved, int square) {
  if (moved && points[square]) Reparent(moved->gameObject(), points[square].get());
}

void BuZhenPopup::ClearDrag() {
  mCurrentItem = nullptr;
  mCurrentTarget = nullptr;
  mCurrentIndex = -1;
}

bool BuZhenPopup::checkPress(BuZhenItem* it, bool isPress) {
  if (isPress) {
    if (mCurrentItem) return false;
    // Recorded even when the card is the wrong one, so other cards stay refused until this one is
    // released. A wrong card cannot be dragged and therefore gets no target.
    mCurrentItem = it;
    return it == item(kGuideFrom);
  }
  // Just the drop on kGuideTo counts. onHeroDrag sets target and index together, so mCurrentIndex
  // is that square here.
  if (mCurrentTarget && mCurrentTarget.get() == item(kGuideTo)) {
    mBuZhenItems[kGuideFrom] = mCurrentTarget;
    mBuZhenItems[mCurrentIndex] = mCurrentItem;
    Place(mCurrentTarget.get(), kGuideFrom);
    Place(mCurrentItem.get(), mCurrentIndex);
    mCurrentItem->cardMoveTo(engine::Vector3::zero(), 0);
    mCurrentTarget->cardMoveTo(engine::Vector3::zero(), 0);
    commitSquareChanges();
    // The drag state stays: no other card may be lifted after the tutorial's move.
    return true;
  }
  // Any other release sends the card home and clears the state, so the player can try again.
  if (mCurrentItem) mCurrentItem->cardMoveTo(engine::Vector3::zero(), kHomeSeconds);
  ClearDrag();
  return false;
}

// Works in the popup's local space, so kSnapDistance does not depend on the popup's scale in the
// world. The square must have an anchor.
engine::Vector3 BuZhenPopup::AnchorInEditor(int square) const {
  return transform()->InverseTransformPoint(points[square]->transform()->position());
}

// Finds the square under the held card and previews the swap. Nothing is exchanged until the
// release.
void BuZhenPopup::onHeroDrag(BuZhenItem*) {
  if (!mCurrentItem) return;
  const engine::Vector3 p = transform()->InverseTransformPoint(mCurrentItem->cardWorldPosition());
  BuZhenItem* candidate = nullptr;
  int square = -1;
  for (int g = 0; g < static_cast<int>(mBuZhenItems.size()); ++g) {
    BuZhenItem* it = mBuZhenItems[g].get();
    if (!it || it == mCurrentItem.get() || !points[g]) continue;
    // If several anchors are within reach, the one with the highest index wins, not the nearest.
    if (engine::Vector3::Distance(p, AnchorInEditor(g)) <= kSnapDistance) {
      candidate = it;
      square = g;
    }
  }
  const bool guiding = Guiding();
  // The candidate slides to the held item's own square. The item's transform is used because it
  // stays there while its card follows the finger.
  if (candidate && candidate != mCurrentTarget.get() && !guiding)
    candidate->cardMoveTo(candidate->transform()->InverseTransformPoint(mCurrentItem->transform()->position()), kPreviewSeconds);
  // The card previewed before goes home once the held card leaves it or reaches another one.
  if (mCurrentTarget && candidate != mCurrentTarget.get() && !guiding)
    mCurrentTarget->cardMoveTo(engine::Vector3::zero(), kPreviewSeconds);
  // Stored during a guide too, since checkPress needs it. With no square in reach this clears the
  // target, and a release then swaps nothing.
  mCurrentTarget = candidate;
  mCurrentIndex = square;
}

// Sends the squares as two parallel lists indexed by team position. mTeam is not changed here; a
// new arrangement reaches it through HandleMessage.
void BuZhenPopup::commitSquareChanges() {
  if (!mTeam) return;
  // The shown team maps the heroes: a team of another feature is not the battle team.
  int n = 0;
  // The length runs to the last occupied team position, gaps included: with positions 0 and 2
  // taken, n is 3 and entry 1 stays 0 in both lists.
  for (int d = 0; d < HeroTeam::team_heros; ++d)
    if (mTeam->getHeroPosAtTeamIndex(d) > 0) n = d + 1;
  std::vector<int32_t> heroposes(static_cast<size_t>(n), 0), squareposes(static_cast<size_t>(n), 0);
  for (int i = 0; i < static_cast<int>(mBuZhenItems.size()); ++i) {
    const BuZhenItem* it = mBuZhenItems[i].get();
    if (!it || it->heroPos < 0) continue;
    const int d = mTeam->getTeamIndex(it->heroPos);
    if (d < 0 || d >= n) {
      engine::Debug::LogError("formation: hero " + std::to_string(it->heroPos) + " is in no team position");
      continue;
    }
    // A hero at pack position 7 in team position 1, standing on square 4, gives heroposes[1] = 7
    // and squareposes[1] = 4.
    heroposes[d] = it->heroPos;
    squareposes[d] = i;
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/kp_luoxia");
  if (mSubmit) mSubmit(heroposes, squareposes);
}

// Has nothing to submit, as each swap was already sent on release. Unlike the back button it also
// moves a running guide on.
void BuZhenPopup::onSubmit(engine::GameObject*) {
  onBackKey();
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

bool BuZhenPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void BuZhenPopup::onBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject(), 0.1f); }

// Clears the shared render atlas on some closes only, by counting down across popups. With
// clear_destroys at 2, the first two calls leave 1 and 0, the third clears the atlas and leaves
// -1, and the fourth loads 2 again.
void BuZhenPopup::OnDestroy() {
  if (clear_count < 0) clear_count = clear_destroys;
  const int a = clear_count;
  clear_count = a - 1;
  if (a <= 0) RenderTextureAtlas::ClearInstance();
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// ---- BuZhenView

BuZhenView* BuZhenView::create() {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPath);
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab);
  // The result is null when the instance cannot be made or the prefab's root has no BuZhenView, so
  // callers must check it.
  return go ? go->GetComponent<BuZhenView>() : nullptr;
}
