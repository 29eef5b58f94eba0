#pragma once
// Moves its object towards a target position by the kit's spring step until
// it is within a hundredth of a unit, then stops and reports.
#include <functional>

#include "engine/behaviour.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_types.h"

namespace uikit {

class SpringPosition : public engine::Behaviour {
 public:
  SpringPosition() = default;
  SpringPosition(const SpringPosition&) = default;

  // Gets or adds the spring on `go`, aims it at `pos`, drops earlier finish
  // callbacks and enables it.
  static SpringPosition* Begin(engine::GameObject* go, Vector3 pos, float strength);
  // The spring whose finish callbacks are running.
  static inline SpringPosition* current = nullptr;

  Vector3 target;
  float strength = 10;
  bool worldSpace = false;
  bool ignoreTimeScale = false;
  // Keeps a scroll view above in step (its scroll bars and bounds).
  bool updateScrollView = false;
  EventDelegate::List onFinished;

  void VisitRefs(engine::RefVisitor& v) override { onFinished.VisitRefs(v); }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace uikit
