#pragma once
// Value bars: a progress bar shows a value from 0 to 1 by its foreground
// widget (fill amount of a filled sprite, else the width or height of the
// background it covers); a slider also takes the value from touches on it.
#include "engine/behaviour.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_widget.h"

namespace uikit {

class UIProgressBar : public engine::Behaviour {
 public:
  enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIProgressBar() = default;
  UIProgressBar(const UIProgressBar&) = default;

  // The bar whose change callbacks are running.
  static inline UIProgressBar* current = nullptr;

  engine::Ref<UIWidget> foregroundWidget;
  engine::Ref<UIWidget> backgroundWidget;
  engine::Ref<engine::Transform> thumb;
  FillDirection fillDirection = FillDirection::LeftToRight;
  // 0 or 1: continuous; otherwise the value snaps to that many steps.
  int numberOfSteps = 0;
  EventDelegate::List onChange;

  float value() const { return value_; }
  // Clamped and snapped; change callbacks run when the value changes.
  void set_value(float v);
  float alpha() const;
  void set_alpha(float a);
  // Shows the value on the foreground widget and thumb.
  void ForceUpdate();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(foregroundWidget);
    v.Visit(backgroundWidget);
    v.Visit(thumb);
    onChange.VisitRefs(v);
  }

 protected:
  void Start() override { ForceUpdate(); }
  // The value a world point on the bar stands for.
  float LocalToValue(Vector3 world) const;

 private:
  float value_ = 1;
  int full_size_ = -1;  // foreground size at value 1 when it is resized
};

class UISlider : public UIProgressBar {
 public:
  UISlider();
  UISlider(const UISlider&) = default;

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);
  // Sets the value from a screen point on the bar.
  void SetValueFromScreen(Vector2 screen);
};

}  // namespace uikit
