/*
 * Places the collider's local ball in the world as a WorldShape.
 */
#include "engine/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/transform.h"

namespace engine {

WorldShape SphereCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  Transform* t = transform();
  if (!t) return s;
  Matrix4x4 m = t->localToWorldMatrix();
  s.center = m.MultiplyPoint3x4(center);
  // A ball cannot stretch: the longest transformed unit axis scales it, so scale (2, 1, 3) triples
  // the radius.
  float scale = std::max({m.MultiplyVector(Vector3::right()).magnitude(), m.MultiplyVector(Vector3::up()).magnitude(),
                          m.MultiplyVector(Vector3::forward()).magnitude()});
  s.radius = std::fabs(radius) * scale;
  s.valid = s.radius > 0;
  return s;
}

}  // namespace engine
