#pragma once
// The shapes physics queries and triggers test: a collider is a box or a
// sphere fixed to its object's transform, on the object's layer. Only
// enabled colliders on active scene objects take part.
#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ray.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0;

  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

// A collider's shape in world space: a box (centre and three half-edge
// vectors, which a non-uniform or zero scale stretches or flattens) or a sphere.
struct WorldShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  Vector3 center;
  Vector3 axis[3];     // unit directions of the box's edges
  float half[3] = {};  // half-lengths along them
  float radius = 0;
  bool valid = false;  // false when the shape has collapsed (no area to hit)

  Bounds bounds() const;
  // Entry distance along the ray, when it is met within max_distance and
  // does not start inside.
  bool Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const;
  static bool Overlap(const WorldShape& a, const WorldShape& b);
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled = true;
  // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of blocking.
  bool isTrigger = false;

  // The rigidbody on this object or the nearest parent with one.
  Rigidbody* attachedRigidbody() const;
  // Whether physics sees it now: enabled, alive, on an active scene object.
  bool isLive() const;
  // The world-space box around the shape.
  Bounds bounds() const { return worldShape().bounds(); }
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  virtual WorldShape worldShape() const = 0;

 protected:
  Collider();
  Collider(const Collider& other);
  // A box in the object's local space, placed in the world by its transform.
  WorldShape BoxShape(Vector3 center, Vector3 size) const;

 private:
  // The last box placed, with the transform's world stamp and the local box it came from: a tap
  // tests every collider of the screen, and most have not moved since the last one.
  mutable WorldShape placed_;
  mutable uint64_t placed_stamp_ = 0;
  mutable Vector3 placed_center_, placed_size_;
};

}  // namespace engine
