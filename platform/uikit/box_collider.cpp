/*
 * Hit-tests a world point against the box in the object's local x and y, ignoring depth and
 * counting edges as inside.
 */
#include "uikit/box_collider.h"

#include <cmath>

#include "engine/transform.h"

namespace uikit {

bool BoxCollider::ContainsWorldPoint(engine::Vector3 world) const {
  engine::Transform* t = transform();
  if (!t) return false;
  engine::Vector3 local = t->InverseTransformPoint(world);
  return std::fabs(local.x - center.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(local.y - center.y) <= std::fabs(size.y) * 0.5f;
}

}  // namespace uikit
