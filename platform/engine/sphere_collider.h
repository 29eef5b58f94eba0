#pragma once
// A ball around a local centre; the largest axis of the object's scale scales its radius.
#include "engine/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  Vector3 center;
  float radius = 0.5f;

  WorldShape worldShape() const override;
};

}  // namespace engine
