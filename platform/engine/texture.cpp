#include "engine/texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include <png.h>

#include "engine/asset_headers.h"
#include "engine/debug.h"
#include "engine/render_texture.h"

namespace engine {
namespace {

// Rows from the bottom, as the engine keeps pixels; false when the bytes are
// not a whole PNG image (a header alone, a broken chunk).
bool DecodePng(std::string_view bytes, int& width, int& height, std::vector<Color>& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  // A negative stride stores the first (top) row last.
  if (!png_image_finish_read(&image, nullptr, buffer.data(), -stride, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = Color::FromBytes(buffer[4 * i], buffer[4 * i + 1], buffer[4 * i + 2], buffer[4 * i + 3]);
  return true;
}

png_byte ToByte(float channel) {
  return static_cast<png_byte>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipmap) {
  return Assets::Create<Texture2D>(width, height, format, mipmap);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap)
    : Texture(std::string(), std::max(width, 0), std::max(height, 0)), format_(format), mipmap_(mipmap) {}

int Texture2D::mipmapCount() const {
  if (!mipmap_) return 1;
  int side = std::max(width(), height());
  return side <= 0 ? 1 : std::bit_width(static_cast<unsigned>(side));
}

bool Texture2D::LoadImage(std::string_view bytes, bool markNonReadable) {
  ClearPixels();
  readable_ = !markNonReadable;
  if (auto size = ReadImageSize(bytes)) {
    SetSize(size->width, size->height);
    format_ = size->kind == ImageKind::Png ? TextureFormat::ARGB32 : TextureFormat::RGB24;
    int w = 0, h = 0;
    std::vector<Color> pixels;
    if (size->kind == ImageKind::Png && DecodePng(bytes, w, h, pixels)) {
      SetSize(w, h);
      // A picture that is clear everywhere needs no storage.
      if (std::any_of(pixels.begin(), pixels.end(), [](const Color& c) { return !(c == Color::clear()); }))
        pixels_ = std::move(pixels);
    }
    return true;
  }
  SetSize(kPlaceholderSize, kPlaceholderSize);
  return false;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  if (!CheckReadable("Apply")) return;
  ++apply_count_;
  if (makeNoLongerReadable) readable_ = false;
}

std::string Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width());
  image.height = static_cast<png_uint_32>(height());
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> buffer(PixelCount() * 4, 0);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    buffer[4 * i] = ToByte(pixels_[i].r);
    buffer[4 * i + 1] = ToByte(pixels_[i].g);
    buffer[4 * i + 2] = ToByte(pixels_[i].b);
    buffer[4 * i + 3] = ToByte(pixels_[i].a);
  }
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  if (width() <= 0 || height() <= 0 ||
      !png_image_write_to_memory(&image, nullptr, &size, 0, buffer.data(), stride, nullptr)) {
    Debug::LogError("EncodeToPNG: texture '" + name() + "' cannot be written as PNG");
    return {};
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, buffer.data(), stride, nullptr)) {
    Debug::LogError(std::string("EncodeToPNG: ") + image.message);
    return {};
  }
  bytes.resize(size);
  return bytes;
}

Color Texture2D::SurfacePixel(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear();
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)];
}

bool Texture2D::Resize(int width, int height) {
  if (!CheckReadable("Resize") || width < 0 || height < 0) return false;
  SetSize(width, height);
  ClearPixels();
  return true;
}

bool Texture2D::CheckReadable(const char* what) const {
  if (readable_) return true;
  Debug::LogError(std::string("Texture '") + name() + "' is not readable: " + what + " needs a readable texture");
  return false;
}

bool Texture2D::SetPixels(std::span<const Color> colors) {
  if (!CheckReadable("SetPixels")) return false;
  const size_t count = PixelCount();
  if (colors.size() < count) {
    Debug::LogError("SetPixels: " + std::to_string(colors.size()) + " colours for a texture of " +
                    std::to_string(count) + " pixels");
    return false;
  }
  pixels_.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(count));
  return true;
}

bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
  if (!CheckReadable("SetPixels")) return false;
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width() || y + blockHeight > height() ||
      colors.size() < static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
    Debug::LogError("SetPixels: a block of " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
                    " at " + std::to_string(x) + ", " + std::to_string(y) + " from " + std::to_string(colors.size()) +
                    " colours does not fit a texture of " + std::to_string(width()) + " x " + std::to_string(height()));
    return false;
  }
  if (pixels_.empty()) pixels_.assign(PixelCount(), Color::clear());
  for (int row = 0; row < blockHeight; ++row)
    std::copy_n(colors.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth, blockWidth,
                pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width() + x);
  return true;
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable("GetPixels")) return {};
  if (pixels_.empty()) return std::vector<Color>(PixelCount(), Color::clear());
  return pixels_;
}

bool Texture2D::SetPixel(int x, int y, Color color) {
  if (!CheckReadable("SetPixel")) return false;
  if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
  if (pixels_.empty() && color == Color::clear()) return true;  // already reads clear
  if (pixels_.empty()) pixels_.resize(PixelCount(), Color::clear());
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)] = color;
  return true;
}

bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
  if (!CheckReadable("ReadPixels")) return false;
  pixel_reads_.push_back({source, destX, destY});
  const RenderTexture* from = RenderTexture::active();
  const bool drawn = from && from->surfaceStored();
  if (pixels_.empty() && !drawn) return true;  // clear onto clear
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  for (int y = 0; y < static_cast<int>(source.height); ++y)
    for (int x = 0; x < static_cast<int>(source.width); ++x)
      SetPixel(destX + x, destY + y, drawn ? from->SurfacePixel(sx + x, sy + y) : Color::clear());
  return true;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable("GetPixel") || pixels_.empty()) return Color::clear();
  // Clamped like a texture read with clamp wrapping.
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)];
}

namespace {

// The smallest number of columns whose square grid holds n places.
size_t GridColumns(size_t n) {
  size_t columns = 1;
  while (columns * columns < n) ++columns;
  return columns;
}

}  // namespace

std::vector<Rect> Texture2D::PackTextures(std::span<Texture2D* const> textures, int padding, int maximumAtlasSize,
                                          bool makeNoLongerReadable) {
  if (!CheckReadable("PackTextures")) return {};
  if (textures.empty() || maximumAtlasSize < 1) {
    Debug::LogError("PackTextures: " + std::to_string(textures.size()) + " textures into an atlas of at most " +
                    std::to_string(maximumAtlasSize) + " pixels");
    return {};
  }
  for (const Texture2D* t : textures) {
    if (!t) {
      Debug::LogError("PackTextures: a texture to pack is missing");
      return {};
    }
    if (!t->CheckReadable("PackTextures")) return {};
  }
  padding = std::max(padding, 0);

  // Places at full size: left to right along a row, rows stacked upwards.
  struct Place {
    int64_t x, y, w, h;
  };
  const size_t n = textures.size();
  const size_t columns = GridColumns(n);
  std::vector<Place> places(n);
  int64_t width = 0, height = 0, row_y = 0;
  for (size_t start = 0; start < n; start += columns) {
    int64_t x = 0, row_height = 0;
    for (size_t i = start; i < std::min(n, start + columns); ++i) {
      if (i > start) x += padding;
      places[i] = {x, row_y, textures[i]->width(), textures[i]->height()};
      x += textures[i]->width();
      row_height = std::max<int64_t>(row_height, textures[i]->height());
    }
    width = std::max(width, x);
    height = row_y + row_height;
    row_y = height + padding;
  }

  // Too large a layout shrinks as a whole; edges are scaled, so neighbours never overlap.
  const int64_t limit = maximumAtlasSize;
  double scale = 1;
  if (width > limit || height > limit)
    scale = std::min(static_cast<double>(limit) / static_cast<double>(std::max<int64_t>(width, 1)),
                     static_cast<double>(limit) / static_cast<double>(std::max<int64_t>(height, 1)));
  auto scaled = [scale](int64_t v) { return static_cast<int>(std::floor(static_cast<double>(v) * scale)); };
  const int atlas_w = std::clamp(scaled(width), 1, maximumAtlasSize);
  const int atlas_h = std::clamp(scaled(height), 1, maximumAtlasSize);

  const bool any_held =
      std::any_of(textures.begin(), textures.end(), [](const Texture2D* t) { return t->pixelsStored(); });
  std::vector<Color> atlas;
  if (any_held) atlas.assign(static_cast<size_t>(atlas_w) * static_cast<size_t>(atlas_h), Color::clear());
  std::vector<Rect> uvs;
  uvs.reserve(n);
  bool any_mipmap = false;
  for (size_t i = 0; i < n; ++i) {
    const Texture2D& src = *textures[i];
    any_mipmap = any_mipmap || src.mipmap();
    const int x = scaled(places[i].x), y = scaled(places[i].y);
    const int w = scaled(places[i].x + places[i].w) - x, h = scaled(places[i].y + places[i].h) - y;
    const float aw = static_cast<float>(atlas_w), ah = static_cast<float>(atlas_h);
    uvs.emplace_back(static_cast<float>(x) / aw, static_cast<float>(y) / ah, static_cast<float>(w) / aw,
                     static_cast<float>(h) / ah);
    if (!src.pixelsStored()) continue;
    // Nearest source pixel for each atlas pixel of the place.
    for (int dy = 0; dy < h; ++dy) {
      const int sy = static_cast<int>(static_cast<int64_t>(dy) * src.height() / h);
      for (int dx = 0; dx < w; ++dx) {
        const int sx = static_cast<int>(static_cast<int64_t>(dx) * src.width() / w);
        atlas[static_cast<size_t>(y + dy) * static_cast<size_t>(atlas_w) + static_cast<size_t>(x + dx)] =
            src.pixels_[static_cast<size_t>(sy) * static_cast<size_t>(src.width()) + static_cast<size_t>(sx)];
      }
    }
  }

  SetSize(atlas_w, atlas_h);
  format_ = TextureFormat::ARGB32;
  mipmap_ = any_mipmap;
  pixels_ = std::move(atlas);
  if (makeNoLongerReadable) readable_ = false;
  return uvs;
}

}  // namespace engine
