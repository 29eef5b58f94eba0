#pragma once
// Moves a target by the drags on this object (a card, a map), optionally kept
// inside its panel's clip area and carried on by momentum after release.
#include "engine/behaviour.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIDragObject : public engine::Behaviour {
 public:
  enum class DragEffect { None, Momentum, MomentumAndSpring };

  UIDragObject();
  UIDragObject(const UIDragObject&) = default;

  engine::Ref<engine::Transform> target;
  // Scales the movement per axis (0 locks an axis).
  Vector3 dragMovement = Vector3::one();
  bool restrictWithinPanel = false;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  float momentumAmount = 35;

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);
  // Brings the target back inside its panel; instantly or by a spring.
  void Restrict(bool instant);
  void CancelMovement() { momentum_ = Vector3::zero(); }
  Vector3 momentum() const { return momentum_; }
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(target); }

 protected:
  void Update() override;

 private:
  bool pressed_ = false;
  Vector3 momentum_;
};

}  // namespace uikit
