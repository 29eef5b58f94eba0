#pragma once
// The box a touch must fall in to reach an object. Only the box and the
// enabled switch matter headless: the kit's camera hit-tests it in the
// object's local plane.
#include "engine/component.h"
#include "engine/math.h"

namespace uikit {

class BoxCollider : public engine::Component {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  bool enabled = true;
  bool isTrigger = false;
  engine::Vector3 center;
  engine::Vector3 size = engine::Vector3(1, 1, 0);

  // Whether a world point (projected along the view axis) falls inside the box.
  bool ContainsWorldPoint(engine::Vector3 world) const;
};

}  // namespace uikit
