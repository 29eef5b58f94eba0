#include "battle_view/card_position.h"

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "ui/ui_config.h"

namespace {

// The visible height of a 640-wide design on this screen, within the layouts the game supports.
float VisibleHeight(float sw, float sh) {
  if (sw <= 0 || sh <= 0) return 960.0f;
  const float r = sw / sh;
  if (r > 0.6666667f) return 960.0f;
  if (r < 0.5625f) return 1137.7778f;
  return sh / sw * 640.0f;
}

}  // namespace

engine::Vector3 CardPosition::getHeroPosition(bool isTop, int square_point, int square_hero_type, bool) {
  const float sw = static_cast<float>(engine::Screen::width());
  const float sh = static_cast<float>(engine::Screen::height());
  if (square_hero_type == 2) {
    float H = VisibleHeight(sw, sh), W = 640.0f;
    UIConfig* config = nullptr;
    if (engine::GameObject* root = engine::GameObject::Find("UIRoot")) config = root->GetComponentInParent<UIConfig>();
    if (config != nullptr) {
      H = config->FixedScreenHeight();
      W = static_cast<float>(config->CanvasWidth);
    } else {
      // Without the UI root the design canvas of this screen stands in for it.
      engine::Debug::LogError("can not get UIConfig");
    }
    const float x = isTop ? AdviserHalfW : W - AdviserHalfW;
    const float y = (H - 960.0f) * -0.5f + (isTop ? H - AdviserHalfH : AdviserHalfH);
    return {x, y, 0};
  }
  // Each row clears the names and bars of the row before it, a boss's included, and the back rows
  // clear the battle screen's top bar and its buttons.
  const float x = static_cast<float>(square_point % 3 - 1) * kColumnStep + 320.0f;
  const float row = static_cast<float>(square_point / 3);
  const float d = isTop ? kEnemyFront + row * kEnemyRowStep : kOwnFront + row * kOwnRowStep;
  return {x, isTop ? 480.0f + d : 480.0f - d, 0};
}
