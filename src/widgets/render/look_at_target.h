#pragma once
// Turns an object about the vertical axis only, so that its forward direction
// points from the target towards itself (a billboard that stays upright).
#include "engine/behaviour.h"
#include "engine/transform.h"

class LookAtTarget2 : public engine::Behaviour {
 public:
  LookAtTarget2() = default;
  LookAtTarget2(const LookAtTarget2&) = default;

  engine::Ref<engine::Transform> target;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(target);
    v.Visit(myTrans);
  }

 protected:
  void Start() override { myTrans = transform(); }
  void Update() override;

 private:
  engine::Ref<engine::Transform> myTrans;
};
