/*
 * Stores a widget's grey and brighten values within 0 to 1 and marks the widget changed, so that
 * its vertices pick them up.
 */
#include "widgets/kit/grey_brighten.h"

#include <algorithm>

namespace GreyBrighten {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void SetSaturation(uikit::UIWidget* widget, float value) {
  widget->saturation = Clamp01(value);
  widget->MarkAsChanged();
}

void SetBrighten(uikit::UIWidget* widget, float value) {
  widget->brighten = Clamp01(value);
  widget->MarkAsChanged();
}

// Saturation 0.25 with brighten 0.5 gives (0.75, 0.5).
uikit::Vector2 Pair(const uikit::UIWidget& widget) { return {1 - widget.saturation, widget.brighten}; }

}  // namespace GreyBrighten
