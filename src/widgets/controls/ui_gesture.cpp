/*
 * Collects the drag events of one press and decides on release what the press was. A press resets
 * the counters, each drag event updates distance, direction and smoothed speed, and the release
 * reads them to choose between slide, click and moved press. LateUpdate times the pause since the
 * last drag event, so resting before letting go cancels the slide. Press, drag and slide callbacks
 * go to the object's own handler and then to the parent's, while clicks stay with the object
 * itself.
 */
#include "widgets/controls/ui_gesture.h"

#include <cmath>

#include "engine/box_collider.h"
#include "engine/collider.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "widgets/kit/ui_fitting.h"

UIGesture::UIGesture() {
  RegisterMethod<UIGesture, bool>("OnPress", &UIGesture::OnPress);
  RegisterMethod<UIGesture, engine::Vector2>("OnDrag", &UIGesture::OnDrag);
}

void UIGesture::Awake() {
  if (!GetComponent<engine::Collider>()) gameObject()->AddComponent<engine::BoxCollider>();
}

UIGesture* UIGesture::Get(engine::GameObject* go) { return go->GetOrAddComponent<UIGesture>(); }

UIGesture* UIGesture::GetWithChildren(engine::GameObject* go) {
  UIGesture* root = Get(go);
  for (engine::Collider* col : go->GetComponentsInChildren<engine::Collider>(false)) {
    engine::GameObject* child = col->gameObject();
    // The search also returns `go`, which must not become its own parent, or its handlers would be
    // called twice.
    if (child == go) continue;
    UIGesture* g = Get(child);
    if (g != root) g->mParent = root;
  }
  return root;
}

engine::Vector2 UIGesture::distance() const {
  // mDistance keeps adding up meanwhile, so the full distance appears at once when the limit is
  // passed.
  if (keepStillWhenChecking && mCurMoves <= maxMoves) return engine::Vector2::zero();
  return mDistance;
}

bool UIGesture::hasSlideHandler() const {
  // A child made by GetWithChildren slides for its root.
  return onSlide.get() || (mParent && mParent->onSlide.get());
}

void UIGesture::OnPress(bool isPressed) {
  engine::GameObject* go = gameObject();
  if (onPress.get()) onPress.get()(go, isPressed);
  if (UIGesture* p = mParent.get(); p && p->onPress.get()) p->onPress.get()(go, isPressed);
  if (isPressed) {
    mDistance = engine::Vector2::zero();
    mDirection = Directions::Unsure;
    mCurMoves = 0;
    mCurDirection = Directions::Unsure;
    mCurDirectionMoves = 0;
    mCurSpeed = engine::Vector2::zero();
    mTime = engine::Time::time();
    mSleepTimer = 0;
    // The fitting is a raw pointer, so it is used only while the owner reference is alive. One
    // that is not a Behaviour cannot be tracked this way and is dropped, which leaves deltas in
    // pixels.
    if (!mUIConfig || !mUIConfigOwner) {
      mUIConfig = go->GetComponentInParent<IUIFitting>(true);
      mUIConfigOwner = dynamic_cast<engine::Behaviour*>(mUIConfig);
      if (!mUIConfigOwner) mUIConfig = nullptr;
    }
    return;
  }
  if (mSleepTimer > 0.1f) mCurSpeed = engine::Vector2::zero();
  if (mCurMoves > maxMoves) {
    if (hasSlideHandler() && mDirection != Directions::Unsure) {
      const bool vertical = mDirection == Directions::Up || mDirection == Directions::Down;
      const float along = vertical ? mCurSpeed.y : mCurSpeed.x;
      // A confirmed direction that is too slow reports nothing at all; it does not fall back to
      // onClick.
      if (std::fabs(along) >= slideMinSpeed) {
        if (onSlide.get()) onSlide.get()(go, mDirection, mCurSpeed);
        if (UIGesture* p = mParent.get(); p && p->onSlide.get()) p->onSlide.get()(go, mDirection, mCurSpeed);
      }
    } else if (onClick.get()) {
      onClick.get()(go, false);
    }
  } else if (onClick.get()) {
    onClick.get()(go, true);
  }
  // A negative value stops the timer until the next press or drag event.
  mSleepTimer = -1;
}

UIGesture::Directions UIGesture::DirectionOf(engine::Vector2 d) {
  if (d.x == 0 && d.y == 0) return Directions::Unsure;
  if (d.x != 0) {
    const float slope = d.y / d.x;
    // Equal parts count as vertical: (10, 2) has slope 0.2 and is Right, (-5, -5) has slope 1 and
    // is Down.
    if (slope > -1 && slope < 1) return d.x > 0 ? Directions::Right : Directions::Left;
  }
  return d.y > 0 ? Directions::Up : Directions::Down;
}

void UIGesture::OnDrag(engine::Vector2 delta) {
  if (mUIConfig && mUIConfigOwner) {
    mUIConfig->InitFactors();
    delta = delta * (mUIConfig->FixedScreenHeight() / static_cast<float>(engine::Screen::height()));
  }
  mDistance = mDistance + delta;
  // Tested before the increment, so it fires once per press, on the first event too many for a
  // click.
  if (mCurMoves == maxMoves) gameObject()->SendMessage("OnHover", false);
  mCurMoves += 1;

  const Directions d = DirectionOf(delta);
  // The first event of a run counts as 0, so the default of 1 needs two in a row. A change of
  // direction or a zero delta withdraws the confirmation.
  if (d != Directions::Unsure && d == mCurDirection) {
    mCurDirectionMoves += 1;
    if (mCurDirectionMoves >= directionCheckMoves) mDirection = d;
  } else {
    mCurDirection = d;
    mCurDirectionMoves = 0;
    mDirection = Directions::Unsure;
  }

  const float now = engine::Time::time();
  // Events at the same time would divide by zero, so they add to the distance but not to the
  // speed.
  if (mTime != 0 && now != mTime) {
    mCurSpeed = mCurSpeed * speedFactorLast + delta * (1 - speedFactorLast) / (now - mTime);
  }
  mTime = now;

  if (!(keepStillWhenChecking && mCurMoves <= maxMoves)) {
    engine::GameObject* go = gameObject();
    if (onDrag.get()) onDrag.get()(go, delta);
    if (UIGesture* p = mParent.get(); p && p->onDrag.get()) p->onDrag.get()(go, delta);
  }
  mSleepTimer = 0;
}

void UIGesture::LateUpdate() {
  if (mSleepTimer >= 0) mSleepTimer += engine::Time::deltaTime() * engine::Time::timeScale();
}
