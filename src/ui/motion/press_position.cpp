/*
 * Converts the current touch to canvas units for callers that hold their own UIConfig reference,
 * which spares later calls the search through the parents.
 */
#include "ui/motion/press_position.h"

#include "engine/debug.h"
#include "engine/screen.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_tools.h"

engine::Vector2 PressPosition::InUIUnits(engine::GameObject* go, engine::Ref<UIConfig>& config) {
  const uikit::UICamera::MouseOrTouch* touch = uikit::UICamera::currentTouch;
  // Without a current touch the screen position counts as the origin.
  const engine::Vector2 screen = touch ? touch->pos : engine::Vector2();
  if (!config) config = uikit::UITools::FindInParents<UIConfig>(go);
  const float height = static_cast<float>(engine::Screen::height());
  if (!config || height <= 0) {
    engine::Debug::LogError("no UIConfig found above " + (go ? go->name() : std::string("(none)")));
    return screen;
  }
  const float k = config->FixedScreenHeight() / height;
  // Paddings come off after scaling, so they are in canvas units: with a factor of 2 and a padding
  // of 10, a screen x of 100 becomes 190.
  return {screen.x * k - config->PaddingH(), screen.y * k - config->PaddingV()};
}
