/*
 * Builds a plane from three points and finds where a ray meets a plane or an axis-aligned box.
 * Both tests solve for a distance along the ray, which relies on its direction being unit length.
 */
#include "engine/ray.h"

#include <cmath>
#include <limits>

#include "engine/bounds.h"

namespace engine {

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) {
  normal = Vector3::Cross(b - a, c - a).normalized();
  distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction, normal);
  float to_plane = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(along) < 1e-7f) {
    enter = 0;
    return false;
  }
  enter = to_plane / along;
  return enter > 0;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  // Starting at 0 leaves out what lies behind the origin, so a ray that starts inside the box
  // reports 0.
  float t_min = 0;
  float t_max = std::numeric_limits<float>::infinity();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 lo_v = min(), hi_v = max();
  const float lo[3] = {lo_v.x, lo_v.y, lo_v.z};
  const float hi[3] = {hi_v.x, hi_v.y, hi_v.z};
  // Each axis narrows the stretch of ray inside the box: from x = 0 heading along +x, a box from 2
  // to 4 leaves 2 to 4. An empty stretch is a miss.
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-8f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    t_min = std::max(t_min, t1);
    t_max = std::min(t_max, t2);
    if (t_min > t_max) return false;
  }
  if (distance) *distance = t_min;
  return true;
}

}  // namespace engine
