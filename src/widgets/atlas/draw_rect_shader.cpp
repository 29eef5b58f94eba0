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
