#pragma once
// What the popups' tests ask of their masks: that a tap anywhere on the screen
// lands on the popup (its mask, frame or buttons), never on what lies under it.
// Header only, for the tests of the screens.
#include <string>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "uikit/ui_camera.h"

namespace prefab_kit::taps {

// Empty when a tap at every point of a grid over the screen reaches `popup` or
// one of its children, else the first point and what took it.
inline std::string PastThePopup(const engine::Transform* popup, float step = 40) {
  if (popup == nullptr) return "no popup";
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  for (float y = step / 4; y < h; y += step)
    for (float x = step / 4; x < w; x += step) {
      const engine::GameObject* taker = uikit::UICamera::Raycast({x, y});
      if (taker == nullptr || !taker->transform()->IsChildOf(popup))
        return "a tap at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) +
               " reaches " + (taker ? taker->name() : std::string("nothing"));
    }
  return {};
}

}  // namespace prefab_kit::taps
