#pragma once
// An on/off toggle: a knob that slides between two positions and two labels
// (on and off text) that cross-fade. A click toggles it with animation and
// reports; setting value applies a state at once, silently.
#include <functional>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "uikit/ui_label.h"

class UISwitcher;
using UISwitcherDelegate = std::function<void(UISwitcher*)>;

class UISwitcher : public engine::Behaviour {
 public:
  UISwitcher();
  UISwitcher(const UISwitcher&) = default;

  engine::NotCopied<UISwitcherDelegate> onSwitch;
  engine::Ref<engine::GameObject> switcher;
  engine::Vector3 switcherPositionOn;
  engine::Vector3 switcherPositionOff;
  engine::Ref<uikit::UILabel> labelOn;
  engine::Ref<uikit::UILabel> labelOff;
  float duration = 0;

  bool value() const { return mValue; }
  void set_value(bool v);
  void doSwitch();
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(switcher);
    v.Visit(labelOn);
    v.Visit(labelOff);
  }

 private:
  // Fades `label` to `alpha` after `delay`; at the end its object shows when `showWhenOn` matches the state.
  void Fade(uikit::UILabel* label, float alpha, float delay, bool showWhenOn);
  bool mValue = true;
};
