/*
 * Copies animated fields into the widget on the same object during LateUpdate. Size, saturation,
 * brighten and colour go first; the templated controller then passes its typed widget to OnUpdate,
 * which handles the corner cuts.
 */
#include "widgets/shapes/ui_anim_controller.h"

#include "engine/rounding.h"
#include "widgets/kit/grey_brighten.h"

// A failed search is not remembered: while no widget is found, each call searches again.
uikit::UIWidget* UIAnimWidgetController::w() {
  if (!mw) mw = GetComponent<uikit::UIWidget>();
  return mw.get();
}

void UIAnimWidgetController::LateUpdate() {
  uikit::UIWidget* widget = w();
  if (!widget) return;
  // Rounding comes before comparing, so 99.4 against a width of 99 calls no setter.
  if (engine::RoundHalfAwayFromZeroToInt(_width) != widget->width())
    widget->set_width(engine::RoundHalfAwayFromZeroToInt(_width));
  if (engine::RoundHalfAwayFromZeroToInt(_height) != widget->height())
    widget->set_height(engine::RoundHalfAwayFromZeroToInt(_height));
  if (_saturation != widget->saturation) GreyBrighten::SetSaturation(widget, _saturation);
  if (_brighten != widget->brighten) GreyBrighten::SetBrighten(widget, _brighten);
  if (!(_color == widget->color())) widget->set_color(_color);
}

void UIAnimTextureCutController::OnUpdate(UITextureCut* texture) {
  if (!texture) return;
  // Both arrays must list the corners in the same order, as they are paired by index.
  int* cuts[] = {&texture->mCutTopLeft, &texture->mCutTopRight, &texture->mCutBottomLeft, &texture->mCutBottomRight};
  const float fields[] = {_cutTopLeft, _cutTopRight, _cutBottomLeft, _cutBottomRight};
  for (int i = 0; i < 4; ++i) {
    const int v = engine::RoundHalfAwayFromZeroToInt(fields[i]);
    if (v == *cuts[i]) continue;
    *cuts[i] = v;
    // The cut is written straight into its field, so the widget must be marked by hand.
    texture->MarkAsChanged();
  }
}
