#include "uikit/ui_geometry.h"

namespace uikit {

void UIGeometry::ApplyTransform(const engine::Matrix4x4& widgetToPanel) {
  panelVerts.resize(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) panelVerts[i] = widgetToPanel.MultiplyPoint3x4(verts[i]);
}

}  // namespace uikit
