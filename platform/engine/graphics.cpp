#include "engine/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/time.h"

namespace engine {
namespace {

// The whole source over the whole target, nearest pixel at each pixel centre.
void CopyStretched(const Texture* source, RenderTexture& dest) {
  if (!Graphics::ShowsPixels(source) && !dest.surfaceStored()) return;  // clear onto clear
  const int w = dest.width(), h = dest.height();
  const int sw = source ? source->width() : 0, sh = source ? source->height() : 0;
  for (int y = 0; y < h; ++y) {
    const int sy = sh > 0 ? static_cast<int>(static_cast<int64_t>(y) * sh / h) : 0;
    for (int x = 0; x < w; ++x) {
      const int sx = sw > 0 ? static_cast<int>(static_cast<int64_t>(x) * sw / w) : 0;
      dest.WriteSurfacePixel(x, y, Graphics::SurfacePixel(source, sx, sy));
    }
  }
}

std::vector<RenderTexture::Draw>& ScreenDraws() {
  static std::vector<RenderTexture::Draw> draws;
  return draws;
}
}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
  std::string what = "blit " + (source ? source->name() : std::string("none"));
  if (material) what += " " + material->name();
  if (pass >= 0) what += " pass " + std::to_string(pass);
  if (dest) {
    dest->RecordDraw(std::move(what));
    const Shader* shader = material ? material->shader() : nullptr;
    if (shader && shader->blitProgram()) {
      shader->blitProgram()(source, *dest, *material);
    } else {
      CopyStretched(source, *dest);
    }
  } else {
    ScreenDraws().push_back({std::move(what), Time::frameCount()});
  }
  // The copy leaves its target bound, as the engine does.
  RenderTexture::set_active(dest);
}

bool Graphics::ShowsPixels(const Texture* t) {
  if (auto* t2 = dynamic_cast<const Texture2D*>(t)) return t2->pixelsStored();
  if (auto* rt = dynamic_cast<const RenderTexture*>(t)) return rt->surfaceStored();
  return false;
}

Color Graphics::SurfacePixel(const Texture* texture, int x, int y) {
  if (auto* t2 = dynamic_cast<const Texture2D*>(texture)) return t2->SurfacePixel(x, y);
  if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) return rt->SurfacePixel(x, y);
  return Color::clear();
}

Color Graphics::Sample(const Texture* texture, float u, float v) { return TextureSampler(texture).Sample(u, v); }

TextureSampler::TextureSampler(const Texture* texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  picture_ = dynamic_cast<const Texture2D*>(texture);
  target_ = picture_ ? nullptr : dynamic_cast<const RenderTexture*>(texture);
  shows_ = picture_ ? picture_->pixelsStored() : target_ && target_->surfaceStored();
  width_ = texture->width();
  height_ = texture->height();
  if (picture_ && shows_) bytes_ = picture_->pixels32().data();
}

namespace {

// Color::Lerp's sums, in one place for the single sample and the stretch, so both give the same bits.
[[gnu::always_inline]] inline Color Blend(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Color32::ToColor by table: a division a channel is most of a read's cost.
constexpr std::array<float, 256> kChannel = [] {
  std::array<float, 256> values{};
  for (int i = 0; i < 256; ++i) values[static_cast<size_t>(i)] = Color::FromBytes(i, 0, 0, 0).r;
  return values;
}();

// Four channels at once; each lane takes the sums a single float would.
using Lanes = float __attribute__((vector_size(16)));
using Masks = int32_t __attribute__((vector_size(16)));

// Color32::FromColor's byte, in each lane: clamped to 0..1 (not a number stays one, and gives
// 0), times 255, halves away from zero. With s >= 0 and i its whole part (s - i is exact),
// rounding (double)s + 0.5 down is i, plus one when s - i >= 0.5.
[[gnu::always_inline]] inline Masks ToBytes(Lanes v) {
  const Lanes zero = {0, 0, 0, 0}, one = {1, 1, 1, 1}, half = {0.5f, 0.5f, 0.5f, 0.5f};
  const Lanes full = {255.0f, 255.0f, 255.0f, 255.0f};
  const Masks below = v < zero, above = v > one;
  const Masks bits = (reinterpret_cast<Masks>(v) & ~below & ~above) | (reinterpret_cast<Masks>(one) & above);
  v = reinterpret_cast<Lanes>(bits);
  const Lanes scaled = v * full;
  Masks whole = __builtin_convertvector(scaled, Masks);
  whole -= (scaled - __builtin_convertvector(whole, Lanes)) >= half;
  return whole & (scaled == scaled);
}

[[gnu::always_inline]] inline Color Texel(Color32 c) {
  return {kChannel[c.r], kChannel[c.g], kChannel[c.b], kChannel[c.a]};
}

}  // namespace

Color TextureSampler::Pixel(int x, int y) const {
  if (bytes_) return Texel(bytes_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
  return picture_ ? picture_->SurfacePixel(x, y) : target_->SurfacePixel(x, y);
}

TextureSampler::Tap TextureSampler::Place(float at, int size) {
  if (size <= 0) return {};
  // Pixel centres sit at half pixels.
  const float f = std::clamp(at * static_cast<float>(size) - 0.5f, 0.0f, static_cast<float>(size - 1));
  const int lo = static_cast<int>(std::floor(f));
  return {lo, std::min(lo + 1, size - 1), f - static_cast<float>(lo)};
}

Color TextureSampler::Sample(Tap across, Tap up) const {
  if (!shows_) return Color::clear();
  const Color bottom = Blend(Pixel(across.lo, up.lo), Pixel(across.hi, up.lo), across.t);
  const Color top = Blend(Pixel(across.lo, up.hi), Pixel(across.hi, up.hi), across.t);
  return Blend(bottom, top, up.t);
}

std::vector<Color32> TextureSampler::Stretched(int width, int height) const {
  if (width <= 0 || height <= 0) return {};
  const size_t across = static_cast<size_t>(width);
  std::vector<Color32> out(across * static_cast<size_t>(height));
  if (!shows_) return out;
  std::vector<Tap> columns(across);
  for (size_t x = 0; x < across; ++x)
    columns[x] = Across((static_cast<float>(x) + 0.5f) / static_cast<float>(width));
  auto up = [&](int y) { return Up((static_cast<float>(y) + 0.5f) / static_cast<float>(height)); };
  if (!bytes_) {
    for (int y = 0; y < height; ++y) {
      const Tap row = up(y);
      Color32* to = out.data() + static_cast<size_t>(y) * across;
      for (size_t x = 0; x < across; ++x) to[x] = Color32::FromColor(Sample(columns[x], row));
    }
    return out;
  }
  // The two source rows a target row reads, each blended across; the next target row mostly reads
  // one of them again. Channels lie flat (r, g, b, a a pixel), so that one loop runs over them all.
  struct Line {
    int row = -1;
    std::vector<float> channels;
  };
  std::array<Line, 2> lines;
  for (Line& line : lines) line.channels.resize(4 * across);
  auto blended = [&](int row, int keep) -> const float* {
    for (const Line& line : lines)
      if (line.row == row) return line.channels.data();
    Line& line = lines[0].row == keep ? lines[1] : lines[0];
    line.row = row;
    const Color32* source = bytes_ + static_cast<size_t>(row) * static_cast<size_t>(width_);
    // Blend's sums, the four channels side by side.
    auto lanes = [](Color32 c) { return Lanes{kChannel[c.r], kChannel[c.g], kChannel[c.b], kChannel[c.a]}; };
    for (size_t x = 0; x < across; ++x) {
      const Tap& c = columns[x];
      const float t = Mathf::Clamp01(c.t);
      const Lanes left = lanes(source[c.lo]), right = lanes(source[c.hi]);
      const Lanes texel = left + (right - left) * Lanes{t, t, t, t};
      std::memcpy(&line.channels[4 * x], &texel, sizeof texel);
    }
    return line.channels.data();
  };
  for (int y = 0; y < height; ++y) {
    const Tap row = up(y);
    const float* bottom = blended(row.lo, -1);
    const float* top = blended(row.hi, row.lo);
    const float t = Mathf::Clamp01(row.t);
    // Blend's sums and Color32::FromColor's rounding, the four channels of a pixel side by side.
    Color32* to = out.data() + static_cast<size_t>(y) * across;
    for (size_t x = 0; x < across; ++x) {
      Lanes low, high;
      std::memcpy(&low, bottom + 4 * x, sizeof low);
      std::memcpy(&high, top + 4 * x, sizeof high);
      const Masks b = ToBytes(low + (high - low) * Lanes{t, t, t, t});
      to[x] = {static_cast<uint8_t>(b[0]), static_cast<uint8_t>(b[1]), static_cast<uint8_t>(b[2]),
               static_cast<uint8_t>(b[3])};
    }
  }
  return out;
}

const std::vector<RenderTexture::Draw>& Graphics::screenDraws() { return ScreenDraws(); }
void Graphics::ClearScreenDraws() { ScreenDraws().clear(); }

}  // namespace engine
