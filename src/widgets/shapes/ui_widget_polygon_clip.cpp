/*
 * Builds a regular polygon, or a run of its sides, as quads fanning out from the centre of the
 * rectangle. The setters store a value and mark the widget as changed; the static draw works from
 * its arguments alone and appends to the buffers. A quad spans two neighbouring sides, and its
 * last rim point is the first of the next quad.
 */
#include "widgets/shapes/ui_widget_polygon_clip.h"

#include <algorithm>
#include <cmath>

void UIWidgetPolygonClip::set_sides(int v) {
  mSides = v;
  MarkAsChanged();
}

void UIWidgetPolygonClip::set_sidesToDraw(int v) {
  mSidesToDraw = v;
  MarkAsChanged();
}

void UIWidgetPolygonClip::set_phase(float v) {
  mPhase = v;
  MarkAsChanged();
}

void UIWidgetPolygonClip::draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                               std::vector<uikit::Color>& cols, float l, float r, float b, float t, float ul,
                               float ur, float vb, float vt, int sides, int num, float phase, uikit::Color color) {
  if (sides < 3 || num < 3) return;
  const float cx = (l + r) / 2, cy = (b + t) / 2, hx = r - cx, hy = t - cy;
  const float cu = (ul + ur) / 2, cv = (vb + vt) / 2, hu = ur - cu, hv = vt - cv;
  const float step = 6.2831855f / static_cast<float>(sides);
  const float cs = std::cos(step), sn = std::sin(step);
  float dx = 1, dy = 0;
  if (phase != 0) {
    const float p = phase * 0.017453292f;
    dx = std::cos(p);
    dy = std::sin(p);
  }
  const int m = std::min(sides, num);
  // Rim point j from the j-th direction, each turned by one step from the last.
  auto rim = [&](uikit::Vector3& pos, uikit::Vector2& uv) {
    // The sine feeds x and the cosine feeds y, which puts angle 0 at the top and turns clockwise.
    pos = {cx + hx * dy, cy + hy * dx, 0};
    uv = {cu + hu * dy, cv + hv * dx};
    const float nx = dx * cs - dy * sn;
    dy = dx * sn + dy * cs;
    dx = nx;
  };
  const uikit::Vector3 centre(cx, cy, 0);
  const uikit::Vector2 centreUV(cu, cv);
  uikit::Vector3 p0, p1, p2;
  uikit::Vector2 t0, t1, t2;
  rim(p0, t0);
  // Rounded up: 5 sides give 3 quads, and at k = 2 the test below finds 6 > 5.
  for (int k = 0; k < (m + 1) / 2; ++k) {
    rim(p1, t1);
    const bool last_half = 2 * k + 2 > m;  // an odd count ends on the centre
    if (last_half) {
      p2 = centre;
      t2 = centreUV;
    } else {
      rim(p2, t2);
    }
    verts.insert(verts.end(), {centre, p0, p1, p2});
    uvs.insert(uvs.end(), {centreUV, t0, t1, t2});
    cols.insert(cols.end(), 4, color);
    p0 = p2;
    t0 = t2;
  }
}
