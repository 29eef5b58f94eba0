/*
 * Counts each body in with Physics on construction and out on destruction, and passes pose reads
 * and writes to the Transform, keeping no pose of its own.
 */
#include "engine/rigidbody.h"

#include "engine/physics.h"
#include "engine/transform.h"

namespace engine {

Rigidbody::Rigidbody() { Physics::BodyAdded(); }

// A copy's destructor calls BodyRemoved too, so the copy must be counted in. A field missing from
// this list would take its default in copies.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      detectCollisions(other.detectCollisions),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      sleeping_(other.sleeping_) {
  Physics::BodyAdded();
}

Rigidbody::~Rigidbody() { Physics::BodyRemoved(); }

Vector3 Rigidbody::position() const {
  Transform* t = transform();
  return t ? t->position() : Vector3::zero();
}

void Rigidbody::set_position(Vector3 p) {
  if (Transform* t = transform()) t->set_position(p);
}

Quaternion Rigidbody::rotation() const {
  Transform* t = transform();
  return t ? t->rotation() : Quaternion::identity();
}

void Rigidbody::set_rotation(Quaternion q) {
  if (Transform* t = transform()) t->set_rotation(q);
}

}  // namespace engine
