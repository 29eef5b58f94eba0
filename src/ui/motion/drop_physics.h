#pragma once
// How dragged objects and drop slots meet: a dragged object carries a collider
// and a kinematic body, and a slot's trigger collider reports the overlaps
// with the messages "OnTriggerEnter" and "OnTriggerExit", whose argument is
// the other collider. The slots take that argument as the component it is.
#include "engine/game_object.h"

struct DropPhysics {
  static constexpr const char* kTriggerEnter = "OnTriggerEnter";
  static constexpr const char* kTriggerExit = "OnTriggerExit";

  // Gives the object a kinematic body without gravity when it has none, so
  // the physics step reports its overlaps while code moves it.
  static void addKinematicBody(engine::GameObject* dragged);
};
