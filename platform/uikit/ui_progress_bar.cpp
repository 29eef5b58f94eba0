/*
 * Turns a value from 0 to 1 into a drawn bar, and touches back into a value. set_value clamps,
 * snaps and stores, then redraws through ForceUpdate before the callbacks run, so they see the bar
 * already updated. UISlider adds input: a press or drag goes from screen to world, through
 * LocalToValue to a fraction along the fill direction, and into the same set_value.
 */
#include "uikit/ui_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "uikit/ui_camera.h"
#include "uikit/ui_sprite.h"

namespace uikit {

void UIProgressBar::set_value(float v) {
  v = engine::Mathf::Clamp01(v);
  // With 5 steps there are 4 gaps: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  ForceUpdate();
  UIProgressBar* prev = current;
  current = this;
  EventDelegate::Execute(onChange);
  current = prev;
}

float UIProgressBar::alpha() const {
  if (auto* f = foregroundWidget.get()) return f->alpha();
  if (auto* b = backgroundWidget.get()) return b->alpha();
  return 1;
}

void UIProgressBar::set_alpha(float a) {
  if (auto* f = foregroundWidget.get()) f->set_alpha(a);
  if (auto* b = backgroundWidget.get()) b->set_alpha(a);
}

void UIProgressBar::ForceUpdate() {
  UIWidget* fg = foregroundWidget.get();
  bool horizontal = fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
  if (fg) {
    auto* sprite = dynamic_cast<UISprite*>(fg);
    if (sprite && sprite->type() == UISprite::Type::Filled) {
      sprite->set_fillAmount(value_);
      sprite->invert = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    } else {
      UIWidget* bg = backgroundWidget.get();
      // Measured once, at the first resize: without a background, the foreground's own size
      // follows the value from then on.
      if (full_size_ < 0) full_size_ = bg ? (horizontal ? bg->width() : bg->height()) : (horizontal ? fg->width() : fg->height());
      int size = static_cast<int>(std::lround(full_size_ * value_));
      if (horizontal) fg->set_width(size); else fg->set_height(size);
    }
  }
  if (auto* t = thumb.get()) {
    UIWidget* ref = backgroundWidget ? backgroundWidget.get() : fg;
    if (ref) {
      auto c = ref->worldCorners();
      float f = (fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom) ? 1 - value_ : value_;
      // Runs between the midpoints of opposite sides, which keeps the thumb centred across the
      // bar; RightToLeft at value 0.25 puts it 0.75 of the way from the left.
      Vector3 p = horizontal ? Vector3::Lerp((c[0] + c[1]) * 0.5f, (c[2] + c[3]) * 0.5f, f)
                             : Vector3::Lerp((c[0] + c[3]) * 0.5f, (c[1] + c[2]) * 0.5f, f);
      t->set_position(p);
    }
  }
}

float UIProgressBar::LocalToValue(Vector3 world) const {
  UIWidget* ref = backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
  if (!ref) return value_;
  Vector3 local = ref->transform()->InverseTransformPoint(world);
  auto c = ref->localCorners();
  float f;
  switch (fillDirection) {
    case FillDirection::LeftToRight: f = (local.x - c[0].x) / (c[2].x - c[0].x); break;
    case FillDirection::RightToLeft: f = (c[2].x - local.x) / (c[2].x - c[0].x); break;
    case FillDirection::BottomToTop: f = (local.y - c[0].y) / (c[1].y - c[0].y); break;
    case FillDirection::TopToBottom: f = (c[1].y - local.y) / (c[1].y - c[0].y); break;
    default: f = value_;
  }
  // A point past either end gives 0 or 1, so a drag may run off the bar.
  return engine::Mathf::Clamp01(f);
}

UISlider::UISlider() {
  RegisterMethod("OnPress", &UISlider::OnPress);
  RegisterMethod("OnDrag", &UISlider::OnDrag);
}

void UISlider::SetValueFromScreen(Vector2 screen) { set_value(LocalToValue(UICamera::ScreenToWorld(screen))); }

void UISlider::OnPress(bool pressed) {
  if (pressed && UICamera::currentTouch) SetValueFromScreen(UICamera::currentTouch->pos);
}

// The delta is ignored: the value comes from where the touch is now, so rounding to steps does not
// add up over a drag.
void UISlider::OnDrag(Vector2) {
  if (UICamera::currentTouch) SetValueFromScreen(UICamera::currentTouch->pos);
}

}  // namespace uikit
