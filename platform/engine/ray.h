#pragma once
// A half-line from an origin, and an infinite plane, for picking and drags.
#include "engine/math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // unit length

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal = Vector3::up();  // unit length
  float distance = 0;              // from the origin, along -normal to the plane

  Plane() = default;
  Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
  Plane(Vector3 n, float d) : normal(n.normalized()), distance(d) {}
  // Through three points, facing the side they turn clockwise to.
  Plane(Vector3 a, Vector3 b, Vector3 c);

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0; }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  // True when the ray meets the plane ahead of its origin. `enter` is the
  // distance along the ray: 0 when parallel, negative when the plane lies behind.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
