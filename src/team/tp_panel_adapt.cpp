/*
 * Sets the heights of a page's three blocks once, from the canvas height and vertical padding of
 * the UIConfig above it.
 */
#include "team/tp_panel_adapt.h"

#include "engine/debug.h"
#include "engine/transform.h"
#include "ui/ui_config.h"

bool tpPanelAdapt::init() {
  if (mPlaced) return true;
  UIConfig* config = GetComponentInParent<UIConfig>(true);
  if (!config) {
    engine::Debug::LogError("no UIConfig found !!!");
    return false;
  }
  // Set only after a config is found, so a failed call can be repeated.
  mPlaced = true;
  const float pad = config->PaddingV();
  // At 1136 the padding is 88, so t = 176 / 176 = 1 and the tall paddings apply fully.
  const float t = 2.0f * pad / (screen_max - screen_min);
  const float top = paddingTop960 + t * (paddingTop1136 - paddingTop960);
  const float bottom = paddingBottom960 + t * (paddingBottom1136 - paddingBottom960);
  const float height = static_cast<float>(config->CanvasHeight);
  auto place = [this](const char* name, float y) {
    engine::Transform* block = transform()->Find(name);
    if (!block) return;
    engine::Vector3 p = block->localPosition();
    p.y = y;
    block->set_localPosition(p);
  };
  place("tpTop", height + pad - top);
  place("tpCenter", (bottom - top) * 0.5f + height * 0.5f);
  place("tpBottom", bottom - pad);
  return true;
}
