#pragma once
// Rows of the social lists pass their presses and drags on by name to the
// object behind them (the list's scroll area), so that dragging a row scrolls.
#include <functional>

#include "engine/game_object.h"

namespace social_touch {

void Forward(engine::GameObject* row, std::function<engine::GameObject*()> target);

}  // namespace social_touch
