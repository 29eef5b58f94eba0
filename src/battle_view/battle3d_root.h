#pragma once
// The battle scene's root object: one per loaded battle scene, reached through
// `Instance` (none outside a battle). It carries the fight flow (`Fight`).
#include "engine/behaviour.h"
#include "engine/object.h"

class Battle3DRoot : public engine::Behaviour {
 public:
  static Battle3DRoot* Instance() { return instance_.get(); }
  // Creates the root object with its fight flow.
  static Battle3DRoot* Create();

  bool IsQuitFight = false;
  bool blurred = false;
  bool cameraEnabled = true;

  // Hides the scene behind the result screens.
  void StartBlur() { blurred = true; }
  void DisableCamera() { cameraEnabled = false; }

  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  static inline engine::Ref<Battle3DRoot> instance_;
};
