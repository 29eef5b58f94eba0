#include "widgets/atlas/draw_rect_shader.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/graphics.h"
#include "engine/material.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "engine/color32.h"
#include "engine/math.h"

namespace draw_rect_shader {
namespace {

// Where the samples along one side fall in the picture: TextureSampler::Sample's sums for
// `count` pixel centres across `size` pixels, worked out once per column and once per row.
struct Tap {
  int lo = 0, hi = 0;
  float t = 0;
};

std::vector<Tap> Taps(int count, int size) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(count, 0)));
  const float n = static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / n;
    const float f = std::clamp(u * static_cast<float>(size) - 0.5f, 0.0f, static_cast<float>(size - 1));
    const int lo = static_cast<int>(std::floor(f));
    taps[static_cast<size_t>(i)] = {lo, std::min(lo + 1, size - 1), f - static_cast<float>(lo)};
  }
  return taps;
}

// Stretches a picture's pixels into [x0, x1) x [y0, y1) as the sampler would, pixel for pixel.
void DrawPicture(std::span<const engine::Color32> pixels, int width, int height, engine::RenderTexture& target, int x0,
                 int y0, int x1, int y1) {
  const std::vector<Tap> columns = Taps(x1 - x0, width), rows = Taps(y1 - y0, height);
  const size_t across = static_cast<size_t>(width);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * across + static_cast<size_t>(x)].ToColor(); };
  auto lerp = [](engine::Color a, engine::Color b, float t) {
    return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows[static_cast<size_t>(y - y0)];
    for (int x = x0; x < x1; ++x) {
      const Tap& column = columns[static_cast<size_t>(x - x0)];
      const engine::Color bottom = lerp(at(column.lo, row.lo), at(column.hi, row.lo), column.t);
      const engine::Color top = lerp(at(column.lo, row.hi), at(column.hi, row.hi), column.t);
      target.WriteSurfacePixel(x, y, engine::Color32::FromColor(lerp(bottom, top, row.t)));
    }
  }
}

void Draw(const engine::Texture* source, engine::RenderTexture& target, const engine::Material& material) {
  const engine::Vector4 r = material.GetVector(kRectProperty);
  const float W = static_cast<float>(target.width()), H = static_cast<float>(target.height());
  // The target pixels whose centres lie inside the rectangle.
  const int x0 = std::max(0, engine::Mathf::RoundToInt(r.x * W)), x1 = std::min(target.width(), engine::Mathf::RoundToInt(r.z * W));
  const int y0 = std::max(0, engine::Mathf::RoundToInt(r.y * H)), y1 = std::min(target.height(), engine::Mathf::RoundToInt(r.w * H));
  const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
  // A picture as large as the rectangle: every sample falls on one of its pixel centres
  // (within a rounding that never reaches the next byte), so its bytes are copied.
  const auto* picture = dynamic_cast<const engine::Texture2D*>(source);
  if (picture && picture->pixelsStored() && picture->width() == x1 - x0 && picture->height() == y1 - y0) {
    const std::span<const engine::Color32> pixels = picture->pixels32();
    const size_t across = static_cast<size_t>(picture->width());
    for (int y = y0; y < y1; ++y) {
      const engine::Color32* row = pixels.data() + static_cast<size_t>(y - y0) * across;
      for (int x = x0; x < x1; ++x) target.WriteSurfacePixel(x, y, row[x - x0]);
    }
    return;
  }
  if (picture && picture->pixelsStored()) {
    DrawPicture(picture->pixels32(), picture->width(), picture->height(), target, x0, y0, x1, y1);
    return;
  }
  const engine::TextureSampler sampler(source);
  // Every row reads the source at the same columns: find them once.
  std::vector<engine::TextureSampler::Tap> columns;
  columns.reserve(static_cast<size_t>(std::max(0, x1 - x0)));
  for (int x = x0; x < x1; ++x) columns.push_back(sampler.Across((static_cast<float>(x - x0) + 0.5f) / w));
  for (int y = y0; y < y1; ++y) {
    const engine::TextureSampler::Tap up = sampler.Up((static_cast<float>(y - y0) + 0.5f) / h);
    for (int x = x0; x < x1; ++x)
      target.WriteSurfacePixel(x, y, sampler.Sample(columns[static_cast<size_t>(x - x0)], up));
  }
}

}  // namespace

engine::Shader* Find() {
  engine::Shader* shader = engine::Shader::Find(kName);
  if (!shader->blitProgram()) shader->set_blitProgram(&Draw);
  return shader;
}

}  // namespace draw_rect_shader
