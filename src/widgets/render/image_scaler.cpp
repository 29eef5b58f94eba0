#include "widgets/render/image_scaler.h"

#include <cmath>
#include <string>

#include "core/media/color_buffer_tools.h"
#include "engine/debug.h"
#include "engine/rounding.h"

namespace {

// The buffer for tw x th pixels, or empty (logged) when it cannot be filled.
bool Take(ColorBuffer& buffer, const engine::Texture2D& tex, int tw, int th) {
  if (!tex.isReadable()) {
    engine::Debug::LogError("ImageScaler: texture '" + tex.name() + "' is not readable");
    return false;
  }
  if (tw < 0 || th < 0 || static_cast<long long>(tw) * th > buffer.capacity()) {
    engine::Debug::LogError("ImageScaler: " + std::to_string(tw) + " x " + std::to_string(th) +
                            " pixels do not fit the colour buffer");
    return false;
  }
  buffer.SetCount(tw * th);
  return true;
}

// A read that follows the texture's wrap mode.
engine::Color Texel(const engine::Texture2D& tex, int x, int y) {
  if (tex.wrapMode() == engine::TextureWrapMode::Repeat && tex.width() > 0 && tex.height() > 0) {
    x %= tex.width();
    y %= tex.height();
    if (x < 0) x += tex.width();
    if (y < 0) y += tex.height();
  }
  return tex.GetPixel(x, y);
}

}  // namespace

ColorBuffer& ImageScaler::ScaleImageLinear(const engine::Texture2D& tex, int x, int y, int w, int h, int tw, int th) {
  ColorBuffer& buffer = ColorBuffer::Get();
  if (!Take(buffer, tex, tw, th)) return buffer;
  for (int i = 0; i < th; ++i) {
    const int sy =
        y + engine::RoundHalfAwayFromZeroToInt(static_cast<float>(h) * static_cast<float>(i) / static_cast<float>(th));
    for (int j = 0; j < tw; ++j)
      buffer[i * tw + j] = tex.GetPixel(x + engine::RoundHalfAwayFromZeroToInt(
                                                static_cast<float>(w) * static_cast<float>(j) / static_cast<float>(tw)),
                                        sy);
  }
  return buffer;
}

ColorBuffer& ImageScaler::ScaleImageBilinear(const engine::Texture2D& tex, int x, int y, int w, int h, int tw,
                                             int th) {
  ColorBuffer& buffer = ColorBuffer::Get();
  if (!Take(buffer, tex, tw, th)) return buffer;
  const float W = static_cast<float>(tex.width()), H = static_cast<float>(tex.height());
  for (int i = 0; i < th; ++i) {
    const float v = (static_cast<float>(y) + static_cast<float>(h) * static_cast<float>(i) / static_cast<float>(th)) / H;
    for (int j = 0; j < tw; ++j) {
      const float u =
          (static_cast<float>(x) + static_cast<float>(w) * static_cast<float>(j) / static_cast<float>(tw)) / W;
      const engine::Color c = color_buffer::SampleBilinear(tex, u, v);
      if (c.a < 0)
        engine::Debug::LogWarning("pixel at " + std::to_string(u) + "," + std::to_string(v) + "    : (" +
                                  std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
                                  ", " + std::to_string(c.a) + ")");
      buffer[i * tw + j] = c;
    }
  }
  return buffer;
}

ColorBuffer& ImageScaler::ScaleImageTrilinear(const engine::Texture2D& tex, int x, int y, int w, int h, int tw,
                                              int th) {
  ColorBuffer& buffer = ColorBuffer::Get();
  if (!Take(buffer, tex, tw, th)) return buffer;
  for (int i = 0; i < th; ++i) {
    const float sy = static_cast<float>(h) * static_cast<float>(i) / static_cast<float>(th);
    const float y0 = std::floor(sy), fy = sy - y0;
    for (int j = 0; j < tw; ++j) {
      const float sx = static_cast<float>(w) * static_cast<float>(j) / static_cast<float>(tw);
      const float x0 = std::floor(sx), fx = sx - x0;
      engine::Color sum(0, 0, 0, 0);
      for (int dy = -1; dy <= 2; ++dy) {
        const float ky = getRight(fy - static_cast<float>(dy));
        for (int dx = -1; dx <= 2; ++dx) {
          const float k = getRight(fx - static_cast<float>(dx)) * ky;
          sum = sum + Texel(tex, x + static_cast<int>(x0) + dx, y + static_cast<int>(y0) + dy) * k;
        }
      }
      buffer[i * tw + j] = sum;
    }
  }
  return buffer;
}

float ImageScaler::getRight(float val) {
  const float a = std::fabs(val);
  if (a >= 2) return 0;
  if (a < 1) return a * a * a - 2 * a * a + 1;
  return -a * a * a + 5 * a * a - 8 * a + 4;
}
