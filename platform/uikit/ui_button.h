#pragma once
// A clickable control: runs its onClick list when clicked while enabled, and
// shows its state (normal, hover, pressed, disabled) by the colour of its
// target widget. Turning isEnabled off disables the collider, so touches pass
// to whatever lies below.
#include "engine/behaviour.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIWidget;

class UIButtonColor : public engine::Behaviour {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  UIButtonColor();
  UIButtonColor(const UIButtonColor&) = default;

  engine::Ref<engine::GameObject> tweenTarget;
  Color hover = Color(225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1);
  Color pressed = Color(183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1);
  Color disabledColor = Color::grey();
  float duration = 0.2f;

  State state() const { return state_; }
  void SetState(State s, bool instant);
  // The colour of the normal state (taken from the target when first used).
  Color defaultColor();
  void set_defaultColor(Color c);

  virtual bool isEnabled() const { return enabled(); }

  void OnPress(bool pressed);
  // The pointer over it shows the hover colour (not while pressed).
  void OnHover(bool over);
  void OnDragOut();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(tweenTarget); }

 protected:
  void Awake() override;
  UIWidget* TargetWidget() const;

 private:
  State state_ = State::Normal;
  Color default_color_ = Color::white();
  bool has_default_ = false;
};

class UIButton : public UIButtonColor {
 public:
  UIButton();
  UIButton(const UIButton&) = default;

  // The button whose onClick list is running.
  static inline UIButton* current = nullptr;

  EventDelegate::List onClick;
  bool dragHighlight = false;

  // Enabled, with an enabled collider when it has one.
  bool isEnabled() const override;
  void set_isEnabled(bool value);

  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override {
    UIButtonColor::VisitRefs(v);
    onClick.VisitRefs(v);
  }
};

}  // namespace uikit
