#pragma once
// The grey and brighten pair every widget carries. It travels per vertex as a
// second texture coordinate (grey amount = 1 - saturation, brighten), so
// widgets with different values still share one draw call.
#include <string>
#include <vector>

#include "uikit/ui_draw_call.h"
#include "uikit/ui_widget.h"

namespace GreyBrighten {

// Clamped to 0..1; always asks for a rebuild, also when the value is the same.
void SetSaturation(uikit::UIWidget* widget, float value);
void SetBrighten(uikit::UIWidget* widget, float value);

// (1 - saturation, brighten) of the widget.
uikit::Vector2 Pair(const uikit::UIWidget& widget);
// The widget's uv2 list: one pair per texture coordinate of its geometry.
std::vector<uikit::Vector2> WidgetUv2(const uikit::UIWidget& widget);
// The uv2 buffer a draw call is given: its widgets' lists in batch order.
std::vector<uikit::Vector2> DrawCallUv2(const uikit::UIDrawCall& dc);

// The mesh check of a draw call update: counts equal, above 0, whole quads and
// below the vertex limit. Returns the error text, empty when accepted.
std::string CheckMeshBuffers(size_t verts, size_t uvs, size_t uvs2, size_t cols);

}  // namespace GreyBrighten
