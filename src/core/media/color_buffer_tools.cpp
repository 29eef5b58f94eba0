/*
 * Fills the shared colour buffer from textures and makes cleared textures. Both kinds of fill take
 * the buffer, let TakeFor check the texture and the area and set the length, then write row by
 * row; after a refusal they return the buffer still empty. Since there is one buffer, a second
 * fill overwrites the first one's result.
 */
#include "core/media/color_buffer_tools.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug.h"
#include "engine/object.h"

namespace color_buffer {
namespace {

// Takes the buffer for width x height elements; false (buffer empty) when they cannot fit.
bool TakeFor(ColorBuffer& buffer, const engine::Texture2D& tex, int width, int height) {
  if (!tex.isReadable()) {
    engine::Debug::LogError("ColorBuffer: texture '" + tex.name() + "' is not readable");
    return false;
  }
  // The product is taken in 64 bits, because two large int sides could overflow before the
  // comparison. Negative sides are refused first, as two of them would give a positive product. An
  // area of zero passes and gives a length of 0.
  if (width < 0 || height < 0 ||
      static_cast<long long>(width) * static_cast<long long>(height) > ColorBuffer::kCapacity) {
    engine::Debug::LogError("ColorBuffer: an area of " + std::to_string(width) + " x " + std::to_string(height) +
                            " does not fit the buffer of " + std::to_string(ColorBuffer::kCapacity) + " colours");
    return false;
  }
  buffer.SetCount(width * height);
  return true;
}

int Wrap(int i, int size, engine::TextureWrapMode mode) {
  if (mode == engine::TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
  // The remainder keeps the sign of i: for size 4, -1 % 4 is -1 and becomes 3, while 4 becomes 0.
  // Clamp would give 0 and 3.
  int r = i % size;
  return r < 0 ? r + size : r;
}

}  // namespace

ColorBuffer& GetTexture2DPixels(const engine::Texture2D& tex) {
  return GetTexture2DPixels(tex, 0, 0, tex.width(), tex.height());
}

ColorBuffer& GetTexture2DPixels(const engine::Texture2D& tex, int x, int y, int width, int height) {
  ColorBuffer& buffer = ColorBuffer::Get();
  if (!TakeFor(buffer, tex, width, height)) return buffer;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) buffer[i * width + j] = tex.GetPixel(x + j, y + i);
  return buffer;
}

engine::Color SampleBilinear(const engine::Texture2D& tex, float u, float v) {
  int w = tex.width();
  int h = tex.height();
  // Also keeps Wrap from dividing by a size of zero.
  if (w <= 0 || h <= 0) return engine::Color::clear();
  // Texel centres sit at half-texel offsets.
  float fx = u * static_cast<float>(w) - 0.5f;
  float fy = v * static_cast<float>(h) - 0.5f;
  // Rounds down, not towards zero: at fx = -0.5 the left texel is -1 with a weight of 0.5, where a
  // plain cast would give texel 0 and a negative weight.
  float x0f = std::floor(fx);
  float y0f = std::floor(fy);
  float tx = fx - x0f;
  float ty = fy - y0f;
  int x0 = static_cast<int>(x0f);
  int y0 = static_cast<int>(y0f);
  auto mode = tex.wrapMode();
  int xa = Wrap(x0, w, mode), xb = Wrap(x0 + 1, w, mode);
  int ya = Wrap(y0, h, mode), yb = Wrap(y0 + 1, h, mode);
  engine::Color bottom = engine::Color::Lerp(tex.GetPixel(xa, ya), tex.GetPixel(xb, ya), tx);
  engine::Color top = engine::Color::Lerp(tex.GetPixel(xa, yb), tex.GetPixel(xb, yb), tx);
  return engine::Color::Lerp(bottom, top, ty);
}

ColorBuffer& GetTexture2DPixelsBilinear(const engine::Texture2D& tex, engine::Rect rect, int width, int height) {
  ColorBuffer& buffer = ColorBuffer::Get();
  if (!TakeFor(buffer, tex, width, height)) return buffer;
  for (int i = 0; i < height; ++i) {
    // Samples start on the area's lower edge and stop one step short of the upper one: a height of
    // 4 over 0 to 1 samples 0, 0.25, 0.5 and 0.75.
    float v = rect.yMin() + rect.height / static_cast<float>(height) * static_cast<float>(i);
    for (int j = 0; j < width; ++j) {
      float u = rect.xMin() + rect.width / static_cast<float>(width) * static_cast<float>(j);
      buffer[i * width + j] = SampleBilinear(tex, u, v);
    }
  }
  return buffer;
}

void setAll(ColorBuffer& buffer, engine::Color color) {
  engine::Color* data = buffer.buffer();
  const int total = buffer.capacity();
  if (total <= 0) return;
  data[0] = color;
  // For 10 elements the copies are 1, 2, 4 and then the remaining 2. No copy is longer than the
  // filled part, so source and target never overlap.
  for (int filled = 1; filled < total; filled *= 2) {
    std::copy_n(data, std::min(filled, total - filled), data + filled);
  }
}

engine::Texture2D* CreateClearedTexture2D(int size) {
  if (size < 1) size = 1;
  // Four copies of one transparent pixel, size - 2 apart, span the whole
  // atlas; the packer fills it, so no colour is written here one by one.
  auto* pixel = engine::Texture2D::Create(1, 1, engine::TextureFormat::ARGB32, false);
  pixel->SetPixel(0, 0, engine::Color::clear());
  pixel->Apply(false, false);
  engine::Texture2D* const copies[] = {pixel, pixel, pixel, pixel};
  auto* tex = engine::Texture2D::Create(size, size, engine::TextureFormat::ARGB32, false);
  tex->PackTextures(copies, size - 2, size);
  // The helper pixel is needed only until the packing is done.
  engine::Object::DestroyImmediate(pixel);
  return tex;
}

}  // namespace color_buffer
