#pragma once
// How dragged objects and drop slots meet: a dragged object carries a collider
// and a kinematic body, and a slot's trigger collider reports the overlaps
// with the messages "OnTriggerEnter" and "OnTriggerExit", whose argument is
// the other collider. The slots take that argument as the component it is.
//
// The engine's rigid bodies are reached through `addKinematicBody`, which
// start-up sets; until then a dragged object gets its box collider only.
#include <functional>

#include "engine/game_object.h"

struct DropPhysics {
  static constexpr const char* kTriggerEnter = "OnTriggerEnter";
  static constexpr const char* kTriggerExit = "OnTriggerExit";

  // Gives the object a kinematic body without gravity when it has none.
  static inline std::function<void(engine::GameObject* dragged)> addKinematicBody;
};
