#pragma once
// What a widget's fill step produced: quads (four vertices each) with UVs and
// colours in the widget's own space, and the same vertices moved into its
// panel's space. Buffers are reused from one fill to the next.
#include <vector>

#include "engine/math.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIGeometry {
 public:
  std::vector<Vector3> verts;
  std::vector<Vector2> uvs;
  // Per vertex: (1 - saturation, brighten) of the widget, so greyed widgets still batch.
  std::vector<Vector2> uvs2;
  std::vector<Color> cols;
  // verts in panel space, written by ApplyTransform.
  std::vector<Vector3> panelVerts;

  bool hasVertices() const { return !verts.empty(); }
  int quadCount() const { return static_cast<int>(verts.size() / 4); }
  void Clear() {
    verts.clear();
    uvs.clear();
    uvs2.clear();
    cols.clear();
    panelVerts.clear();
  }
  // Empties the buffers and gives their room back.
  void Release() { *this = UIGeometry(); }
  void ApplyTransform(const engine::Matrix4x4& widgetToPanel);
};

}  // namespace uikit
