#pragma once
// The top of a UI tree: picks the height in UI units the screen shows (the
// design height when constrained) and scales its transform so that the UI
// camera's unit view covers it.
#include <vector>

#include "engine/behaviour.h"

namespace uikit {

class UIRoot : public engine::Behaviour {
 public:
  enum class Scaling { Flexible, Constrained, ConstrainedOnMobiles };

  UIRoot() = default;
  UIRoot(const UIRoot&) = default;
  ~UIRoot() override { OnDisable(); }

  static const std::vector<UIRoot*>& list();

  Scaling scalingStyle = Scaling::Constrained;
  int manualWidth = 640;
  int manualHeight = 960;
  int minimumHeight = 320;
  int maximumHeight = 1536;
  bool fitWidth = false;
  bool fitHeight = true;
  bool adjustByDPI = false;

  // The screen's height in UI units.
  int activeHeight() const;
  float activeWidth() const;
  // UI units per screen pixel for a screen of this height.
  float GetPixelSizeAdjustment(int screenHeight) const;
  float pixelSizeAdjustment() const;
  // Applies the scale now (also done on wake and every frame).
  void UpdateScale();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace uikit
