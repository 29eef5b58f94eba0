/*
 * Keeps one boolean and brings the labels and the knob in line with it, at once in set_value or by
 * tweens in doSwitch. doSwitch flips the value before it starts the tweens, because their targets
 * depend on the new state. OnClick calls the listener straight after, so it reads the new value
 * without waiting for the animation.
 */
#include "widgets/controls/ui_switcher.h"

#include "engine/bound_call.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"

UISwitcher::UISwitcher() { RegisterMethod("OnClick", &UISwitcher::OnClick); }

void UISwitcher::set_value(bool v) {
  mValue = v;
  for (uikit::UILabel* l : {labelOn.get(), labelOff.get()}) {
    if (!l) continue;
    // A fade still running would overwrite the alpha set below.
    if (auto* t = l->GetComponent<uikit::TweenAlpha>()) t->set_enabled(false);
  }
  if (labelOn) {
    labelOn->set_alpha(v ? 1 : 0);
    labelOn->gameObject()->SetActive(v);
  }
  if (labelOff) {
    labelOff->set_alpha(v ? 0 : 1);
    labelOff->gameObject()->SetActive(!v);
  }
  if (switcher) {
    if (auto* t = switcher->GetComponent<uikit::TweenPosition>()) t->set_enabled(false);
    switcher->transform()->set_localPosition(v ? switcherPositionOn : switcherPositionOff);
  }
}

void UISwitcher::Fade(uikit::UILabel* label, float alpha, float delay, bool showWhenOn) {
  if (!label) return;
  label->gameObject()->SetActive(true);
  auto* t = uikit::TweenAlpha::Begin(label->gameObject(), duration * 0.5f, alpha);
  t->delay = delay;
  t->onFinished.clear();
  engine::Ref<engine::GameObject> go(label->gameObject());
  uikit::EventDelegate::Add(t->onFinished,
                            engine::Bind(this,
                                         [go, showWhenOn](UISwitcher* self) {
                                           // The state is read when the fade ends, so a later
                                           // switch decides what is shown.
                                           if (go) go->SetActive(self->mValue == showWhenOn);
                                         }),
                            true);
}

void UISwitcher::doSwitch() {
  const float h = duration * 0.5f;
  mValue = !mValue;
  // The leaving label fades in the first half and the arriving one in the second.
  Fade(labelOn.get(), mValue ? 1 : 0, mValue ? h : 0, true);
  Fade(labelOff.get(), mValue ? 0 : 1, mValue ? 0 : h, false);
  if (switcher) uikit::TweenPosition::Begin(switcher.get(), duration, mValue ? switcherPositionOn : switcherPositionOff);
}

void UISwitcher::OnClick() {
  doSwitch();
  if (onSwitch.get()) onSwitch.get()(this);
}
