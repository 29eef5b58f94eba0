#include "engine/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/transform.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-12f;
// Distances this close count as touching, so coplanar flat boxes overlap.
constexpr float kContactSlop = 1e-5f;
// Relative room at the sides of a box, for rounding in its transform.
constexpr float kEdgeSlop = 1e-5f;

float Length(Vector3 v) { return v.magnitude(); }

// Radius of a box's projection on an axis.
float Projected(const WorldShape& s, Vector3 axis) {
  float r = 0;
  for (int i = 0; i < 3; ++i) r += std::fabs(Vector3::Dot(s.axis[i], axis)) * s.half[i];
  return r;
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  Vector3 d = b.center - a.center;
  auto separated = [&](Vector3 axis) {
    float len = axis.sqrMagnitude();
    if (len < 1e-10f) return false;  // parallel edges: covered by the face axes
    axis = axis / std::sqrt(len);
    return std::fabs(Vector3::Dot(d, axis)) > Projected(a, axis) + Projected(b, axis) + kContactSlop;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a.axis[i]) || separated(b.axis[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(Vector3::Cross(a.axis[i], b.axis[j]))) return false;
  return true;
}

// The point of a box nearest to p.
Vector3 ClosestOnBox(const WorldShape& s, Vector3 p) {
  Vector3 d = p - s.center;
  Vector3 q = s.center;
  for (int i = 0; i < 3; ++i) {
    float t = std::clamp(Vector3::Dot(d, s.axis[i]), -s.half[i], s.half[i]);
    q += s.axis[i] * t;
  }
  return q;
}

// A box in local space placed in the world by a transform's matrix.
WorldShape PlaceBox(const Matrix4x4& m, Vector3 center, Vector3 size) {
  WorldShape s;
  s.center = m.MultiplyPoint3x4(center);
  Vector3 columns[3] = {m.MultiplyVector(Vector3::right()), m.MultiplyVector(Vector3::up()),
                        m.MultiplyVector(Vector3::forward())};
  float sizes[3] = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  int collapsed = -1;
  for (int i = 0; i < 3; ++i) {
    float len = Length(columns[i]);
    if (len <= kTiny) {
      if (collapsed >= 0) return s;  // flattened to a line or a point
      collapsed = i;
      continue;
    }
    s.axis[i] = columns[i] / len;
    s.half[i] = sizes[i] * len * 0.5f;
  }
  if (collapsed >= 0) {
    // A zero scale on one axis flattens the box into the plane of the others.
    s.axis[collapsed] = Vector3::Cross(s.axis[(collapsed + 1) % 3], s.axis[(collapsed + 2) % 3]).normalized();
    s.half[collapsed] = 0;
  }
  s.valid = true;
  return s;
}

// Exactly equal, so a cached shape is only reused for the very box it was made from.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Bounds WorldShape::bounds() const {
  if (kind == Kind::Sphere) return Bounds(center, Vector3(radius, radius, radius) * 2.0f);
  Vector3 e;
  for (int i = 0; i < 3; ++i) {
    e.x += std::fabs(axis[i].x) * half[i];
    e.y += std::fabs(axis[i].y) * half[i];
    e.z += std::fabs(axis[i].z) * half[i];
  }
  return Bounds(center, e * 2.0f);
}

bool WorldShape::Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const {
  if (!valid) return false;
  if (kind == Kind::Sphere) {
    Vector3 m = ray.origin - center;
    float b = Vector3::Dot(m, ray.direction);
    float c = m.sqrMagnitude() - radius * radius;
    if (c <= 0) return false;  // starts inside
    if (b > 0) return false;   // points away
    float disc = b * b - c;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t > max_distance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - center).normalized();
    return true;
  }
  float t_min = -std::numeric_limits<float>::infinity();
  float t_max = std::numeric_limits<float>::infinity();
  int entry_axis = -1;
  float entry_sign = 1;
  Vector3 p = center - ray.origin;
  for (int i = 0; i < 3; ++i) {
    float e = Vector3::Dot(axis[i], p);
    float f = Vector3::Dot(axis[i], ray.direction);
    if (std::fabs(f) > 1e-9f) {
      float t1 = (e - half[i]) / f;
      float t2 = (e + half[i]) / f;
      if (t1 > t2) std::swap(t1, t2);
      // Moving along the axis it enters through the face at -half, against it through +half.
      float sign = f > 0 ? -1.0f : 1.0f;
      if (t1 > t_min) {
        t_min = t1;
        entry_axis = i;
        entry_sign = sign;
      }
      t_max = std::min(t_max, t2);
      if (t_min > t_max) return false;
    } else if (std::fabs(e) > half[i] * (1 + kEdgeSlop) + kTiny) {
      // Along a face: a ray on the shared edge of two boxes must meet one of them.
      return false;
    }
  }
  if (t_max < 0 || t_min < 0) return false;  // behind, or starting inside
  if (t_min > max_distance) return false;
  hit.distance = t_min;
  hit.point = ray.GetPoint(t_min);
  hit.normal = entry_axis >= 0 ? axis[entry_axis] * entry_sign : -ray.direction;
  return true;
}

bool WorldShape::Overlap(const WorldShape& a, const WorldShape& b) {
  if (!a.valid || !b.valid) return false;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
    float r = a.radius + b.radius + kContactSlop;
    return (a.center - b.center).sqrMagnitude() <= r * r;
  }
  if (a.kind == Kind::Sphere || b.kind == Kind::Sphere) {
    const WorldShape& ball = a.kind == Kind::Sphere ? a : b;
    const WorldShape& box = a.kind == Kind::Sphere ? b : a;
    float r = ball.radius + kContactSlop;
    return (ClosestOnBox(box, ball.center) - ball.center).sqrMagnitude() <= r * r;
  }
  return BoxesOverlap(a, b);
}

Collider::Collider() { Physics::Register(this); }
Collider::Collider(const Collider& other) : Component(other), enabled(other.enabled), isTrigger(other.isTrigger) {
  Physics::Register(this);
}
Collider::~Collider() { Physics::Unregister(this); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

bool Collider::isLive() const {
  if (!enabled || !alive()) return false;
  const GameObject* go = gameObject();
  return go && !go->isAsset() && go->activeInHierarchy();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!isLive()) return false;
  if (!worldShape().Raycast(ray, maxDistance, hit)) return false;
  hit.collider = this;
  return true;
}

WorldShape Collider::BoxShape(Vector3 center, Vector3 size) const {
  WorldShape s;
  Transform* t = transform();
  if (!t) return s;
  // Stamps are never reused, so an equal one means the same world values.
  const uint64_t stamp = t->worldStamp();
  if (stamp == placed_stamp_ && Same(center, placed_center_) && Same(size, placed_size_)) return placed_;
  s = PlaceBox(t->localToWorldMatrix(), center, size);
  placed_ = s;
  placed_stamp_ = stamp;
  placed_center_ = center;
  placed_size_ = size;
  return s;
}

}  // namespace engine
