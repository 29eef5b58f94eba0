#pragma once
// Full-screen copies through a material, recorded on their target.
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/render_texture.h"

namespace engine {

class Graphics {
 public:
  // Copies `source` into `dest` (the screen when null) through `material`:
  // the material's shader program writes the target when it has one, else
  // the source is stretched over the whole target (nearest pixel).
  static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = -1);
  // What a shader reads of a texture at (u, v): the bilinear sample of what
  // it shows, clamped at the edges; clear for no texture or one that shows nothing.
  static Color Sample(const Texture* texture, float u, float v);
  // Whether a texture (2D or render target) holds pixels to show.
  static bool ShowsPixels(const Texture* texture);
  // The pixel a texture (2D or render target) shows at (x, y).
  static Color SurfacePixel(const Texture* texture, int x, int y);
  // Blits to the screen since the last ClearScreenDraws (tests).
  static const std::vector<RenderTexture::Draw>& screenDraws();
  static void ClearScreenDraws();
};

// Graphics::Sample over one texture many times (a shader's pass over its
// target): the texture's kind and size are looked up once, not at each read.
class TextureSampler {
 public:
  explicit TextureSampler(const Texture* texture);
  Color Sample(float u, float v) const;

 private:
  Color Pixel(int x, int y) const;

  const Texture2D* picture_ = nullptr;
  const Color32* picture_pixels_ = nullptr;  // the picture's, read once
  const RenderTexture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  bool shows_ = false;
};

}  // namespace engine
