/*
 * Draws a texture, or a region of it, over a target texture with alpha blending. The Blend
 * overloads walk the destination pixels and differ only in where the source colour comes from:
 * direct pixels, a stretched sample, or a stretch that keeps the borders. Each of them passes its
 * colour to blend, which mixes it with the target pixel and writes the result back.
 */
#include "widgets/render/image_blender.h"

#include <algorithm>

#include "core/media/color_buffer_tools.h"
#include "engine/math.h"
#include "engine/rounding.h"

namespace {

// The fraction i / (n - 1) across a band; a band of one pixel takes its start.
float Across(int i, int n) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; }

// The fraction of `i` through a band of `n` pixels; an empty band gives its start.
float Through(int i, int n) { return n > 0 ? static_cast<float>(i) / static_cast<float>(n) : 0.0f; }

}  // namespace

// Source alpha weighs the colours, and the transparencies multiply: alpha 0.5 over 0.5 gives 1 -
// 0.5 * 0.5 = 0.75. A source alpha of 1 replaces the pixel.
void ImageBlender::blend(engine::Texture2D& target, engine::Color s, int x, int y) {
  const engine::Color d = target.GetPixel(x, y);
  const float keep = 1 - s.a;
  target.SetPixel(x, y, {d.r * keep + s.r * s.a, d.g * keep + s.g * s.a, d.b * keep + s.b * s.a,
                         1 - keep * (1 - d.a)});
}

void ImageBlender::Blend(engine::Texture2D& target, int x, int y, const engine::Texture2D& tex) {
  for (int i = 0; i < tex.height(); ++i)
    for (int j = 0; j < tex.width(); ++j) blend(target, tex.GetPixel(j, i), x + j, y + i);
}

// Across reaches both ends, so a width of 3 samples at 0, 0.5 and 1.
void ImageBlender::Blend(engine::Texture2D& target, int x, int y, int w, int h, const engine::Texture2D& tex) {
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j)
      blend(target, color_buffer::SampleBilinear(tex, Across(j, w), Across(i, h)), x + j, y + i);
}

// The rectangle is in source pixels, rounded to whole ones, and is copied without scaling.
void ImageBlender::Blend(engine::Texture2D& target, int x, int y, const engine::Texture2D& tex, engine::Rect rect) {
  const int rx = engine::RoundHalfAwayFromZeroToInt(rect.x), ry = engine::RoundHalfAwayFromZeroToInt(rect.y),
            rw = engine::RoundHalfAwayFromZeroToInt(rect.width), rh = engine::RoundHalfAwayFromZeroToInt(rect.height);
  for (int i = 0; i < rh; ++i)
    for (int j = 0; j < rw; ++j) blend(target, tex.GetPixel(rx + j, ry + i), x + j, y + i);
}

// Here the region is in fractions of the texture, so its size is independent of w and h.
void ImageBlender::Blend(engine::Texture2D& target, int x, int y, int w, int h, const engine::Texture2D& tex,
                         engine::Rect uv) {
  for (int i = 0; i < h; ++i) {
    const float v = uv.yMin() + uv.height * Across(i, h);
    for (int j = 0; j < w; ++j)
      blend(target, color_buffer::SampleBilinear(tex, uv.xMin() + uv.width * Across(j, w), v), x + j, y + i);
  }
}

// Border widths are source pixels and cover as many target pixels, so corners keep their size
// while the middle stretches.
void ImageBlender::Blend(engine::Texture2D& target, int x, int y, int w, int h, const engine::Texture2D& tex,
                         engine::Rect uv, engine::Vector4 border) {
  const int left = engine::RoundHalfAwayFromZeroToInt(border.x), top = engine::RoundHalfAwayFromZeroToInt(border.y),
            right = engine::RoundHalfAwayFromZeroToInt(border.z), bottom = engine::RoundHalfAwayFromZeroToInt(border.w);
  const float W = static_cast<float>(tex.width()), H = static_cast<float>(tex.height());
  const float innerLeft = uv.xMin() + static_cast<float>(left) / W;
  const float innerRight = uv.xMax() - static_cast<float>(right) / W;
  const float innerBottom = uv.yMin() + static_cast<float>(bottom) / H;
  const float innerTop = uv.yMax() - static_cast<float>(top) / H;
  // For a texture 10 wide with the full uv, left 2, right 3 and w 20, the inner edges are 0.2 and
  // 0.7. Pixels 0 and 1 give 0 and 0.1, pixels 2 to 16 spread from 0.2 towards 0.7, and 17 to 19
  // give 0.8, 0.9 and 1.
  auto u_of = [&](int j) {
    // Tested first, so the left border wins where the two borders overlap in a narrow target.
    if (j < left) return engine::Mathf::Lerp(uv.xMin(), innerLeft, Through(j, left));
    if (j > w - 1 - right) return engine::Mathf::Lerp(innerRight, uv.xMax(), Through(j - (w - 1 - right), right));
    return engine::Mathf::Lerp(innerLeft, innerRight, Through(j - left, w - left - right));
  };
  auto v_of = [&](int i) {
    // Row 0 is matched with yMin, so the bottom border belongs to the low rows.
    if (i < bottom) return engine::Mathf::Lerp(uv.yMin(), innerBottom, Through(i, bottom));
    if (i > h - 1 - top) return engine::Mathf::Lerp(innerTop, uv.yMax(), Through(i - (h - 1 - top), top));
    return engine::Mathf::Lerp(innerBottom, innerTop, Through(i - bottom, h - top - bottom));
  };
  for (int i = 0; i < h; ++i) {
    const float v = v_of(i);
    for (int j = 0; j < w; ++j) blend(target, color_buffer::SampleBilinear(tex, u_of(j), v), x + j, y + i);
  }
}
