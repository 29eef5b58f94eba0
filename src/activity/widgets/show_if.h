#pragma once
// Shows or hides an object only when that changes something (the hall's
// pages toggle their marks and buttons so on every state change).
#include "engine/game_object.h"

namespace activity_ui {

inline void SetActive(engine::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

}  // namespace activity_ui
