/*
 * Works out a card's place on the field: advisers are pinned to screen corners through UIConfig,
 * and other cards stand on a grid three wide, spaced by the screen's shape.
 */
#include "battle_view/hero_position.h"

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "ui/ui_config.h"

engine::Vector3 getHeroPosition(bool isTop, int square_point, int square_hero_type, bool) {
  if (square_hero_type == 2) {
    engine::GameObject* root = engine::GameObject::Find("UIRoot");
    UIConfig* config = root ? root->GetComponentInParent<UIConfig>() : nullptr;
    if (config == nullptr) throw std::runtime_error("can not get UIConfig");
    float h = config->FixedScreenHeight();
    float w = static_cast<float>(config->CanvasWidth);
    float x = isTop ? AdviserHalfW : w - AdviserHalfW;
    float y = (h - 960.0f) * -0.5f + (isTop ? h - AdviserHalfH : AdviserHalfH);
    return {x, y, 0};
  }
  float r = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  float l = r > 0.6666667f ? 960.0f
            : r < 0.5625f  ? 1137.7778f
                           : static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) * 640.0f;
  float x = static_cast<float>(square_point % 3 - 1) * 200.0f + 320.0f;
  // On a 640 by 960 screen l is 960, so slot 4 gets x = 320 and d = 137.14 + 200 = 337.14: y is
  // 817.14 for the top side and 142.86 for the other.
  float d = l / 7.0f + static_cast<float>(square_point / 3) * 200.0f;
  return {x, isTop ? 480.0f + d : 480.0f - d, 0};
}
