/*
 * Shows a button's state as the colour of a target widget and runs its click list. Pointer events
 * arrive by name, as UICamera sends them, at the methods the constructors register; state changes
 * go through SetState, which does the painting.
 */
#include "uikit/ui_button.h"

#include "engine/game_object.h"
#include "engine/box_collider.h"
#include "uikit/ui_widget.h"

namespace uikit {

UIButtonColor::UIButtonColor() {
  RegisterMethod("OnPress", &UIButtonColor::OnPress);
  RegisterMethod("OnHover", &UIButtonColor::OnHover);
}

void UIButtonColor::Awake() {
  if (!tweenTarget) tweenTarget = gameObject();
}

// Falls back to the button's own object, so it also works before Awake has filled in the target.
UIWidget* UIButtonColor::TargetWidget() const {
  engine::GameObject* go = tweenTarget ? tweenTarget.get() : gameObject();
  return go ? go->GetComponent<UIWidget>() : nullptr;
}

// Taken from the widget once and then kept, since later the widget may be showing another state's
// colour.
Color UIButtonColor::defaultColor() {
  if (!has_default_) {
    if (UIWidget* w = TargetWidget()) default_color_ = w->color();
    has_default_ = true;
  }
  return default_color_;
}

void UIButtonColor::set_defaultColor(Color c) {
  default_color_ = c;
  has_default_ = true;
  if (state_ == State::Normal) SetState(State::Normal, true);
}

void UIButtonColor::SetState(State s, bool) {
  // Read before any painting: on a first hover the widget's own colour would otherwise be lost and
  // the hover colour kept as normal.
  Color normal = defaultColor();
  state_ = s;
  UIWidget* w = TargetWidget();
  if (!w) return;
  // The colour change is shown at once: nothing is drawn, so only the end colour matters.
  switch (s) {
    case State::Normal: w->set_color(normal); break;
    case State::Hover: w->set_color(hover); break;
    case State::Pressed: w->set_color(pressed); break;
    case State::Disabled: w->set_color(disabledColor); break;
  }
}

void UIButtonColor::OnPress(bool is_pressed) {
  if (!isEnabled()) return;
  SetState(is_pressed ? State::Pressed : State::Normal, false);
}

void UIButtonColor::OnHover(bool over) {
  // A held button keeps its pressed colour while the pointer comes and goes.
  if (!isEnabled() || state_ == State::Pressed) return;
  SetState(over ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnDragOut() {
  if (isEnabled()) SetState(State::Normal, false);
}

UIButton::UIButton() { RegisterMethod("OnClick", &UIButton::OnClick); }

bool UIButton::isEnabled() const {
  if (!isActiveAndEnabled()) return false;
  auto* box = GetComponent<engine::BoxCollider>();
  return !box || box->enabled;
}

void UIButton::set_isEnabled(bool value) {
  // No change means no repaint, so a hovered or pressed button keeps its look.
  if (isEnabled() == value) return;
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    box->enabled = value;
  } else {
    set_enabled(value);
  }
  SetState(value ? State::Normal : State::Disabled, false);
}

void UIButton::OnClick() {
  // `current` is shared by all buttons, so a click sent from inside a running list does nothing,
  // whichever button it reaches.
  if (current || !isEnabled()) return;
  current = this;
  EventDelegate::Execute(onClick);
  current = nullptr;
}

}  // namespace uikit
