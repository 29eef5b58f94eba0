#pragma once
// Copies of what a camera or a render texture shows into readable textures.
#include "engine/camera.h"
#include "engine/render_texture.h"
#include "engine/texture.h"

class RenderTextureUtil {
 public:
  // Renders `cam` into a temporary target of the rectangle's rounded size and
  // reads the rectangle into a new texture of that size (blue first).
  static engine::Texture2D* CaptureCamera(engine::Camera* cam, engine::Rect rect);
  // The whole of `rt` in a new texture of its size; the active target is restored.
  static engine::Texture2D* GetRenderTexturePixels(engine::RenderTexture* rt);
};
