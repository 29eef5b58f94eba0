#include "widgets/atlas/draw_rect_shader.h"

#include <algorithm>
#include <memory>
#include <span>

#include "engine/graphics.h"
#include "engine/material.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "engine/color32.h"
#include "engine/math.h"

namespace draw_rect_shader {
namespace {

// The source drawn into the target's pixels [x0, x1) x [y0, y1).
void DrawNow(const engine::Texture* source, engine::RenderTexture& target, int x0, int y0, int x1, int y1) {
  const size_t across = static_cast<size_t>(x1 - x0);
  auto rows = [&](std::span<const engine::Color32> pixels) {
    for (int y = y0; y < y1; ++y)
      target.WriteSurfaceRow(x0, y, pixels.subspan(static_cast<size_t>(y - y0) * across, across));
  };
  // A picture as large as the rectangle: every sample falls on one of its pixel centres
  // (within a rounding that never reaches the next byte), so its bytes are copied.
  const auto* picture = dynamic_cast<const engine::Texture2D*>(source);
  // Only a deferred draw's own copy waits: decoded once here, its pixels serve the sampler too
  // (asked whether it holds pixels, a waiting picture decodes once more and lets that go).
  if (picture && picture->decodePending()) (void)picture->pixels32();
  if (picture && picture->pixelsStored() && picture->width() == x1 - x0 && picture->height() == y1 - y0) {
    rows(picture->pixels32());
    return;
  }
  rows(engine::TextureSampler(source).Stretched(x1 - x0, y1 - y0));
}

// Pixels a deferred draw copies to keep its source as it is now: a picture still in its
// file keeps the file, and one held as pixels is copied only when it is small.
constexpr size_t kCopiedPixels = 64 * 64;

void Draw(const engine::Texture* source, engine::RenderTexture& target, const engine::Material& material) {
  const engine::Vector4 r = material.GetVector(kRectProperty);
  const float W = static_cast<float>(target.width()), H = static_cast<float>(target.height());
  // The target pixels whose centres lie inside the rectangle.
  const int x0 = std::max(0, engine::Mathf::RoundToInt(r.x * W)), x1 = std::min(target.width(), engine::Mathf::RoundToInt(r.z * W));
  const int y0 = std::max(0, engine::Mathf::RoundToInt(r.y * H)), y1 = std::min(target.height(), engine::Mathf::RoundToInt(r.w * H));
  if (x1 <= x0 || y1 <= y0) return;
  // The atlas's icons are drawn when its pixels are first read (a snapshot, a test): a picture is
  // decoded and stretched then, from a copy of it as it was at the draw.
  const auto* picture = dynamic_cast<const engine::Texture2D*>(source);
  if (picture && (picture->decodePending() || picture->pixels32().size() <= kCopiedPixels)) {
    const size_t held = picture->decodePending() ? picture->pendingFileBytes()
                                                 : picture->pixels32().size() * sizeof(engine::Color32);
    const std::shared_ptr<const engine::Texture2D> copy(new engine::Texture2D(*picture));
    // Drawn from a copy of the copy: what its decode makes goes with the draw, the write may be
    // done again over a block that a reader reads (RenderTexture::ReadBlock).
    target.DeferWrite(
        [copy, x0, y0, x1, y1](engine::RenderTexture& t) {
          const engine::Texture2D source(*copy);
          DrawNow(&source, t, x0, y0, x1, y1);
        },
        held + sizeof(engine::Texture2D), {x0, y0, x1, y1});
    return;
  }
  DrawNow(source, target, x0, y0, x1, y1);
}

}  // namespace

engine::Shader* Find() {
  engine::Shader* shader = engine::Shader::Find(kName);
  if (!shader->blitProgram()) shader->set_blitProgram(&Draw);
  return shader;
}

}  // namespace draw_rect_shader
