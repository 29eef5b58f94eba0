#pragma once
// A body that makes its colliders report trigger overlaps. Bodies are moved
// by code (kinematic, as the game's drags are): velocities and forces are kept
// as values but not integrated.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Rigidbody : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;
  bool detectCollisions = true;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  Vector3 velocity;
  Vector3 angularVelocity;

  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  // Moves the object to the pose; overlaps are seen at the next physics step.
  void MovePosition(Vector3 p) { set_position(p); }
  void MoveRotation(Quaternion q) { set_rotation(q); }
  void Sleep() { sleeping_ = true; }
  void WakeUp() { sleeping_ = false; }
  bool IsSleeping() const { return sleeping_; }

 private:
  bool sleeping_ = false;
};

}  // namespace engine
