#pragma once
// Fits a hall page's scrolling list to the screen height: every adapted
// quantity has a value for the 960-unit design height and one for an
// 1136-unit screen, and takes the point between them that the fitted height
// gives (clamped to the two).
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "uikit/ui_panel.h"

class AwardTemplateFixPanelClippingSize : public engine::Behaviour {
 public:
  AwardTemplateFixPanelClippingSize() = default;
  AwardTemplateFixPanelClippingSize(const AwardTemplateFixPanelClippingSize&) = default;

  engine::Ref<engine::Transform> _background;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UIPanel> _panel;
  engine::Ref<engine::Transform> _embellish;
  engine::Vector2 _clipping960;
  engine::Vector2 _clipping1136;
  engine::Vector2 _embellishPosY;
  engine::Vector2 _backgroundPosY;
  engine::Vector2 _itemRootPosY;
  float factor = 0;

  // Fits everything and returns the screen factor (not clamped).
  float FixPanelClipping();
  // The clip region, the decoration and the background.
  void fixPanelClippingSize();
  // (height - 960) / 176.
  static float ScreenFactor(float fixedScreenHeight) { return (fixedScreenHeight - 960.0f) / 176.0f; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_background);
    v.Visit(_itemRoot);
    v.Visit(_panel);
    v.Visit(_embellish);
  }
};
