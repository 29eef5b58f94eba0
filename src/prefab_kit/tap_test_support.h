#pragma once
// Whether a popup holds every tap on the screen (its mask and what lies on it),
// so that nothing under it is reached. Header only, for the tests of the screens.
#include <sstream>
#include <string>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "uikit/ui_camera.h"

namespace prefab_kit::taps {

// Empty when a tap at every point of a grid over the screen (`step` pixels apart)
// reaches `popup` or an object under it, else the first points that reach
// something else, with what they reach.
inline std::string NotHeldBy(const engine::Transform* popup, float step = 40) {
  std::ostringstream out;
  int missed = 0;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  for (float y = step / 4; y < h; y += step)
    for (float x = step / 4; x < w; x += step) {
      engine::GameObject* taker = uikit::UICamera::Raycast({x, y});
      if (taker && popup && taker->transform()->IsChildOf(popup)) continue;
      if (++missed <= 5) out << "(" << x << "," << y << ") reaches " << (taker ? taker->name() : "nothing") << "; ";
    }
  if (missed > 5) out << "and " << missed - 5 << " more";
  return out.str();
}

}  // namespace prefab_kit::taps
