/*
 * Splits a rectangle into a grid of up to three by three cells, so that borders keep their size
 * while the middle stretches. The setters store border widths and mark the widget changed; OnFill
 * works out how many texture pixels are shown and passes everything to the static draw. There each
 * border is used twice, as local units for positions and as a share of the shown pixels for
 * texture coordinates.
 */
#include "widgets/shapes/ui_texture_sliced.h"

#include "engine/material.h"
#include "engine/math.h"
#include "widgets/shapes/quad.h"
#include "widgets/shapes/texture_color.h"

void UITextureSliced::set_top(int v) {
  mTop = v;
  MarkAsChanged();
}
void UITextureSliced::set_bottom(int v) {
  mBottom = v;
  MarkAsChanged();
}
void UITextureSliced::set_left(int v) {
  mLeft = v;
  MarkAsChanged();
}
void UITextureSliced::set_right(int v) {
  mRight = v;
  MarkAsChanged();
}

void UITextureSliced::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                             std::vector<uikit::Color>& cols) {
  if (!mainTexture() && !material()) return;
  const uikit::Vector4 d = drawingDimensions();
  const engine::Rect R = uvRect();
  engine::Texture* tex = mainTexture();
  // The widget's own texture wins; the material's is used only when there is none.
  if (!tex && material()) tex = material()->mainTexture();
  float W, H;
  if (tex) {
    // Counts the pixels shown, not the whole texture: 256 pixels at R.width 0.5 give 128, so a
    // left border of 32 takes a quarter of R.
    W = static_cast<float>(tex->width()) * R.width;
    H = static_cast<float>(tex->height()) * R.height;
  } else {
    W = d.z;
    H = d.w;
  }
  draw(verts, uvs, cols, d, R, W, H, mTop, mBottom, mLeft, mRight, TextureVertexColor(drawColor(), material()));
}

void UITextureSliced::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                           std::vector<uikit::Color>& cols, uikit::Vector4 d, engine::Rect R, float W, float H,
                           int top, int bottom, int left, int right, uikit::Color color) {
  using engine::Mathf;
  const bool hasTop = top >= 1, hasBottom = bottom >= 1, hasLeft = left >= 1, hasRight = right >= 1;
  // The inner texture lines are fractions of R. With R from 0 to 1 and W = 100, left 20 gives uL =
  // 0.2 and right 10 gives uR = 0.9. A missing border puts the line on R's own edge and skips the
  // division.
  const float uL = Mathf::Lerp(R.xMin(), R.xMax(), hasLeft ? left / W : 0.0f);
  const float uR = Mathf::Lerp(R.xMin(), R.xMax(), hasRight ? 1 - right / W : 1.0f);
  const float vB = Mathf::Lerp(R.yMin(), R.yMax(), hasBottom ? bottom / H : 0.0f);
  const float vT = Mathf::Lerp(R.yMin(), R.yMax(), hasTop ? 1 - top / H : 1.0f);
  const float x0 = d.x, y0 = d.y, x1 = d.z, y1 = d.w;
  const float xl = x0 + left, xr = x1 - right, yb = y0 + bottom, yt = y1 - top;

  // Takes its arguments as pairs (x, u, y, v), while AppendQuad wants corner by corner, so the
  // order is rearranged here.
  auto cell = [&](bool when, float xa, float xb, float ua, float ub, float ya, float yb2, float va, float vb2) {
    if (!when) return;
    AppendQuad(verts, uvs, cols, xa, ya, xb, yb2, ua, va, ub, vb2, color);
  };
  cell(hasTop && hasLeft, x0, xl, R.xMin(), uL, yt, y1, vT, R.yMax());
  cell(hasTop, xl, xr, uL, uR, yt, y1, vT, R.yMax());
  cell(hasTop && hasRight, xr, x1, uR, R.xMax(), yt, y1, vT, R.yMax());
  cell(hasLeft, x0, xl, R.xMin(), uL, yb, yt, vB, vT);
  // The middle is drawn whatever the borders are, an edge needs its own border and a corner needs
  // both. No borders give one quad, left and right alone give three, all four give nine.
  cell(true, xl, xr, uL, uR, yb, yt, vB, vT);
  cell(hasRight, xr, x1, uR, R.xMax(), yb, yt, vB, vT);
  cell(hasBottom && hasLeft, x0, xl, R.xMin(), uL, y0, yb, R.yMin(), vB);
  cell(hasBottom, xl, xr, uL, uR, y0, yb, R.yMin(), vB);
  cell(hasBottom && hasRight, xr, x1, uR, R.xMax(), y0, yb, R.yMin(), vB);
}
