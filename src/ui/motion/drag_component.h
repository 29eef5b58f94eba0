#pragma once
// A card or hero being dragged onto a slot: it carries a collider and a
// kinematic body so that the slots' triggers see it, grows in when it
// appears, and pulses its glow while it exists.
#include "engine/behaviour.h"
#include "uikit/ui_widget.h"

class DragComponent : public engine::Behaviour {
 public:
  DragComponent() = default;
  DragComponent(const DragComponent&) = default;

  // Optional glow that pulses while the object exists.
  engine::Ref<uikit::UIWidget> highlight;

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(highlight); }

 protected:
  void Awake() override;
  void Start() override;
};
