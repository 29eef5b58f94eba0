#pragma once
// Tells a long press (held 0.7 s) from a click, and repeats a callback about
// every half second while a button is held (the first 0.2 s after the press).
// A drag, the pointer leaving or cancel() ends both timings.
#include <functional>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "uikit/ui_types.h"

class IUIFitting;

class UILongPressEventListener : public engine::Behaviour {
 public:
  using VoidDelegate = std::function<void(engine::GameObject* go)>;
  using BoolDelegate = std::function<bool(engine::GameObject* go)>;

  static constexpr float press_delay = 0.2f;
  static constexpr float press_hold = 0.7f;
  static constexpr float cdTime = 0.5f;

  UILongPressEventListener();
  UILongPressEventListener(const UILongPressEventListener&) = default;

  static UILongPressEventListener* Get(engine::GameObject* go);
  static UILongPressEventListener* EnableLongPress(engine::GameObject* go, bool isEnable);

  engine::NotCopied<VoidDelegate> onLongPress;
  engine::NotCopied<VoidDelegate> onAlwaysPress;
  engine::NotCopied<VoidDelegate> onClick;
  engine::NotCopied<BoolDelegate> checkLongPressEnable;
  bool IsLongPressEnabled = true;

  void cancel();
  void OnPress(bool isPressed);
  void OnClick();
  void OnHover(bool isOver);
  void OnDrag(engine::Vector2 delta);

  bool isLongPress() const { return mIsLongPress; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  IUIFitting* mUIConfig = nullptr;
  bool mIsChecking = false;
  bool mIsLongPress = false;
  bool mIsAlwaysPress = false;
  float mTimerDelay = -1;
  float mTimerHold = -1;
  float mTimerStart = -1;
  float mTimerInspect = -1;
};
