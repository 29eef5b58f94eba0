#pragma once
// The kit's current touch in design-canvas units: the screen position scaled
// by the fitted height over the screen height, less the fitting's paddings.
#include "engine/game_object.h"
#include "engine/math.h"
#include "ui/ui_config.h"

struct PressPosition {
  // `config` is found among the object's parents on first use and kept.
  static engine::Vector2 InUIUnits(engine::GameObject* go, engine::Ref<UIConfig>& config);
};
