/*
 * Adds the kinematic body once: a null object, or one that already has a Rigidbody, is left as it
 * is.
 */
#include "ui/motion/drop_physics.h"

#include "engine/rigidbody.h"

void DropPhysics::addKinematicBody(engine::GameObject* dragged) {
  if (!dragged || dragged->GetComponent<engine::Rigidbody>()) return;
  auto* body = dragged->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
}
