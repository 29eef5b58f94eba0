/*
 * Lays out clones of a template in rows and reports touches on them through callbacks that the
 * item class supplies. ItemList::draw places each clone and hands it its data; the overload with a
 * side first sends the old items off with clear and delays the new ones until these have gone. A
 * flag shared with the exit tweens tells whether an exit is running. In an item, OnPress, Update
 * and OnDrag share one judging flag, which decides whether a press ends as a slide or as a drag.
 */
#pragma once
// A small self-made list: up to five items a row, cloned from a template
// item, sliding in from one side and out to the other. Its items tell a
// press held past 0.2 s (the start of a drag), a quick slide and a click.
//
//   class HeroSlot : public ItemListItemBase<HeroSlot, HeroData> { ... };
//   ItemList<HeroSlot, HeroData> list(slotTemplate, parent, {-240, 100, 0}, 120, 140, 10);
//   list.draw(heroes, /*fromRight*/ true);
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/behaviour.h"
#include "engine/collider.h"
#include "engine/instantiate.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"
#include "uikit/ui_camera.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/kit/ui_fitting.h"

// What pos holds depends on the event: the touch position for a drag or a drop, the movement since
// the press for a slide, zero for a click.
template <class T>
using HeroGridItemDelegate = std::function<void(T* item, engine::Vector2 pos)>;

// T is the derived class itself, B the data of one item. A press starts as undecided
// (mActionJudging): released in that state it may be a slide, held longer than action_delay it
// becomes a drag, and its release is then a drop.
template <class T, class B>
class ItemListItemBase : public engine::Behaviour {
 public:
  ItemListItemBase() {
    this->template RegisterMethod<ItemListItemBase, bool>("OnPress", &ItemListItemBase::OnPress);
    this->RegisterMethod("OnClick", &ItemListItemBase::OnClick);
    this->template RegisterMethod<ItemListItemBase, engine::Vector2>("OnDrag", &ItemListItemBase::OnDrag);
  }
  ItemListItemBase(const ItemListItemBase&) = default;

  engine::Ref<engine::GameObject> mask;
  int row = 0;
  int column = 0;
  // The resting place in the grid. Entry and exit tweens are measured from it, not from where the
  // item happens to be.
  engine::Vector3 targetPos;

  // ItemList::draw calls this for each clone, so an item class without its own version makes draw
  // throw.
  virtual void setData(const B& /*data*/) { throw std::logic_error("you must override this method"); }
  virtual HeroGridItemDelegate<T> mOnDrag() const { return {}; }
  virtual HeroGridItemDelegate<T> mOnDragOver() const { return {}; }
  virtual HeroGridItemDelegate<T> mOnSlide() const { return {}; }
  virtual HeroGridItemDelegate<T> mOnClick() const { return {}; }
  virtual T* mType() { throw std::logic_error("you must override this method"); }
  virtual float action_delay() const { return 0.2f; }
  // Compared with differences of mCurTouchPos: design units when an IUIFitting is found above the
  // item, the touch's own units otherwise.
  virtual float slide_min_px() const { return 10; }

  bool isEnabled() const { return mIsEnabled; }
  // Disabling holds back the drag and drop callbacks; slides and clicks are still reported.
  void set_isEnabled(bool v) {
    mIsEnabled = v;
    if (mask) mask->SetActive(!v);
  }

  // The current touch in design units from the design canvas's lower left.
  void updateCurrentPos() {
    const engine::Vector2 p =
        uikit::UICamera::currentTouch ? uikit::UICamera::currentTouch->pos : uikit::UICamera::lastTouchPosition;
    if (!mUIConfig) mUIConfig = this->gameObject()->template GetComponentInParent<IUIFitting>(true);
    if (!mUIConfig) {
      mCurTouchPos = p;
      return;
    }
    // With a design height of 1280 on a screen 2560 high, k is 0.5; a touch at (200, 400) with a
    // horizontal padding of 20 and no vertical one becomes (80, 200).
    const float k = mUIConfig->FixedScreenHeight() / static_cast<float>(engine::Screen::height());
    mCurTouchPos = {p.x * k - mUIConfig->PaddingH(), p.y * k - mUIConfig->PaddingV()};
  }

  void OnPress(bool isPress) {
    if (isPress) {
      mPressedTime = engine::Time::time();
      mActionJudging = true;
      updateCurrentPos();
      mPressedPos = mCurTouchPos;
      return;
    }
    // Drags start only past the kit's threshold: a short swipe is read at its release.
    updateCurrentPos();
    // Released before Update decided: a slide if the touch moved more than the minimum in any
    // direction, otherwise nothing here. The return keeps a short press from being reported as a
    // drop.
    if (mActionJudging) {
      mActionJudging = false;
      const engine::Vector2 moved = mCurTouchPos - mPressedPos;
      if (moved.magnitude() > slide_min_px()) {
        if (auto slide = mOnSlide()) slide(mType(), moved);
      }
      return;
    }
    if (mIsEnabled) {
      if (auto over = mOnDragOver()) over(mType(), mCurTouchPos);
    }
  }

  void OnClick() {
    if (auto click = mOnClick()) click(mType(), engine::Vector2::zero());
  }

  void OnDrag(engine::Vector2 /*delta*/) {
    updateCurrentPos();
    // Movement during the judging time is not reported, but the position is kept, and Update
    // starts the drag from it.
    if (!mIsEnabled || mActionJudging) return;
    if (auto drag = mOnDrag()) drag(mType(), mCurTouchPos);
  }

  bool judging() const { return mActionJudging; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mask); }

 protected:
  void Update() override {
    if (!mActionJudging || mPressedTime < 0) return;
    if (engine::Time::time() - mPressedTime <= action_delay()) return;
    // Cleared even for a disabled item, so its release takes the drop branch, where mIsEnabled
    // stops it, and is not read as a slide.
    mActionJudging = false;  // held: the press becomes a drag
    if (!mIsEnabled) return;
    if (auto drag = mOnDrag()) drag(mType(), mCurTouchPos);
  }

 private:
  IUIFitting* mUIConfig = nullptr;
  float mPressedTime = -1;
  bool mActionJudging = false;
  engine::Vector2 mPressedPos;
  engine::Vector2 mCurTouchPos;
  bool mIsEnabled = true;
};

template <class T, class B>
class ItemList {
 public:
  static constexpr int kPerRow = 5;
  static constexpr float kSlide = 640;
  static constexpr float kDuration = 0.3f;
  static constexpr float kStagger = 0.05f;

  ItemList(T* tpl, engine::Transform* parent, engine::Vector3 pos, float dx, float dy, int baseDepth)
      : mTemplate(tpl), mParent(parent), mPosition(pos), mDx(dx), mDy(dy), mBaseDepth(baseDepth) {}

  engine::Ref<T> mTemplate;
  engine::Ref<engine::Transform> mParent;
  engine::Vector3 mPosition;
  float mDx = 0;
  float mDy = 0;
  int mBaseDepth = 0;

  bool clearing() const { return mState->clearing; }
  // Leaves out items whose objects have been destroyed since they were drawn.
  std::vector<T*> items() const {
    std::vector<T*> out;
    for (auto& i : mCurItems)
      if (i) out.push_back(i.get());
    return out;
  }

  // Forgets the previous items without removing their objects; the overload with a side sends them
  // off first. An empty list makes perRow 0, but then the loop that divides by it does not run.
  std::vector<T*> draw(const std::vector<B>& datas) {
    mCurItems.clear();
    const int n = static_cast<int>(datas.size());
    const int perRow = std::min(kPerRow, n);
    std::vector<T*> out;
    if (!mTemplate) return out;
    for (int k = 0; k < n; ++k) {
      engine::GameObject* go = engine::Instantiate(mTemplate->gameObject(), mParent.get());
      // The template may be kept inactive, and its clone would start that way.
      go->SetActive(true);
      go->transform()->set_localScale(engine::Vector3::one());
      go->transform()->set_localRotation(engine::Quaternion::identity());
      T* item = go->template GetComponent<T>();
      if (!item) continue;
      const int row = k / perRow;
      const int column = k % perRow;
      // Rows go downwards: with a start of (-200, 100) and steps of 100 and 120, item 6 is in row
      // 1, column 1, at (-100, -20).
      item->targetPos = mPosition + engine::Vector3(mDx * column, -(mDy * row), 0);
      go->transform()->set_localPosition(item->targetPos);
      item->row = row;
      item->column = column;
      item->setData(datas[static_cast<size_t>(k)]);
      UIWidgetDepthFixer::setBaseDepth(go, mBaseDepth);
      mCurItems.emplace_back(item);
      out.push_back(item);
    }
    return out;
  }

  std::vector<T*> draw(const std::vector<B>& datas, bool fromRight) {
    // Must come before the new items are drawn, since draw empties the list that clear works on.
    // With nothing to clear the wait is still kDuration.
    const float d = clear(fromRight);
    std::vector<T*> out = draw(datas);
    const int perRow = std::min(kPerRow, static_cast<int>(out.size()));
    for (T* item : out) {
      engine::Transform* t = item->transform();
      t->set_localPosition(item->targetPos + engine::Vector3(fromRight ? kSlide : -kSlide, 0, 0));
      auto* tw = uikit::TweenPosition::Begin(item->gameObject(), kDuration, item->targetPos);
      tw->method = uikit::UITweener::Method::EaseIn;
      // The column nearest the side the items come from starts last when they enter from the left:
      // of five, column 4 waits 0.05 s and column 0 waits 0.25 s, both after d.
      tw->delay = d + kStagger * static_cast<float>(fromRight ? item->column : perRow - item->column);
      tw->onFinished.clear();
    }
    return out;
  }

  // Sends the items off to the other side; the seconds until the last has gone.
  float clear(bool fromRight) {
    uikit::TweenPosition* last = nullptr;
    if (!mCurItems.empty()) {
      const int perRow = std::min(kPerRow, static_cast<int>(mCurItems.size()));
      for (auto& ref : mCurItems) {
        T* item = ref.get();
        if (!item) continue;
        try {
          // A second call during an exit does not animate: these items go at once, last stays null
          // and kDuration is returned.
          if (mState->clearing) {
            engine::Object::DestroyImmediate(item->gameObject());
            continue;
          }
          DisableColliders(item);
          auto* tw = uikit::TweenPosition::Begin(
              item->gameObject(), kDuration, item->targetPos + engine::Vector3(fromRight ? -kSlide : kSlide, 0, 0));
          tw->method = uikit::UITweener::Method::EaseOut;
          tw->delay = kStagger * static_cast<float>(fromRight ? item->column : perRow - item->column);
          tw->onFinished.clear();
          // The callback captures nothing of the list, so an item is still destroyed if the list
          // has gone by then.
          uikit::EventDelegate::Add(tw->onFinished, [] { onDestroy(); }, true);
          // Keeps the tween that ends last; its end is the end of the whole exit.
          if (!last || tw->delay + tw->duration > last->delay + last->duration) last = tw;
        } catch (const std::exception&) {
          // One broken item does not keep the others from leaving.
        }
      }
    }
    mCurItems.clear();
    if (!last) return kDuration;
    mState->clearing = true;
    // The tween can outlive the list; with a weak pointer its callback then finds no state and
    // does nothing.
    std::weak_ptr<State> state = mState;
    uikit::EventDelegate::Add(
        last->onFinished,
        [state] {
          if (auto s = state.lock()) s->clearing = false;
        },
        true);
    return last->delay + last->duration;
  }

  // At once: items go when an exit is running, else they only stop taking touches.
  void clear() {
    for (auto& ref : mCurItems) {
      T* item = ref.get();
      if (!item) continue;
      if (mState->clearing)
        engine::Object::DestroyImmediate(item->gameObject());
      else
        DisableColliders(item);
    }
    mCurItems.clear();
    // No tween is started here to lower the flag: it stays up until onCleared, or the end of an
    // exit already under way, lowers it.
    mState->clearing = true;
  }

  // The finish step of an exit tween: its object goes.
  static void onDestroy() {
    if (uikit::UITweener* t = uikit::UITweener::current) engine::Object::Destroy(t->gameObject());
  }
  void onCleared() { mState->clearing = false; }

 private:
  // Held by a shared pointer so that tween callbacks can check whether it still exists. A copy of
  // the list shares the same flag.
  struct State {
    bool clearing = false;
  };
  static void DisableColliders(T* item) {
    for (engine::Collider* c : item->gameObject()->template GetComponentsInChildren<engine::Collider>(true))
      c->enabled = false;
  }
  std::shared_ptr<State> mState = std::make_shared<State>();
  std::vector<engine::Ref<T>> mCurItems;
};
