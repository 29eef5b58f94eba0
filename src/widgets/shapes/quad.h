#pragma once
// One quad of the fill step: positions (x0, y0), (x0, y1), (x1, y1), (x1, y0)
// (left bottom, left top, right top, right bottom), the texture coordinates
// in the same corner order, and the colour four times. The corners are taken
// as given, so neighbouring quads meet exactly.
#include <vector>

#include "uikit/ui_types.h"

inline void AppendQuad(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                       std::vector<uikit::Color>& cols, float x0, float y0, float x1, float y1, float u0, float v0,
                       float u1, float v1, uikit::Color color) {
  verts.insert(verts.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
  uvs.insert(uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  cols.insert(cols.end(), 4, color);
}
