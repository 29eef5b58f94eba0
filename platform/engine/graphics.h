#pragma once
// Full-screen copies through a material, recorded on their target.
#include <string>
#include <vector>

#include "engine/color32.h"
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
  // Where a read at u (or v) falls: between texels `lo` and `hi`, `t` of the way.
  // A pass over a target reads each column and each row at the same place, so
  // it finds the places once and reads with Sample(across, up).
  struct Tap {
    int lo = 0, hi = 0;
    float t = 0;
  };
  explicit TextureSampler(const Texture* texture);
  Color Sample(float u, float v) const { return Sample(Across(u), Up(v)); }
  Tap Across(float u) const { return Place(u, width_); }
  Tap Up(float v) const { return Place(v, height_); }
  Color Sample(Tap across, Tap up) const;
  // The texture stretched to width x height, rows from the bottom: each pixel the sample at
  // its centre, in bytes. A picture's rows are blended across once for every row that reads them.
  std::vector<Color32> Stretched(int width, int height) const;

 private:
  static Tap Place(float at, int size);
  Color Pixel(int x, int y) const;

  // A picture's bytes, read straight; null for a render target.
  const Color32* bytes_ = nullptr;
  const Texture2D* picture_ = nullptr;
  const RenderTexture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  bool shows_ = false;
};

}  // namespace engine
