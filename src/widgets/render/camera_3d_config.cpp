/*
 * Gives the camera a centred band of the screen when the screen is wider than the design canvas,
 * and the full screen otherwise.
 */
#include "widgets/render/camera_3d_config.h"

#include "engine/camera.h"
#include "engine/screen.h"

engine::Rect Camera3DConfig::Viewport(float screenWidth, float screenHeight, float canvasWidth, float canvasHeight) {
  if (screenHeight <= 0) return {0, 0, 1, 1};
  // The screen's width in design units at the design height.
  const float e = screenWidth * canvasHeight / screenHeight;
  // For a 1280 x 960 screen and a 640 x 960 canvas, e is 1280 and w is 0.5, so the band starts at
  // 0.25.
  if (canvasWidth < e) {
    const float w = canvasWidth / e;
    return {(1 - w) / 2, 0, w, 1};
  }
  return {0, 0, 1, 1};
}

void Camera3DConfig::init() {
  mViewport = Viewport(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                       CanvasWidth, CanvasHeight);
  if (auto* camera = GetComponent<engine::Camera>()) camera->rect = mViewport;
}
