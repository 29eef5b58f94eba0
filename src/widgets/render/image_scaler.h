#pragma once
// Resampling a pixel region (x, y, w, h) of a readable texture to
// targetWidth x targetHeight into the shared colour buffer: nearest, bilinear
// or bicubic. Output pixel (j, i) is element i * targetWidth + j, rows from
// the bottom. The buffer is good until its next user takes it; an output
// larger than the buffer, or an unreadable texture, is logged and gives the
// buffer empty.
#include <functional>

#include "core/color_buffer.h"
#include "engine/texture.h"

using ScaleFuncPtr =
    std::function<ColorBuffer&(const engine::Texture2D& tex, int x, int y, int w, int h, int targetWidth,
                               int targetHeight)>;

class ImageScaler {
 public:
  // Nearest: source pixel (x + round(w j / tw), y + round(h i / th)).
  static ColorBuffer& ScaleImageLinear(const engine::Texture2D& tex, int x, int y, int w, int h, int targetWidth,
                                       int targetHeight);
  // Bilinear sample at ((x + w j / tw) / width, (y + h i / th) / height).
  static ColorBuffer& ScaleImageBilinear(const engine::Texture2D& tex, int x, int y, int w, int h, int targetWidth,
                                         int targetHeight);
  // Bicubic over the 4 x 4 neighbours by getRight; not normalised, not clamped.
  static ColorBuffer& ScaleImageTrilinear(const engine::Texture2D& tex, int x, int y, int w, int h, int targetWidth,
                                          int targetHeight);
  // The cubic convolution kernel with parameter -1.
  static float getRight(float val);
};
