#include "engine/texture.h"

#include <algorithm>
#include <bit>

#include "engine/asset_headers.h"
#include "engine/debug.h"

namespace engine {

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
    return true;
  }
  SetSize(kPlaceholderSize, kPlaceholderSize);
  return false;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  if (!CheckReadable("Apply")) return;
  ++apply_count_;
  if (makeNoLongerReadable) {
    readable_ = false;
    ClearPixels();
  }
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

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
  if (!CheckReadable("SetPixels")) return false;
  size_t count = static_cast<size_t>(width()) * static_cast<size_t>(height());
  if (colors.size() < count) {
    Debug::LogError("SetPixels: " + std::to_string(colors.size()) + " colours for a texture of " +
                    std::to_string(count) + " pixels");
    return false;
  }
  pixels_.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(count));
  return true;
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable("GetPixels")) return {};
  if (pixels_.empty()) return std::vector<Color>(static_cast<size_t>(width()) * static_cast<size_t>(height()));
  return pixels_;
}

bool Texture2D::SetPixel(int x, int y, Color color) {
  if (!CheckReadable("SetPixel")) return false;
  if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
  if (pixels_.empty()) pixels_.resize(static_cast<size_t>(width()) * static_cast<size_t>(height()));
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)] = color;
  return true;
}

bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
  if (!CheckReadable("ReadPixels")) return false;
  pixel_reads_.push_back({source, destX, destY});
  if (pixels_.empty()) return true;  // already all clear
  for (int y = 0; y < static_cast<int>(source.height); ++y)
    for (int x = 0; x < static_cast<int>(source.width); ++x) SetPixel(destX + x, destY + y, Color::clear());
  return true;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable("GetPixel") || pixels_.empty()) return Color::clear();
  // Clamped like a texture read with clamp wrapping.
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)];
}

}  // namespace engine
