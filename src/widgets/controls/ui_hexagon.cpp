/*
 * Draws the six values as three quads around a shared centre, each covering two of the six 60
 * degree sectors. The setters mark the widget as changed, and OnFill appends the geometry.
 */
#include "widgets/controls/ui_hexagon.h"

#include <cmath>

void UIHexagon::set_material(engine::Material* m) {
  rect = m;
  MarkAsChanged();
}

void UIHexagon::set_value6(const std::vector<float>& values) {
  // A wrong count keeps the old values and does not mark the widget as changed.
  if (values.size() != 6) return;
  mValue6 = values;
  MarkAsChanged();
}

void UIHexagon::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                       std::vector<uikit::Color>& cols) {
  if (mValue6.size() < 6) return;
  const size_t n = mValue6.size();
  uikit::Vector3 p[6];
  for (size_t i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * (2 * engine::Mathf::PI / static_cast<float>(n));
    const float r = mValue6[i];
    // The minus sign makes the corners run to the left: value 1 lies at 60 degrees, up and left.
    p[i] = {-r * std::sin(angle), r * std::cos(angle), 0};
  }
  const uikit::Vector3 c(0, 0, 0);
  const uikit::Vector2 uc(0.5f, 0.5f);
  auto quad = [&](uikit::Vector3 a, uikit::Vector2 ua, uikit::Vector3 b, uikit::Vector2 ub, uikit::Vector3 d,
                  uikit::Vector2 ud) {
    verts.insert(verts.end(), {c, a, b, d});
    uvs.insert(uvs.end(), {uc, ua, ub, ud});
  };
  quad(p[0], {0.5f, 1}, p[1], {1, 1}, p[2], {1, 0});
  quad(p[2], {1, 0}, p[3], {0.5f, 0}, p[4], {0, 0});
  quad(p[4], {0, 0}, p[5], {0, 1}, p[0], {0.5f, 1});
  // One colour per vertex, three quads of four.
  cols.insert(cols.end(), 12, color());
}
