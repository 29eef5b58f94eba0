/*
 * Starts an endless alpha tween on an object, or does nothing for null.
 */
#include "widgets/controls/ui_label_effect.h"

uikit::TweenAlpha* UILabelEffect::LabelBlink(engine::GameObject* go) {
  if (!go) return nullptr;
  uikit::TweenAlpha* tween = uikit::TweenAlpha::Begin(go, 1.0f, 0.2f);
  tween->style = uikit::UITweener::Style::PingPong;
  return tween;
}
