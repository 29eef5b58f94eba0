#pragma once
// Small value types shared by the kit: pivots, axis-aligned bounds.
#include <algorithm>

#include "engine/math.h"

namespace uikit {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the pivot sits inside a rectangle: (0, 0) bottom left, (1, 1) top right.
Vector2 GetPivotOffset(Pivot pivot);
// The pivot nearest to a relative offset (the inverse of GetPivotOffset).
Pivot GetPivot(Vector2 offset);

// Axis-aligned box given by its centre and size, as the engine's bounds.
struct Bounds {
  Vector3 center;
  Vector3 size;

  Bounds() = default;
  Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    center = (lo + hi) * 0.5f;
    size = hi - lo;
  }
  void Encapsulate(Vector3 p) {
    Vector3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
};

}  // namespace uikit
