#include "uikit/ui_geometry.h"

namespace uikit {

void UIGeometry::ApplyTransform(const engine::Matrix4x4& widgetToPanel) {
  // Run for every vertex of a page while it slides: the matrix is read once, not per
  // vertex through a call. The sums are added in the order MultiplyPoint3x4 adds them,
  // so the vertices come out bit for bit the same.
  const engine::Matrix4x4& m = widgetToPanel;
  const float m00 = m.get(0, 0), m01 = m.get(0, 1), m02 = m.get(0, 2), m03 = m.get(0, 3);
  const float m10 = m.get(1, 0), m11 = m.get(1, 1), m12 = m.get(1, 2), m13 = m.get(1, 3);
  const float m20 = m.get(2, 0), m21 = m.get(2, 1), m22 = m.get(2, 2), m23 = m.get(2, 3);
  const size_t n = verts.size();
  panelVerts.resize(n);
  const Vector3* in = verts.data();
  Vector3* out = panelVerts.data();
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p = in[i];
    out[i] = Vector3(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                     m20 * p.x + m21 * p.y + m22 * p.z + m23);
  }
}

}  // namespace uikit
