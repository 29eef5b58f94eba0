#pragma once
// The grey and brighten pair every widget carries. It travels per vertex as a
// second texture coordinate (grey amount = 1 - saturation, brighten), so
// widgets with different values still share one draw call.
#include "uikit/ui_widget.h"

namespace GreyBrighten {

// Clamped to 0..1; always asks for a rebuild, also when the value is the same.
void SetSaturation(uikit::UIWidget* widget, float value);
void SetBrighten(uikit::UIWidget* widget, float value);

// (1 - saturation, brighten) of the widget.
uikit::Vector2 Pair(const uikit::UIWidget& widget);

}  // namespace GreyBrighten
