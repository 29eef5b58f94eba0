#pragma once
// What the arena's and the trial's fight result popups share: the mask that
// holds the taps, the centre with its result frame, and the "won" title with
// its glow behind the words.
#include <string_view>

#include "engine/game_object.h"

namespace pvp {

struct ResultFrame {
  engine::GameObject* center = nullptr;
  engine::GameObject* win = nullptr;  // the won title, at `titleY` above the centre
};

ResultFrame BuildResultFrame(engine::GameObject* root, int height, float titleY, std::string_view winName);

}  // namespace pvp
