#pragma once
// Alpha-blending pictures into a readable texture on the CPU: whole, stretched,
// a pixel region, a texture-coordinate region, or as a nine-slice. Colours are
// not premultiplied and nothing is clamped. The caller applies the target.
#include "engine/math.h"
#include "engine/texture.h"

class ImageBlender {
 public:
  // All of `tex` with its lower-left corner at (x, y).
  static void Blend(engine::Texture2D& target, int x, int y, const engine::Texture2D& tex);
  // `tex` stretched to w x h (bilinear; the outer rows and columns take its edges).
  static void Blend(engine::Texture2D& target, int x, int y, int w, int h, const engine::Texture2D& tex);
  // The pixel region `rect` of `tex`, unscaled.
  static void Blend(engine::Texture2D& target, int x, int y, const engine::Texture2D& tex, engine::Rect rect);
  // The region `uv` (texture coordinates) of `tex` stretched to w x h.
  static void Blend(engine::Texture2D& target, int x, int y, int w, int h, const engine::Texture2D& tex,
                    engine::Rect uv);
  // Nine-slice of region `uv` into w x h; `border` is (left, top, right,
  // bottom) in pixels, the same in the source and the target.
  static void Blend(engine::Texture2D& target, int x, int y, int w, int h, const engine::Texture2D& tex,
                    engine::Rect uv, engine::Vector4 border);
  // One colour over one target pixel.
  static void blend(engine::Texture2D& target, engine::Color pixel, int x, int y);
};
