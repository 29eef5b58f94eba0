#pragma once
// The numeric helpers the kit and the game share: widget bounds relative to a
// transform, spring steps, texture coordinates.
#include "engine/transform.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIMath {
 public:
  // Bounds of every widget under `content` (itself included), in the space of
  // `relativeTo`. Zero bounds at the origin when there is none.
  static Bounds CalculateRelativeWidgetBounds(const engine::Transform* relativeTo, const engine::Transform* content,
                                              bool considerInactive = false);
  static Bounds CalculateRelativeWidgetBounds(const engine::Transform* t) {
    return CalculateRelativeWidgetBounds(t, t, false);
  }
  // The world bounds of the widgets under `content`.
  static Bounds CalculateAbsoluteWidgetBounds(const engine::Transform* content);

  // Frame-rate independent approach of `to`: the fraction covered after
  // `deltaTime` seconds at `strength` (1 ms steps of 0.1% of strength each).
  static float SpringLerpFactor(float strength, float deltaTime);
  static float SpringLerp(float from, float to, float strength, float deltaTime);
  static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);
  static Vector2 SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime);
  // Slows a momentum down; returns the distance it carries this step.
  static Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime);

  // Pixel rectangle (x, y from the top left) to UV rectangle (from the bottom left).
  static engine::Rect ConvertToTexCoords(engine::Rect pixels, int width, int height);
  static engine::Rect ConvertToPixels(engine::Rect uv, int width, int height, bool round);
};

}  // namespace uikit
