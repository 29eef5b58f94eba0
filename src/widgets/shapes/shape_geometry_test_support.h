#pragma once
// The three buffers a fill step appends to, for tests of the geometry
// generators called as plain functions.
#include <vector>

#include "uikit/ui_types.h"

namespace shapetest {

struct Buffers {
  std::vector<uikit::Vector3> verts;
  std::vector<uikit::Vector2> uvs;
  std::vector<uikit::Color> cols;

  size_t quads() const { return verts.size() / 4; }
  // Whole quads, with one texture coordinate and one colour per position.
  bool wellFormed() const {
    return verts.size() % 4 == 0 && uvs.size() == verts.size() && cols.size() == verts.size();
  }
  void clear() {
    verts.clear();
    uvs.clear();
    cols.clear();
  }
};

}  // namespace shapetest
