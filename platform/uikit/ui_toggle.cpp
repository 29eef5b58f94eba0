/*
 * Keeps enabled toggles in a shared instance list, through which a toggle that turns on finds the
 * others of its group and turns them off. Clicks go through OnClick, which applies the group's
 * rule, and then set_value, which code may also call directly to bypass that rule.
 */
#include "uikit/ui_toggle.h"

#include <vector>

#include "uikit/instance_list.h"

namespace uikit {

namespace {
std::vector<UIToggle*>& Toggles() { return InstanceList<UIToggle>::items(); }
}  // namespace

UIToggle::UIToggle() { RegisterMethod("OnClick", &UIToggle::OnClick); }

UIToggle::~UIToggle() { OnDisable(); }

UIToggle* UIToggle::GetActiveToggle(int group) {
  for (UIToggle* t : Toggles())
    if (t->group == group && t->value_) return t;
  return nullptr;
}

void UIToggle::Awake() {
  // Sets the starting state directly, so onChange doesn't run and the group isn't checked.
  value_ = startsActive;
  if (auto* s = activeSprite.get()) s->set_alpha(value_ ? 1.0f : 0.0f);
}

void UIToggle::OnEnable() {
  InstanceList<UIToggle>::Add(this);
}

void UIToggle::OnDisable() {
  InstanceList<UIToggle>::Remove(this);
}

void UIToggle::OnClick() {
  if (!isActiveAndEnabled()) return;
  if (group != 0 && value_ && !optionCanBeNone) return;  // a group keeps one on
  set_value(!value_);
}

void UIToggle::set_value(bool v) {
  if (v == value_) return;
  value_ = v;
  if (v && group != 0) {
    // Iterates over a copy, since onChange handlers may enable or disable toggles and so alter the
    // list.
    for (UIToggle* t : std::vector<UIToggle*>(Toggles())) {
      if (t != this && t->group == group && t->value_) t->set_value(false);
    }
  }
  if (auto* s = activeSprite.get()) s->set_alpha(v ? 1.0f : 0.0f);
  UIToggle* prev = current;
  current = this;
  EventDelegate::Execute(onChange);
  // Handlers may switch other toggles, so the previous `current` is put back for the outer call.
  current = prev;
}

}  // namespace uikit
