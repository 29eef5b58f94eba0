#pragma once
// A drop slot for cards: reports the dragged T that entered or left its
// trigger, and turns a long press followed by a downward swipe on the placed
// card into a "remove" gesture: after a short hold it shows a removal hint,
// and a release far enough lower removes the card. Screens derive from it and
// fill in the four virtual steps.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/time.h"
#include "ui/motion/drop_physics.h"
#include "ui/motion/press_position.h"

template <class T>
class HeroDropedComponent : public engine::Behaviour {
 public:
  HeroDropedComponent() { RegisterEvents(); }
  HeroDropedComponent(const HeroDropedComponent& other)
      : engine::Behaviour(other), remove_min_y(other.remove_min_y), remove_tip_delay(other.remove_tip_delay) {
    RegisterEvents();
  }

  // How far down, in UI units, a press must be released to remove the card.
  float remove_min_y = 20;
  // Hold time before the removal hint shows.
  float remove_tip_delay = 0.3f;

  T* currentDragComponent() const { return _currentDragComponent.get(); }
  bool removeTipEnabled() const { return mRemoveTipEnabled; }

  void OnTriggerEnter(engine::Component* other) {
    _currentDragComponent = other ? other->GetComponent<T>() : nullptr;
    onDragEnter(_currentDragComponent.get());
  }
  void OnTriggerExit(engine::Component* /*other*/) {
    onDragExit(_currentDragComponent.get());
    _currentDragComponent = nullptr;
  }
  void OnPress(bool pressed) {
    const engine::Vector2 pos = PressPosition::InUIUnits(gameObject(), mUIConfig);
    if (pressed) {
      mRemoveTipEnabled = false;
      mPressPos = pos;
      mPressTime = engine::Time::time();
      return;
    }
    mPressTime = -1;
    if (!mRemoveTipEnabled) return;
    mRemoveTipEnabled = false;
    enableRemoveTip(false);
    if (mPressPos.y - pos.y >= remove_min_y) removeCard();
  }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_currentDragComponent);
    v.Visit(mUIConfig);
  }

 protected:
  virtual void onDragEnter(T* /*dragComponent*/) {}
  virtual void onDragExit(T* /*dragComponent*/) {}
  virtual void enableRemoveTip(bool /*enable*/) {}
  virtual void removeCard() {}

  void LateUpdate() override {
    if (mRemoveTipEnabled || mPressTime <= 0) return;
    if (engine::Time::time() - mPressTime > remove_tip_delay) {
      mRemoveTipEnabled = true;
      enableRemoveTip(true);
    }
  }

 private:
  void RegisterEvents() {
    RegisterMethod(DropPhysics::kTriggerEnter, &HeroDropedComponent::OnTriggerEnter);
    RegisterMethod(DropPhysics::kTriggerExit, &HeroDropedComponent::OnTriggerExit);
    RegisterMethod("OnPress", &HeroDropedComponent::OnPress);
  }

  engine::Ref<T> _currentDragComponent;
  engine::Ref<UIConfig> mUIConfig;
  float mPressTime = -1;
  engine::Vector2 mPressPos;
  bool mRemoveTipEnabled = false;
};
