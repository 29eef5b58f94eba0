/*
 * Turns press, click, hover and drag messages into long-press, repeat and click callbacks. A press
 * starts two separate timings that Update counts down: one fires once as the long press, the other
 * repeats until the press ends. The long-press flag outlives the release, because the click that
 * follows must still see it to be swallowed.
 */
#include "widgets/controls/ui_long_press_event_listener.h"

#include "engine/box_collider.h"
#include "engine/collider.h"
#include "engine/time.h"
#include "widgets/kit/ui_fitting.h"

UILongPressEventListener::UILongPressEventListener() {
  RegisterMethod<UILongPressEventListener, bool>("OnPress", &UILongPressEventListener::OnPress);
  RegisterMethod("OnClick", &UILongPressEventListener::OnClick);
  RegisterMethod<UILongPressEventListener, bool>("OnHover", &UILongPressEventListener::OnHover);
  RegisterMethod<UILongPressEventListener, engine::Vector2>("OnDrag", &UILongPressEventListener::OnDrag);
}

void UILongPressEventListener::Awake() {
  // An object that already has a collider of any kind keeps it.
  if (!GetComponent<engine::Collider>()) gameObject()->AddComponent<engine::BoxCollider>();
}

UILongPressEventListener* UILongPressEventListener::Get(engine::GameObject* go) {
  return go->GetOrAddComponent<UILongPressEventListener>();
}

UILongPressEventListener* UILongPressEventListener::EnableLongPress(engine::GameObject* go, bool isEnable) {
  UILongPressEventListener* l = Get(go);
  l->IsLongPressEnabled = isEnable;
  return l;
}

// Leaves mIsLongPress as it is: the release passes through here before OnClick reads the flag.
void UILongPressEventListener::cancel() {
  mIsChecking = false;
  mIsAlwaysPress = false;
}

void UILongPressEventListener::OnPress(bool isPressed) {
  if (!isPressed) {
    cancel();
    return;
  }
  // Looked up as the screens expect; nothing here reads it yet.
  if (!mUIConfig) mUIConfig = gameObject()->GetComponentInParent<IUIFitting>(true);
  // Decided once, at the press; switching long presses off while the button is held does not stop
  // this one. Without a check callback the answer is yes.
  mIsChecking = IsLongPressEnabled && (!checkLongPressEnable.get() || checkLongPressEnable.get()(gameObject()));
  // The repetition does not depend on long presses being enabled.
  mIsAlwaysPress = true;
  mIsLongPress = false;
  mTimerDelay = press_delay;
  mTimerHold = press_hold;
  mTimerStart = press_delay;
}

void UILongPressEventListener::OnClick() {
  if (!mIsLongPress && onClick.get()) onClick.get()(gameObject());
}

void UILongPressEventListener::OnHover(bool isOver) {
  if (!isOver) cancel();
}

void UILongPressEventListener::OnDrag(engine::Vector2 /*delta*/) { cancel(); }

void UILongPressEventListener::Update() {
  const float dt = engine::Time::deltaTime();
  if (mIsAlwaysPress) {
    mTimerStart -= dt;
    if (mTimerStart <= 0) {
      // Waiting and firing are separate branches, so a repeat comes one frame after its wait runs
      // out: with 0.05 s frames the first is due at 0.2 s and the next at about 0.75 s.
      if (mTimerInspect > 0) {
        mTimerInspect -= dt;
      } else {
        if (onAlwaysPress.get()) onAlwaysPress.get()(gameObject());
        mTimerInspect = cdTime;
      }
    }
  }
  if (mIsChecking) {
    mTimerDelay -= dt;
    mTimerHold -= dt;
    if (mTimerDelay <= 0) mTimerDelay = press_hold;
    if (mTimerHold <= 0) {
      // The flag is set after the callback, so isLongPress() is not yet true for this press inside
      // it.
      if (onLongPress.get()) onLongPress.get()(gameObject());
      mIsChecking = false;
      mIsLongPress = true;
    }
  }
}
