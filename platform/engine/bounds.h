#pragma once
// Axis-aligned box given by its centre and size, as the engine's bounds.
#include <algorithm>

#include "engine/math.h"

namespace engine {

struct Ray;

struct Bounds {
  Vector3 center;
  Vector3 size;

  Bounds() = default;
  Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
  Vector3 extents() const { return size * 0.5f; }
  void set_extents(Vector3 e) { size = e * 2.0f; }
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
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // Grows every side by half of `amount`.
  void Expand(float amount) { size = size + Vector3(amount, amount, amount); }
  // Edges included.
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Touching boxes intersect.
  bool Intersects(const Bounds& b) const {
    Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
  }
  Vector3 ClosestPoint(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
  }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
  // Whether the ray meets the box; `distance` is where it enters (0 when it
  // starts inside).
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;

  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.size == b.size; }
};

}  // namespace engine
