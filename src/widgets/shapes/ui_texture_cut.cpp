/*
 * Builds one textured quad whose corners can each slide along a single axis, chosen by the
 * direction. The setters store a value and mark the widget changed; OnFill reads the stored values
 * and hands them to the static draw, which works from its arguments alone. Vertices, texture
 * coordinates and colours are appended, so what the buffers already hold stays.
 */
#include "widgets/shapes/ui_texture_cut.h"

#include "widgets/shapes/texture_color.h"

void UITextureCut::set_cutDirection(eCutDirection d) {
  mCutDirection = d;
  MarkAsChanged();
}
void UITextureCut::set_cutTopLeft(int v) {
  mCutTopLeft = v;
  MarkAsChanged();
}
void UITextureCut::set_cutTopRight(int v) {
  mCutTopRight = v;
  MarkAsChanged();
}
void UITextureCut::set_cutBottomLeft(int v) {
  mCutBottomLeft = v;
  MarkAsChanged();
}
void UITextureCut::set_cutBottomRight(int v) {
  mCutBottomRight = v;
  MarkAsChanged();
}

void UITextureCut::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                          std::vector<uikit::Color>& cols) {
  // Either a texture or a material is enough to draw; with neither, the buffers are left as they
  // came.
  if (!mainTexture() && !material()) return;
  draw(verts, uvs, cols, drawingDimensions(), uvRect(), mCutDirection, mCutTopLeft, mCutTopRight, mCutBottomLeft,
       mCutBottomRight, TextureVertexColor(drawColor(), material()));
}

void UITextureCut::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                        std::vector<uikit::Color>& cols, uikit::Vector4 d, engine::Rect R, eCutDirection direction,
                        int topLeft, int topRight, int bottomLeft, int bottomRight, uikit::Color color) {
  // The corner order is bottom-left, top-left, top-right, bottom-right. P, T and both shift tables
  // share it, so reordering one means reordering all.
  uikit::Vector3 P[4] = {{d.x, d.y, 0}, {d.x, d.w, 0}, {d.z, d.w, 0}, {d.z, d.y, 0}};
  uikit::Vector2 T[4] = {{R.xMin(), R.yMin()}, {R.xMin(), R.yMax()}, {R.xMax(), R.yMax()}, {R.xMax(), R.yMin()}};
  if (direction == eCutDirection::Horizontal) {
    // Texture units per local unit: a rectangle 100 wide with R.width 1 gives 0.01, so topLeft 10
    // moves that corner 10 units right and its u by 0.1.
    const float k = R.width / (d.z - d.x);
    // Left corners move right, right corners move left.
    const float shift[4] = {static_cast<float>(bottomLeft), static_cast<float>(topLeft),
                            -static_cast<float>(topRight), -static_cast<float>(bottomRight)};
    for (int i = 0; i < 4; ++i) {
      P[i].x += shift[i];
      T[i].x += k * shift[i];
    }
  } else {
    const float k = R.height / (d.w - d.y);
    // Bottom corners move up, top corners move down.
    const float shift[4] = {static_cast<float>(bottomLeft), -static_cast<float>(topLeft),
                            -static_cast<float>(topRight), static_cast<float>(bottomRight)};
    for (int i = 0; i < 4; ++i) {
      P[i].y += shift[i];
      T[i].y += k * shift[i];
    }
  }
  verts.insert(verts.end(), P, P + 4);
  uvs.insert(uvs.end(), T, T + 4);
  cols.insert(cols.end(), 4, color);
}
