/*
 * Turns the screen height into one factor and uses it to interpolate the list's clip region and
 * the heights of the objects around it. FixPanelClipping runs fixPanelClippingSize first because
 * the row root's position reads the factor stored there.
 */
#include "activity/widgets/fix_panel_clipping_size.h"

#include "engine/game_object.h"
#include "ui/ui_config.h"

using engine::Mathf;

namespace {

void SetY(engine::Transform* t, float y) {
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->set_localPosition(p);
}

}  // namespace

void AwardTemplateFixPanelClippingSize::fixPanelClippingSize() {
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  // With no UIConfig on the object or its parents, height 960 gives factor 0, so the first value
  // of each pair applies.
  const float height = config ? config->FixedScreenHeight() : 960.0f;
  const float width = config ? config->FixedScreenWidth() : 640.0f;
  factor = ScreenFactor(height);
  if (_panel) {
    const engine::Vector4 clip = _panel->baseClipRegion();
    _panel->set_baseClipRegion({clip.x, Mathf::Lerp(_clipping960.x, _clipping1136.x, factor), width,
                                Mathf::Lerp(_clipping960.y, _clipping1136.y, factor)});
  }
  if (_embellish) SetY(_embellish.get(), Mathf::Lerp(_embellishPosY.x, _embellishPosY.y, factor));
  if (_background) SetY(_background.get(), Mathf::Lerp(_backgroundPosY.x, _backgroundPosY.y, factor));
}

float AwardTemplateFixPanelClippingSize::FixPanelClipping() {
  fixPanelClippingSize();
  if (_itemRoot) _itemRoot->set_localPosition({0, Mathf::Lerp(_itemRootPosY.x, _itemRootPosY.y, factor), 0});
  return factor;
}
