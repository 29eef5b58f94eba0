/*
 * Builds circles and rings from quads that each show the sprite's inner rectangle. A fill looks up
 * the sprite, turns its inner part into texture coordinates, sizes the widget from its radius and
 * passes plain numbers to a static draw, which appends positions, coordinates and colours in step.
 * Without a texture or sprite the fill returns before touching the size or the buffers.
 */
#include "widgets/shapes/ui_sprite_circle_ring.h"

#include <cmath>

#include "uikit/ui_math.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// (−px R, −px R, R − px R, R − px R): the horizontal pivot serves both axes.
uikit::Vector4 RoundDimensions(float R, float px) { return {-px * R, -px * R, R - px * R, R - px * R}; }

// The radius is cut to a whole number before doubling, so the side is even: 100.9 gives 200.
int PixelPerfectSide(float R) { return 2 * static_cast<int>(R); }

// The sprite's inner rectangle in texture coordinates, or false without texture or sprite.
bool InnerUV(const uikit::UISpriteData* s, const engine::Texture* tex, engine::Rect& uv) {
  if (!s || !tex) return false;
  const engine::Rect inner(static_cast<float>(s->x + s->borderLeft), static_cast<float>(s->y + s->borderBottom),
                           static_cast<float>(s->width - s->borderLeft - s->borderRight),
                           static_cast<float>(s->height - s->borderBottom - s->borderTop));
  uv = uikit::UIMath::ConvertToTexCoords(inner, tex->width(), tex->height());
  return true;
}

// The order is left bottom, left top, right top, right bottom, and the first pair goes to
// whichever position the caller appended first.
void AddUVs(std::vector<uikit::Vector2>& uvs, const engine::Rect& uv) {
  uvs.insert(uvs.end(),
             {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}});
}

// Point 0 lies on the positive x axis and the numbering runs counterclockwise. The same i, n and r
// give the same position, so quads sharing a point meet without a gap.
uikit::Vector3 OnCircle(int i, int n, float r) {
  const float a = kTwoPi / static_cast<float>(n) * static_cast<float>(i);
  return {std::cos(a) * r, std::sin(a) * r, 0};
}

}  // namespace

void UISpriteCircle::set_Count(int v) {
  // Below 6, negatives included, becomes 6; an odd count drops by one, so 9 is stored as 8.
  mCount = v < 6 ? 6 : v - v % 2;
  MarkAsChanged();
}

uikit::Vector4 UISpriteCircle::drawingDimensions() const { return RoundDimensions(mRadius, pivotOffset().x); }

void UISpriteCircle::MakePixelPerfect() {
  const int side = PixelPerfectSide(mRadius);
  SetDimensions(side, side);
}

void UISpriteCircle::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                            std::vector<uikit::Color>& cols) {
  engine::Rect uv;
  if (!mainTexture() || !InnerUV(LookUpSprite(), mainTexture(), uv)) return;
  // The size is refreshed at each successful fill, because the radius is a plain field with no
  // setter to do it.
  MakePixelPerfect();
  draw(verts, uvs, cols, mCount, mRadius, uv, color());
}

void UISpriteCircle::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                          std::vector<uikit::Color>& cols, int n, float r, engine::Rect uv, uikit::Color color) {
  // Four points are the fewest that make a quad: (4 - 2) / 2 = 1.
  if (n < 4) return;
  const int half = n / 2;
  for (int q = 0; q < (n - 2) / 2; ++q) {
    // One side of the strip counts down from half - 1 while the other counts up from half. For n =
    // 6 the quads are 2, 3, 4, 1 and then 1, 4, 5, 0, sharing the edge between points 1 and 4.
    const int h = half - 1 - q;
    verts.insert(verts.end(), {OnCircle(h, n, r), OnCircle(half + q, n, r), OnCircle(half + q + 1, n, r),
                               OnCircle(h - 1, n, r)});
    AddUVs(uvs, uv);
    cols.insert(cols.end(), 4, color);
  }
}

uikit::Vector4 UISpriteRing::drawingDimensions() const { return RoundDimensions(mOuterRadius, pivotOffset().x); }

void UISpriteRing::MakePixelPerfect() {
  // The outer radius sets the size; the inner one only shapes the hole.
  const int side = PixelPerfectSide(mOuterRadius);
  SetDimensions(side, side);
}

void UISpriteRing::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                          std::vector<uikit::Color>& cols) {
  engine::Rect uv;
  if (!mainTexture() || !InnerUV(LookUpSprite(), mainTexture(), uv)) return;
  MakePixelPerfect();
  draw(verts, uvs, cols, mCount, mInnerRadius, mOuterRadius, mStartPos, uv, color());
}

void UISpriteRing::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                        std::vector<uikit::Color>& cols, int n, float ri, float ro, int startPos, engine::Rect uv,
                        uikit::Color color) {
  if (startPos < 0 || startPos > 3 || n < 1) return;
  for (int j = 0; j < n; ++j) {
    // The last segment ends at point 0 itself, not at a computed point n, so it closes exactly on
    // the first.
    const int k = j + 1 < n ? j + 1 : 0;
    const uikit::Vector3 Ij = OnCircle(j, n, ri), Ik = OnCircle(k, n, ri);
    const uikit::Vector3 Oj = OnCircle(j, n, ro), Ok = OnCircle(k, n, ro);
    // Each case starts the same cycle of corners one step later. The winding stays as it is, and
    // since the texture coordinates keep their order, the picture turns by a quarter within the
    // segment.
    switch (startPos) {
      case 0: verts.insert(verts.end(), {Ij, Ik, Ok, Oj}); break;
      case 1: verts.insert(verts.end(), {Ik, Ok, Oj, Ij}); break;
      case 2: verts.insert(verts.end(), {Ok, Oj, Ij, Ik}); break;
      default: verts.insert(verts.end(), {Oj, Ij, Ik, Ok}); break;
    }
    cols.insert(cols.end(), 4, color);
    AddUVs(uvs, uv);
  }
}
