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

uikit::Vector2 Pair(const uikit::UIWidget& widget) { return {1 - widget.saturation, widget.brighten}; }

std::vector<uikit::Vector2> WidgetUv2(const uikit::UIWidget& widget) {
  return std::vector<uikit::Vector2>(widget.geometry().uvs.size(), Pair(widget));
}

std::vector<uikit::Vector2> DrawCallUv2(const uikit::UIDrawCall& dc) {
  std::vector<uikit::Vector2> out;
  out.reserve(dc.verts.size());
  for (const uikit::UIWidget* w : dc.widgets) {
    if (!w || w->geometry().panelVerts.empty()) continue;
    const uikit::Vector2 p = Pair(*w);
    out.insert(out.end(), w->geometry().panelVerts.size(), p);
  }
  return out;
}

std::string CheckMeshBuffers(size_t verts, size_t uvs, size_t uvs2, size_t cols) {
  if (verts >= static_cast<size_t>(uikit::UIDrawCall::kMaxVertices))
    return "Too many vertices on one panel: " + std::to_string(verts);
  if (verts == 0 || uvs != verts || uvs2 != verts || cols != verts || verts % 4 != 0)
    return "UIWidgets must fill the buffer with 4 vertices per quad. Found " + std::to_string(verts);
  return {};
}

}  // namespace GreyBrighten
