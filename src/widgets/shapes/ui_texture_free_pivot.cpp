/*
 * Places a picture so that a chosen fraction of it sits on the local origin, then emits it as one
 * quad. The setter clamps the pivot, drawingDimensions feeds it with the widget and picture sizes
 * into the static Dimensions, and OnFill draws the rectangle that comes back.
 */
#include "widgets/shapes/ui_texture_free_pivot.h"

#include "engine/math.h"
#include "uikit/ui_sprite.h"

void UITextureFreePivot::set_freePivotOffset(uikit::Vector2 v) {
  mPivotOffset = {engine::Mathf::Clamp01(v.x), engine::Mathf::Clamp01(v.y)};
  MarkAsChanged();
}

uikit::Vector4 UITextureFreePivot::Dimensions(int w, int h, uikit::Vector2 pivot, int picW, int picH,
                                              uikit::Vector4 region) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Pivot 0 puts the left or bottom edge on the origin, pivot 1 the right or top edge.
  float x0 = -pivot.x * fw, y0 = -pivot.y * fh;
  float x1 = x0 + fw, y1 = y0 + fh;
  // Only the right and top edges give way: 100 units showing a 25-pixel picture lose 100 / 25 = 4,
  // so -50..50 becomes -50..46. A side of 0 is even and never reaches the division.
  if (picW & 1) x1 -= fw / static_cast<float>(picW);
  if (picH & 1) y1 -= fh / static_cast<float>(picH);
  // The full edges are kept because both ends of the region are fractions of the whole rectangle;
  // x1 must not be measured from an x0 that has already moved.
  const float ox0 = x0, oy0 = y0, ox1 = x1, oy1 = y1;
  if (region.x != 0) x0 = engine::Mathf::Lerp(ox0, ox1, region.x);
  if (region.y != 0) y0 = engine::Mathf::Lerp(oy0, oy1, region.y);
  if (region.z != 1) x1 = engine::Mathf::Lerp(ox0, ox1, region.z);
  if (region.w != 1) y1 = engine::Mathf::Lerp(oy0, oy1, region.w);
  return {x0, y0, x1, y1};
}

uikit::Vector4 UITextureFreePivot::drawingDimensions() const {
  const engine::Texture* t = mainTexture();
  // Without a texture the widget's own size stands in for the picture's, so an odd side loses
  // exactly one unit.
  return Dimensions(width(), height(), mPivotOffset, t ? t->width() : width(), t ? t->height() : height(),
                    drawRegion);
}

void UITextureFreePivot::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                                std::vector<uikit::Color>& cols) {
  // No texture check: the kit decides whether the widget is drawn.
  uikit::AddQuad(verts, uvs, cols, drawingDimensions(), mRect, vertexColor());
}
