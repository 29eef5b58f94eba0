#include "widgets/shapes/ui_anim_controller.h"

#include <cmath>

#include "widgets/kit/grey_brighten.h"

namespace {

// Nearest integer, halves away from zero.
int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

uikit::UIWidget* UIAnimWidgetController::w() {
  if (!mw) mw = GetComponent<uikit::UIWidget>();
  return mw.get();
}

void UIAnimWidgetController::LateUpdate() {
  uikit::UIWidget* widget = w();
  if (!widget) return;
  if (RoundToInt(_width) != widget->width()) widget->set_width(RoundToInt(_width));
  if (RoundToInt(_height) != widget->height()) widget->set_height(RoundToInt(_height));
  if (_saturation != widget->saturation) GreyBrighten::SetSaturation(widget, _saturation);
  if (_brighten != widget->brighten) GreyBrighten::SetBrighten(widget, _brighten);
  if (!(_color == widget->color())) widget->set_color(_color);
}

void UIAnimTextureCutController::OnUpdate(UITextureCut* texture) {
  if (!texture) return;
  int* cuts[] = {&texture->mCutTopLeft, &texture->mCutTopRight, &texture->mCutBottomLeft, &texture->mCutBottomRight};
  const float fields[] = {_cutTopLeft, _cutTopRight, _cutBottomLeft, _cutBottomRight};
  for (int i = 0; i < 4; ++i) {
    const int v = RoundToInt(fields[i]);
    if (v == *cuts[i]) continue;
    *cuts[i] = v;
    texture->MarkAsChanged();
  }
}
