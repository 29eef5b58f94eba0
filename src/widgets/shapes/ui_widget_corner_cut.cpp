/*
 * Cuts corners off a rectangle by listing its outline clockwise and covering it with a fan of
 * quads. Both setCuts forms store the lengths and go through MarkAsChanged, which clamps them to
 * the current size; DrawShape passes the stored lengths to the static draw. draw itself clamps
 * nothing and expects lengths that fit the rectangle.
 */
#include "widgets/shapes/ui_widget_corner_cut.h"

#include <algorithm>

namespace {

// An outline point with its position and texture coordinate side by side, so the two cannot drift
// apart while the fan reuses points.
struct Point {
  float x, y, u, v;
};

}  // namespace

void UIWidgetCornerCut::setCuts(int x, int y) {
  mTopLeft = mTopRight = mBottomLeft = mBottomRight = x;
  mLeftTop = mRightTop = mLeftBottom = mRightBottom = y;
  MarkAsChanged();
}

void UIWidgetCornerCut::setCuts(int topLeft, int leftTop, int topRight, int rightTop, int bottomLeft, int leftBottom,
                                int bottomRight, int rightBottom) {
  mTopLeft = topLeft;
  mLeftTop = leftTop;
  mTopRight = topRight;
  mRightTop = rightTop;
  mBottomLeft = bottomLeft;
  mLeftBottom = leftBottom;
  mBottomRight = bottomRight;
  mRightBottom = rightBottom;
  MarkAsChanged();
}

// Clamping comes before the base call, so the change is announced with lengths that already fit.
// It overwrites the stored values: a cut reduced for a small widget does not grow back when the
// widget does.
void UIWidgetCornerCut::MarkAsChanged() {
  const int w = width(), h = height();
  for (int* along : {&mTopLeft, &mTopRight, &mBottomLeft, &mBottomRight}) *along = std::clamp(*along, 0, w);
  for (int* along : {&mLeftTop, &mRightTop, &mLeftBottom, &mRightBottom}) *along = std::clamp(*along, 0, h);
  UIWidget::MarkAsChanged();
}

void UIWidgetCornerCut::DrawShape(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                                  std::vector<uikit::Color>& cols, float l, float r, float b, float t, float ul,
                                  float ur, float vb, float vt, uikit::Color color) const {
  draw(verts, uvs, cols, l, r, b, t, ul, ur, vb, vt, mTopLeft, mLeftTop, mTopRight, mRightTop, mBottomLeft,
       mLeftBottom, mBottomRight, mRightBottom, color);
}

void UIWidgetCornerCut::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                             std::vector<uikit::Color>& cols, float l, float r, float b, float t, float ul, float ur,
                             float vb, float vt, int tl, int lt, int tr, int rt, int bl, int lb, int br, int rb,
                             uikit::Color color) {
  // Texture units per local unit. Cut points take their coordinates from these, so the picture
  // stays in place and only the corner goes missing.
  const float du = (ur - ul) / (r - l);
  const float dv = (vt - vb) / (t - b);
  // Clockwise from the top-left corner; each point carries its texture coordinate.
  Point pts[9];
  int n = 0;
  // A cut corner gives two points and a whole one gives one. If either length is 0 the cut has no
  // area, so the plain corner is used.
  if (tl != 0 && lt != 0) {
    pts[n++] = {l, t - lt, ul, vt - lt * dv};
    pts[n++] = {l + tl, t, ul + tl * du, vt};
  } else {
    pts[n++] = {l, t, ul, vt};
  }
  if (tr != 0 && rt != 0) {
    pts[n++] = {r - tr, t, ur - tr * du, vt};
    pts[n++] = {r, t - rt, ur, vt - rt * dv};
  } else {
    pts[n++] = {r, t, ur, vt};
  }
  if (br != 0 && rb != 0) {
    pts[n++] = {r, b + rb, ur, vb + rb * dv};
    pts[n++] = {r - br, b, ur - br * du, vb};
  } else {
    pts[n++] = {r, b, ur, vb};
  }
  if (bl != 0 && lb != 0) {
    pts[n++] = {l + bl, b, ul + bl * du, vb};
    pts[n++] = {l, b + lb, ul, vb + lb * dv};
  } else {
    pts[n++] = {l, b, ul, vb};
  }
  // An odd count closes the last quad as a triangle.
  if (n % 2 == 1) {
    // With n odd, at most 7, the copy of the first point goes to index 7 at the latest, inside the
    // array.
    pts[n] = pts[0];
    ++n;
  }
  // Eight points give the quads 0-1-2-3, 0-3-4-5 and 0-5-6-7. Each starts from the last point of
  // the one before, and n is even here, so i + 1 stays below n.
  for (int i = 2; i < n; i += 2) {
    for (const Point* p : {&pts[0], &pts[i - 1], &pts[i], &pts[i + 1]}) {
      verts.emplace_back(p->x, p->y, 0);
      uvs.emplace_back(p->u, p->v);
    }
    cols.insert(cols.end(), 4, color);
  }
}
