#pragma once
// A drop target for dragged hero cards whose box collider can be switched
// off while no drag should land on it; it starts switched off.
#include "engine/box_collider.h"
#include "engine/object.h"
#include "inventory/hero_drag_component.h"
#include "ui/motion/collision_detection.h"

class HeroCollision : public CollisionDetection<HeroDragComponent> {
 public:
  HeroCollision() = default;
  HeroCollision(const HeroCollision& o) : CollisionDetection<HeroDragComponent>(o), mCollider(o.mCollider) {}

  // Switches the collider on or off when there is one.
  void set_Enable(bool value) {
    if (engine::BoxCollider* box = mCollider.get()) box->enabled = value;
  }
  engine::BoxCollider* collider() const { return mCollider.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    CollisionDetection<HeroDragComponent>::VisitRefs(v);
    v.Visit(mCollider);
  }

 protected:
  void Start() override {
    mCollider = GetComponent<engine::BoxCollider>();
    set_Enable(false);
  }

 private:
  engine::Ref<engine::BoxCollider> mCollider;
};
