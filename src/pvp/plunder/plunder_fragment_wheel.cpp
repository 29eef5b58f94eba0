/*
 * Shows one keepsake at a time as a wheel: its picture in the centre and its fragment cards on an
 * ellipse around it. PlunderFragmentRootScript owns the list and the current index, and makes a
 * new PlunderFragmentContainer whenever the index changes. The container asks the shared texture
 * loader for its material and creates its cards only once that arrives. Swipes on a card or on the
 * wheel are passed up to the root, which slides the old wheel out and the new one in. Combining
 * plays on the current wheel and ends in the caller's callback.
 */
#include "pvp/plunder/plunder_fragment_wheel.h"

#include <algorithm>

#include "config/tables/item.h"
#include "core/eclipse.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "pvp/plunder/plunder_common.h"
#include "pvp/plunder/plunder_fragment_texture_loader.h"
#include "pvp/plunder/plunder_info_popups.h"
#include "pvp/plunder/plunder_popup.h"
#include "tween/tweener/animation_curve_manager.h"
#include "tween/tweener/tweener_path.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/item_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

using engine::GameObject;

constexpr int kContainerEffect = 5000001;
constexpr int kFragmentEffect = 5000002;
// Together these set the length of the combine animation: cards fly from 0 to 1.0 s, the wheel's
// effect starts at 0.5 s, and the caller hears the end about 1.2 s after the cards arrive, near
// 2.2 s.
constexpr float kFlyTime = 1.0f;
constexpr float kEffectDelay = 0.5f;
constexpr float kEffectTime = 1.2f;

using net_access::Request;

using plunder::Guiding;

// Moves `go` from local x `fromX` to `toX` over the slide time; `arrived` runs at the end.
void SlideX(GameObject* go, float fromX, float toX, std::function<void()> arrived) {
  // Placed at the start at once, so the object is not seen at its former position before the tween
  // first moves it.
  go->transform()->set_localPosition({fromX, 0, 0});
  auto* tween = uikit::TweenPosition::Begin(go, PlunderFragmentRootScript::kSlideTime, {toX, 0, 0});
  tween->from = {fromX, 0, 0};
  // Drops listeners left from an earlier tween on this object, so that just this slide's callback
  // runs at its end.
  tween->onFinished.clear();
  uikit::EventDelegate::Add(tween->onFinished, std::move(arrived), true);
}

}  // namespace

// True when every fragment is held at least once: counts 2, 1, 1 pass and 2, 1, 0 fail. An empty
// fragment list also counts as complete.
bool PlunderComplete(const module_plunder::PBPlunderFragListInfo& info) {
  for (const auto& frag : info.frag_list())
    if (frag.plunder_frag_num() < 1) return false;
  return true;
}

// ---- A fragment card

void PlunderFragmentItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(FragmentRoot);
  v.Visit(ItemNumLabel);
  v.Visit(_emptyLabel);
  v.Visit(_effectRoot);
  v.Visit(mCard);
  v.Visit(mEffect);
}

// Replaces the card of an earlier id with a new one. If no card can be created, mCard stays null
// and the other methods skip it.
void PlunderFragmentItem::set_ItemId(int id) {
  mItemId = id;
  if (mCard) engine::Object::Destroy(mCard->gameObject());
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  mCard = card;
  if (card == nullptr) return;
  card->set_ItemId(id);
  plunder::Place(card->transform(), transform(), {}, 0.9f);
  card->gameObject()->SetActive(true);
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 2);
}

// Updates the number and shows the empty label at zero or below. The card's grey tint is not
// touched here; Start decides it.
void PlunderFragmentItem::set_ItemNum(int num) {
  mItemNum = num;
  if (ItemNumLabel) ItemNumLabel->set_text(LanguageUtil::Get("Common_Num", {num}));
  if (_emptyLabel) {
    _emptyLabel->set_text(LanguageUtil::Get("Plunder_EmptyLabel"));
    _emptyLabel->gameObject()->SetActive(num <= 0);
  }
}

void PlunderFragmentItem::Start() {
  UIGesture::Get(gameObject())->onSlide =
      engine::Bind(this, [](PlunderFragmentItem* self, GameObject* go, Directions d, engine::Vector2 speed) {
        self->onFragmentSlide(go, d, speed);
      });
  uikit::OnClick(gameObject(), this, [](PlunderFragmentItem* self, GameObject*) { self->OnClick(); });
  // Reads the card and the count, so set_ItemId and set_ItemNum have to run before Start, as
  // onTextureLoaded does right after cloning.
  if (mItemNum <= 0 && mCard) mCard->mixColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
  // Created inactive and kept ready; PlayEffect switches it on when the combine animation begins.
  if (_effectRoot) mEffect = plunder::UiEffect(kFragmentEffect, _effectRoot.get());
}

void PlunderFragmentItem::fixDepth(int baseDepth) { UIWidgetDepthFixer::setBaseDepth(gameObject(), baseDepth); }

void PlunderFragmentItem::OnClick() {
  if (onFragmentClick) onFragmentClick(mItemId, mItemNum);
}

void PlunderFragmentItem::PlayEffect() {
  if (mEffect) mEffect->SetActive(true);
}

// The card takes the gesture itself, so it passes the swipe to the root; a drag that starts on a
// card then changes the wheel too.
void PlunderFragmentItem::onFragmentSlide(GameObject* go, Directions direction, engine::Vector2 speed) {
  if (FragmentRoot) FragmentRoot->OnFragmentSlideData(SlideData(go, direction, speed));
}

// ---- One keepsake's wheel

PlunderFragmentContainer::~PlunderFragmentContainer() = default;

void PlunderFragmentContainer::VisitRefs(engine::RefVisitor& v) {
  v.Visit(FragmentRoot);
  v.Visit(circleCenter);
  v.Visit(FragmentItem);
  v.Visit(effectRoot);
  v.Visit(MaterialName);
  v.VisitAll(mList);
  v.Visit(mEffect);
}

// Gives one angle in degrees per fragment. Four use a fixed layout that ignores startAngle; other
// counts are spread evenly, so three from 90 give 90, 210 and 330. Zero gives an empty list, and
// the division is never reached.
std::vector<float> PlunderFragmentContainer::FragmentAngles(int n, float startAngle) {
  if (n == 4) return {30, 150, 210, 330};
  std::vector<float> angles;
  for (int i = 0; i < n; ++i) angles.push_back(startAngle + static_cast<float>(i) * 360.0f / static_cast<float>(n));
  return angles;
}

// Sets the keepsake and requests its picture; the cards follow in onTextureLoaded. An id without
// an item row stops before the current picture is released.
void PlunderFragmentContainer::setData(int materialId, const std::vector<module_plunder::PBPlunderFragInfo>& datas) {
  mMaterialId = materialId;
  // Stored before the request because a cached picture calls back at once, and onTextureLoaded
  // builds the cards from this list.
  mDatas = datas;
  const ItemConfigData* row = plunder::ItemRow(materialId);
  if (row == nullptr) return;
  // Has to run before mMatPath changes, since it releases by the old path.
  releaseMaterial();
  mMatPath = row->ItemResBig;
  mColor = ConstDefine::GetColor(row->ItemColor);
  engine::Ref<PlunderFragmentContainer> self(this);
  // The callback needs its own copy: when the wheel is gone, mMatPath can no longer be read.
  const std::string path = mMatPath;
  PlunderFragmentTextureLoader::loadMaterial(path, [self, path](engine::Material* mat) {
    // A wheel gone while its picture loaded gives the picture back at once.
    if (!self || !self->circleCenter) {
      if (mat) PlunderFragmentTextureLoader::unloadMaterial(path);
      return;
    }
    self->onTextureLoaded(mat);
  });
  if (MaterialName) {
    MaterialName->set_text(row->ItemName);
    MaterialName->set_color(mColor);
  }
}

// Finishes the wheel once its material is there. A null material means the load failed and nothing
// was counted, so the hold flag stays false and no cards are made.
void PlunderFragmentContainer::onTextureLoaded(engine::Material* mat) {
  if (mat == nullptr) return;
  // Records that this wheel owes one release, which releaseMaterial pays later.
  mHoldsMaterial = true;
  circleCenter->set_material(mat);
  circleCenter->set_uvRect({0, 0, 1, 1});
  if (engine::Texture* tex = mat->mainTexture()) circleCenter->SetDimensions(tex->width(), tex->height());
  if (!FragmentItem) return;
  const int n = static_cast<int>(mDatas.size());
  const std::vector<float> angles = FragmentAngles(n, startAngle);
  Eclipse ellipse(CircleSize.x, CircleSize.y, 0);
  for (int i = 0; i < n; ++i) {
    GameObject* go = engine::Instantiate(FragmentItem->gameObject());
    go->set_name("Fragment" + std::to_string(i + 1));
    go->SetActive(true);
    // The point is relative to the wheel, so the cards move along when the whole wheel slides.
    const engine::Vector2 p = ellipse.getPoint(angles[static_cast<size_t>(i)]);
    plunder::Place(go->transform(), transform(), {p.x, p.y, 0});
    auto* item = go->GetComponent<PlunderFragmentItem>();
    item->set_ItemId(mDatas[static_cast<size_t>(i)].plunder_frag_id());
    item->set_ItemNum(mDatas[static_cast<size_t>(i)].plunder_frag_num());
    item->onFragmentClick = engine::Bind(this, [](PlunderFragmentContainer* self, int fragId, int fragNum) {
      self->onFragmentItemClick(fragId, fragNum);
    });
    // compoundAnim and onCardsArrived work from this list, so a card missing from it would neither
    // fly nor be destroyed.
    mList.emplace_back(item);
    // Button names count from 1, like the object names: index 0 becomes Fragment1 and
    // plunder_framentItem_1.
    ButtonBase::Creat(go, "plunder_framentItem_" + std::to_string(i + 1));
  }
}

void PlunderFragmentContainer::Start() {
  UIGesture::Get(gameObject())->onSlide =
      engine::Bind(this, [](PlunderFragmentContainer* self, GameObject* go, Directions d, engine::Vector2 speed) {
        self->onFragmentSlide(go, d, speed);
      });
  uikit::OnClick(gameObject(), this, [](PlunderFragmentContainer* self, GameObject*) { self->OnClick(); });
  if (effectRoot) mEffect = plunder::UiEffect(kContainerEffect, effectRoot.get());
}

// Gives the material back at most once per hold. The flag is cleared first, so setData followed by
// OnDestroy cannot release twice, and a wheel still waiting for its picture releases nothing.
void PlunderFragmentContainer::releaseMaterial() {
  if (!mHoldsMaterial) return;
  mHoldsMaterial = false;
  PlunderFragmentTextureLoader::unloadMaterial(mMatPath);
}

void PlunderFragmentContainer::OnDestroy() { releaseMaterial(); }

void PlunderFragmentContainer::OnClick() {
  PanelManager::Instance().ShowPopup(PlunderDetailPopup::kPath, PlunderDetailPopup::TokenBundle(mMaterialId, 1));
}

// A fragment the player lacks leads to a request for plunder targets; one that is held opens its
// detail popup. Just the second path moves a running tutorial on.
void PlunderFragmentContainer::onFragmentItemClick(int fragId, int fragNum) {
  if (fragNum <= 0) {
    Request().PlunderGetTarget(fragId, 11013);
    return;
  }
  PanelManager::Instance().ShowPopup(PlunderFragmentDetailPopup::kPath, PlunderFragmentDetailPopup::HeldBundle(fragId, fragNum));
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

void PlunderFragmentContainer::onFragmentSlide(GameObject* go, Directions direction, engine::Vector2 speed) {
  if (FragmentRoot) FragmentRoot->OnFragmentSlideData(SlideData(go, direction, speed));
}

// Flies the cards to the picture, starts the wheel's effect midway and calls back when all is
// over. Each card's tween reports to onCardsArrived, where the first report does the work.
void PlunderFragmentContainer::compoundAnim(AnimFinishCallback callback) {
  const engine::Vector3 centre =
      circleCenter ? circleCenter->transform()->localPosition() : engine::Vector3::zero();
  // Reset for each run; otherwise a second combine on the same wheel would ignore its arrivals and
  // never call back.
  mCardsArrived = false;
  for (auto& item : mList) {
    if (!item) continue;
    // Lifts the card's widgets so that it is drawn above the others as it flies.
    item->fixDepth(5);
    item->PlayEffect();
    auto* tween = uikit::TweenPosition::Begin(item->gameObject(), kFlyTime, centre);
    tween->from = item->transform()->localPosition();
    tween->animationCurve =
        AnimationCurveManager::Instance().GetAnimationCurve(AnimationCurveManager::Method::QuadEaseOut);
    tween->onFinished.clear();
    uikit::EventDelegate::Add(
        tween->onFinished,
        engine::Bind(this, [callback](PlunderFragmentContainer* self) { self->onCardsArrived(callback); }), true);
  }
  if (TweenerDelay* delay = TweenerDelay::Delay(gameObject(), kEffectDelay)) {
    delay->onFinish().push_back(engine::Bind(this, [](PlunderFragmentContainer* self, TweenerBase*) {
      // The effect object may be missing, and then neither the screen mask nor the effect is
      // started.
      if (!self->mEffect) return;
      GameMasks::PlayFullScreenEffect(self->mEffect.get(), kEffectTime);
      self->mEffect->SetActive(true);
    }));
  }
  // A keepsake without fragments has nothing to fly: the end follows as if they had arrived.
  if (mList.empty()) {
    // On the picture's object: the final wait then runs on the wheel's, outside this delay's own finish.
    GameObject* host = circleCenter ? circleCenter->gameObject() : gameObject();
    if (TweenerDelay* delay = TweenerDelay::Delay(host, kFlyTime))
      delay->onFinish().push_back(engine::Bind(
          this, [callback](PlunderFragmentContainer* self, TweenerBase*) { self->onCardsArrived(callback); }));
  }
}

// Removes the cards, waits out the effect and then calls back. With four cards it is called up to
// four times, and the flag lets just the first through, so the callback runs once.
void PlunderFragmentContainer::onCardsArrived(AnimFinishCallback callback) {
  if (mCardsArrived) return;
  mCardsArrived = true;
  for (auto& item : mList)
    if (item) engine::Object::Destroy(item->gameObject());
  mList.clear();
  // Without the effect the wait runs on the wheel itself.
  GameObject* host = mEffect ? mEffect.get() : gameObject();
  TweenerDelay* delay = TweenerDelay::Delay(host, kEffectTime);
  // If no delay can be made the callback runs now, so the caller is not left waiting.
  if (delay == nullptr) {
    if (callback) callback();
    return;
  }
  // Captures a copy of the callback and not the wheel, so finishing needs nothing from this
  // object.
  delay->onFinish().push_back([callback](TweenerBase*) {
    if (callback) callback();
  });
}

// ---- The root

void PlunderFragmentRootScript::VisitRefs(engine::RefVisitor& v) {
  v.Visit(Contents);
  v.Visit(Container);
  v.Visit(mask);
  v.Visit(panel);
  v.Visit(mPerContiner);
}

void PlunderFragmentRootScript::Start() {
  UIGesture::Get(gameObject())->onSlide =
      engine::Bind(this, [](PlunderFragmentRootScript* self, GameObject* go, Directions d, engine::Vector2 speed) {
        self->onFragmentSlide(go, d, speed);
      });
}

// Switches the panel's busy flag and the covering mask together. They stay on for the length of a
// slide, while two wheels exist.
void PlunderFragmentRootScript::setMask(bool enable) {
  if (panel) panel->setDataing = enable;
  if (mask) mask->enabled = enable;
}

// An index outside the list counts as not complete, so the button state can be asked for without a
// check first.
bool PlunderFragmentRootScript::complete(int index) const {
  return index >= 0 && index < static_cast<int>(mInfoList.size()) && PlunderComplete(mInfoList[static_cast<size_t>(index)]);
}

// Clones the template under Contents, or under the root itself when Contents is not set. The
// caller fills the clone and decides when it becomes mPerContiner.
PlunderFragmentContainer* PlunderFragmentRootScript::NewContainer() {
  if (!Container) return nullptr;
  GameObject* go = engine::Instantiate(Container->gameObject());
  go->set_name("Container");
  plunder::Place(go->transform(), Contents ? Contents.get() : transform());
  go->SetActive(true);
  return go->GetComponent<PlunderFragmentContainer>();
}

// Swaps the wheel at once, without a slide: the old one is destroyed and the new one becomes
// current immediately. Used for the first display and for direct jumps.
void PlunderFragmentRootScript::setData() {
  if (mIndex < 0 || mIndex >= static_cast<int>(mInfoList.size())) return;
  if (mPerContiner) engine::Object::Destroy(mPerContiner->gameObject());
  PlunderFragmentContainer* container = NewContainer();
  if (container == nullptr) return;
  if (panel) panel->setBtnOkState(complete(mIndex));
  const auto& info = mInfoList[static_cast<size_t>(mIndex)];
  container->setData(info.props_id(), {info.frag_list().begin(), info.frag_list().end()});
  mPerContiner = container;
}

// Swaps the wheel with a slide. With fromRight the old wheel goes from 0 to -kSlideOffset while
// the new one comes from kSlideOffset to 0; otherwise both signs turn round.
void PlunderFragmentRootScript::setData(bool fromRight) {
  if (mIndex < 0 || mIndex >= static_cast<int>(mInfoList.size())) return;
  PlunderFragmentContainer* container = NewContainer();
  if (container == nullptr) return;
  const auto& info = mInfoList[static_cast<size_t>(mIndex)];
  container->setData(info.props_id(), {info.frag_list().begin(), info.frag_list().end()});
  setMask(true);
  if (panel) panel->setBtnOkState(complete(mIndex));
  if (mPerContiner) {
    // Held by its own Ref, because mPerContiner may already point to the new wheel when this slide
    // ends.
    engine::Ref<GameObject> old(mPerContiner->gameObject());
    SlideX(old.get(), 0, fromRight ? -kSlideOffset : kSlideOffset, [old] {
      if (old) engine::Object::Destroy(old.get());
    });
  }
  engine::Ref<PlunderFragmentContainer> arriving(container);
  SlideX(container->gameObject(), fromRight ? kSlideOffset : -kSlideOffset, 0,
         engine::Bind(this, [arriving](PlunderFragmentRootScript* self) {
           // Until this moment mPerContiner is still the leaving wheel. The mask comes off after
           // the switch, so input then meets the new wheel.
           self->mPerContiner = arriving;
           self->setMask(false);
         }));
}

// A swipe to the left shows the next keepsake and one to the right the previous. At either end, or
// with an empty list, it returns before anything changes.
void PlunderFragmentRootScript::onFragmentSlide(GameObject*, Directions direction, engine::Vector2) {
  const int last = static_cast<int>(mInfoList.size()) - 1;
  if (direction == Directions::Left) {
    if (mIndex >= last) return;
    changeFragmentAtSlide(-1);
  } else if (direction == Directions::Right) {
    if (mIndex <= 0) return;
    changeFragmentAtSlide(1);
  }
  if (panel) panel->fixMaterialContainerPos(mIndex, direction == Directions::Left);
}

void PlunderFragmentRootScript::OnFragmentSlideData(const SlideData& data) {
  onFragmentSlide(data.Go, data.Direction, data.Speed);
}

void PlunderFragmentRootScript::changeFragmentAtSlide(int delta) {
  const int last = static_cast<int>(mInfoList.size()) - 1;
  const int old = mIndex;
  // The delta is subtracted, so -1 moves forward: index 2 becomes 3. The clamp keeps the result
  // within 0 and the last index.
  mIndex = std::max(0, std::min(last, mIndex - delta));
  // A higher index than before means moving forward, so the new wheel enters from the right.
  setData(old < mIndex);
  if (mSlideCallback) mSlideCallback(mIndex);
}

// Stores the updated list without redrawing, so the animation plays on the cards already shown.
// With no wheel the callback runs at once and the caller's sequence goes on.
void PlunderFragmentRootScript::playCombineAnim(AnimFinishCallback callback, const PlunderInfoList& list) {
  mInfoList = list;
  if (mPerContiner)
    mPerContiner->compoundAnim(std::move(callback));
  else if (callback)
    callback();
}

// List and index must be in place before setData, which reads both. The callback is kept for
// swipes and is not called for this first display.
void PlunderFragmentRootScript::Init(const PlunderInfoList& list, int index, SlideCallback callback) {
  mInfoList = list;
  mIndex = index;
  mSlideCallback = std::move(callback);
  setData();
}

// Jumps to an index chosen from outside; unlike a swipe it does not report back through
// mSlideCallback. With frist the wheel is swapped at once, otherwise it slides in the direction of
// the change: 1 to 3 enters from the right. An index out of range is stored, but setData then
// leaves the shown wheel alone.
void PlunderFragmentRootScript::ChangeFragmentAtIndex(int index, bool frist) {
  const int old = mIndex;
  mIndex = index;
  if (frist)
    setData();
  else
    setData(old < index);
}

// Just sends the request for the current keepsake, or nothing when the index is out of range. The
// animation is started separately through playCombineAnim.
void PlunderFragmentRootScript::Combine() {
  if (mIndex < 0 || mIndex >= static_cast<int>(mInfoList.size())) return;
  Request().PlunderCombine(mInfoList[static_cast<size_t>(mIndex)].props_id());
}
