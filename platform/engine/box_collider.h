#pragma once
// A box in the object's local space: the shape of taps on widgets and cards,
// and of drop areas. A flat box (one size zero) is hit from either side.
#include "engine/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  Vector3 center;
  Vector3 size = Vector3::one();

  WorldShape worldShape() const override { return BoxShape(center, size); }
};

}  // namespace engine
