#pragma once
// A drop slot's trigger that reports which dragged object (the T on it)
// entered or left.
#include <functional>

#include "engine/behaviour.h"
#include "engine/debug.h"
#include "ui/motion/drop_physics.h"

template <class T>
class CollisionDetection : public engine::Behaviour {
 public:
  using CollisionDelegate = std::function<void(T* comp)>;

  CollisionDetection() { RegisterTriggers(); }
  CollisionDetection(const CollisionDetection& other)
      : engine::Behaviour(other), onCollicionEnter(other.onCollicionEnter), onCollicionExit(other.onCollicionExit) {
    RegisterTriggers();
  }

  CollisionDelegate onCollicionEnter;
  CollisionDelegate onCollicionExit;
  // The T of the last object that entered.
  T* Comp() const { return mComp.get(); }

  // `other` is the collider that entered or left.
  void OnTriggerEnter(engine::Component* other) {
    mComp = other ? other->GetComponent<T>() : nullptr;
    if (!mComp) {
      engine::Debug::Log("OnTriggerEnter: mComp is null.");
      return;
    }
    if (onCollicionEnter) {
      onCollicionEnter(mComp.get());
    } else {
      engine::Debug::Log("OnTriggerEnter: onCollicionEnter is null.");
    }
  }
  void OnTriggerExit(engine::Component* /*other*/) {
    if (onCollicionExit) onCollicionExit(mComp.get());
    mComp = nullptr;
  }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mComp); }

 private:
  void RegisterTriggers() {
    RegisterMethod(DropPhysics::kTriggerEnter, &CollisionDetection::OnTriggerEnter);
    RegisterMethod(DropPhysics::kTriggerExit, &CollisionDetection::OnTriggerExit);
  }

  engine::Ref<T> mComp;
};
