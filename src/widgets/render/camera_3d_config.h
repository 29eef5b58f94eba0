#pragma once
// Fits a 3D camera's viewport to the design aspect of the screens: on screens
// wider than the design canvas the view becomes a centred band with bars at
// the sides, so 3D scenes keep the framing they were made for.
#include "engine/behaviour.h"
#include "engine/math.h"

class Camera3DConfig : public engine::Behaviour {
 public:
  Camera3DConfig() = default;
  Camera3DConfig(const Camera3DConfig&) = default;

  float CanvasWidth = 640;
  float CanvasHeight = 960;

  // The normalised viewport for a screen of that size.
  static engine::Rect Viewport(float screenWidth, float screenHeight, float canvasWidth, float canvasHeight);
  // Works the viewport out for the current screen and gives it to the camera
  // on this object (its `rect`), when there is one.
  void init();
  // What the last init worked out.
  engine::Rect viewport() const { return mViewport; }

 protected:
  void Start() override { init(); }

 private:
  engine::Rect mViewport{0, 0, 1, 1};
};
