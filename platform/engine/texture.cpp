/*
 * Keeps a texture's picture in one of three forms: encoded file bytes waiting in file_, decoded
 * pixels in pixels_ with the bottom row first, or neither, which reads clear. Loading from bytes
 * checks just the header and lets the file wait until Pixels() first decodes it. Alpha masks and
 * pixelsStored work from the waiting file and leave it in place. The pixel setters note the
 * change, check that the texture is readable, and deal with file_ before they write pixels_,
 * because a waiting file takes precedence.
 */
#include "engine/texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "codec/jpeg.h"
#include "codec/png.h"
#include "engine/asset_headers.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/opacity_file.h"
#include "engine/render_texture.h"

namespace engine {
namespace {

// Rows from the bottom, as the engine keeps pixels, straight into the
// texture's own bytes; false, logged, when the bytes are not a whole PNG image
// (a header alone, a broken chunk).
bool DecodePng(std::string_view bytes, int& width, int& height, std::vector<Color32>& out) {
  static_assert(sizeof(Color32) == 4, "a pixel is four bytes, as libpng writes them");
  codec::PngReader png = codec::PngReader::FromBytes(bytes);
  if (png.ok() && !codec::PictureSizeAllowed(png.width(), png.height())) return false;  // the header check logged it
  if (png.ok()) {
    out.resize(static_cast<size_t>(png.width()) * png.height());
    png.ReadAll({reinterpret_cast<uint8_t*>(out.data()), out.size() * sizeof(Color32)},
                codec::PngReader::Order::BottomFirst);
  }
  // ReadAll reports a broken chunk through ok(), so it is asked again here; the half-filled buffer
  // is dropped, and width and height stay as the caller set them.
  if (!png.ok()) {
    Debug::LogError("Texture: the PNG picture cannot be decoded (" + png.error() + "); it reads clear");
    out.clear();
    return false;
  }
  width = static_cast<int>(png.width());
  height = static_cast<int>(png.height());
  return true;
}

// A JPEG picture's pixels, opaque, rows from the bottom; false when libjpeg
// refuses the bytes (a damaged or cut file keeps its header's size only).
bool DecodeJpegPixels(std::string_view bytes, int& width, int& height, std::vector<Color32>& out) {
  const std::optional<codec::RgbImage> rgb = codec::DecodeJpeg(bytes);
  if (!rgb || rgb->width <= 0 || rgb->height <= 0) return false;
  width = rgb->width;
  height = rgb->height;
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // The decoder's first row is the top: for a height of 3, y = 0 copies row 2. Each source pixel
    // is three bytes.
    const uint8_t* row = &rgb->pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 3];
    Color32* dst = &out[static_cast<size_t>(y) * static_cast<size_t>(width)];
    for (int x = 0; x < width; ++x) dst[x] = Color32(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
  }
  return true;
}

// The size the header gives; nothing else yet. A size past the bound is
// refused here, so that neither the decode nor a read of the texture's
// pixels ever sizes memory from it.
DecodedImage ReadHeader(std::string_view bytes) {
  DecodedImage image;
  image.header = ReadImageSize(bytes);
  if (image.header && !codec::PictureSizeAllowed(image.header->width, image.header->height)) {
    Debug::LogError("Texture: the picture's header names " + std::to_string(image.header->width) + " x " +
                    std::to_string(image.header->height) + " pixels, more than " +
                    std::to_string(codec::kMaxPictureSide) + " a side; it is read as a damaged file");
    // Without a header the later steps stop: DecodeImage returns at once and LoadImage falls back
    // to the placeholder size.
    image.header.reset();
  }
  if (image.header) {
    image.width = image.header->width;
    image.height = image.header->height;
  }
  return image;
}

constexpr Color32 kClear32{};

Color32 ToBytes(Color c) { return Color32::FromColor(c); }

// Compares bits, not values: a NaN matches itself and a run goes on, while 0 and -0 differ and
// merely cost another conversion.
bool SameBits(const Color& x, const Color& y) { return std::memcmp(&x, &y, sizeof(Color)) == 0; }

bool EnoughColours(const char* what, size_t given, size_t count) {
  if (given >= count) return true;
  Debug::LogError(std::string(what) + ": " + std::to_string(given) + " colours for a texture of " +
                  std::to_string(count) + " pixels");
  return false;
}

// Drawn pictures come in runs of one colour: each run is converted once.
void ConvertRuns(const Color* from, size_t count, Color32* to) {
  // from[0] is read before the loop, so an empty run must leave here.
  if (count == 0) return;
  Color last = from[0];
  Color32 bytes = ToBytes(last);
  for (size_t i = 0; i < count; ++i) {
    if (!SameBits(from[i], last)) {
      last = from[i];
      bytes = ToBytes(last);
    }
    to[i] = bytes;
  }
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
  // Levels halve down to 1, which is the bit width of the longer side: 256 x 64 gives 9, and so
  // does 300 x 10.
  return side <= 0 ? 1 : std::bit_width(static_cast<unsigned>(side));
}

// A failed decode and a picture that is clear everywhere both come back with a header and no
// pixels, so callers treat them alike. The header's size stands unless the decode succeeds.
DecodedImage DecodeImage(std::string_view bytes) {
  DecodedImage image = ReadHeader(bytes);
  if (!image.header) return image;
  int w = 0, h = 0;
  std::vector<Color32> pixels;
  const bool decoded = image.header->kind == ImageKind::Png ? DecodePng(bytes, w, h, pixels)
                                                            : DecodeJpegPixels(bytes, w, h, pixels);
  if (decoded) {
    image.width = w;
    image.height = h;
    // A picture that is clear everywhere needs no storage.
    if (std::any_of(pixels.begin(), pixels.end(), [](Color32 c) { return !(c == kClear32); }))
      image.pixels = std::move(pixels);
  }
  return image;
}

DecodedImage DecodeImageLater(std::string bytes, std::string source) {
  DecodedImage image = ReadHeader(bytes);
  if (image.header) {
    // The bytes are kept only behind a usable header; ReadHeader has to look at them before they
    // are moved away.
    image.file = std::move(bytes);
    image.source = std::move(source);
  }
  return image;
}

bool Texture2D::LoadImage(std::string_view bytes, bool markNonReadable) {
  return LoadImage(DecodeImageLater(std::string(bytes)), markNonReadable);
}

// A missing header still changes the texture: it takes the placeholder size and the new readable
// flag, and the result is false.
bool Texture2D::LoadImage(DecodedImage image, bool markNonReadable) {
  NoteChange();
  ClearPixels();
  readable_ = !markNonReadable;
  if (!image.header) {
    SetSize(kPlaceholderSize, kPlaceholderSize);
    return false;
  }
  format_ = image.header->kind == ImageKind::Png ? TextureFormat::ARGB32 : TextureFormat::RGB24;
  SetSize(image.width, image.height);
  if (!image.file.empty()) {
    file_ = std::move(image.file);
    source_ = std::move(image.source);
    // -1 means not tried yet; pixelsStored replaces it with 1 or 0 after one decode.
    file_decodes_ = -1;
  } else if (image.pixels.size() == PixelCount()) {
    pixels_ = std::move(image.pixels);
  }
  return true;
}

// Decodes a waiting file at the first need, even from const methods, and keeps the result in
// pixels_. The file is given up either way, so one that fails is not tried again and the texture
// reads clear.
std::vector<Color32>& Texture2D::Pixels() const {
  if (!file_.empty()) {
    NoteChange();
    DecodedImage image = DecodeImage(file_);
    // Freed only after the decode, which reads through a view of it; the swap returns the memory,
    // where clear() would keep the capacity.
    std::string().swap(file_);
    // Pixels of another size than the header said are not this texture's.
    if (image.pixels.size() == PixelCount()) pixels_ = std::move(image.pixels);
  }
  return pixels_;
}

bool Texture2D::pixelsStored() const {
  if (file_.empty()) return !pixels_.empty();
  // The pixels decoded for this answer are thrown away and only the answer is remembered, so a
  // texture that is merely asked keeps its encoded file.
  if (file_decodes_ < 0) file_decodes_ = DecodeImage(file_).pixels.size() == PixelCount() ? 1 : 0;
  return file_decodes_ == 1;
}

template <class T, class Read>
std::optional<T> Texture2D::Recorded(std::string_view suffix, uint8_t failed, const char* otherwise, Read read) const {
  // failed is this record kind's own bit, so a bad thumb record does not stop the mask record from
  // being used.
  if (source_.empty() || (records_failed_ & failed)) return std::nullopt;
  const std::string path = source_ + std::string(suffix);
  const std::optional<std::string> recorded = ReadWholeFile(path);
  if (!recorded) return std::nullopt;
  RecordFile<T> file = read(*recorded);
  switch (file.read) {
    case RecordRead::Read:
      return std::move(file.value);
    // Leaves the bit unset and logs nothing, so the record is tried again on the next call; a
    // missing file is treated likewise.
    case RecordRead::OtherQuestion:
      return std::nullopt;
    case RecordRead::OtherPicture:
      Debug::LogWarning("Texture: " + path + " is out of date (" + file.problem + "); " + otherwise);
      break;
    case RecordRead::Damaged:
      Debug::LogError("Texture: " + path + " cannot be read (" + file.problem + "); " + otherwise);
      break;
  }
  records_failed_ |= failed;  // logged once: the picture answers from now on
  return std::nullopt;
}

PictureThumb Texture2D::ReadThumb(int side) const {
  // A record is read together with the waiting file's bytes, so it is passed over once Pixels() or
  // a setter has done away with them.
  if (!file_.empty()) {
    std::optional<PictureThumb> recorded =
        Recorded<PictureThumb>(kThumbFileSuffix, kThumbRecordFailed, "the thumb is made from the picture",
                               [&](std::string_view file) { return ReadThumbFile(file, file_, side, width(), height()); });
    if (recorded) return std::move(*recorded);
  }
  return MakePictureThumb(*this, side);
}

AlphaMask Texture2D::ReadAlphaMask(uint8_t alpha) const {
  if (!file_.empty()) {
    std::optional<AlphaMask> recorded =
        Recorded<AlphaMask>(kOpacityFileSuffix, kMaskRecordFailed, "the mask is read from the picture",
                            [&](std::string_view file) { return ReadOpacityFile(file, file_, alpha, width(), height()); });
    if (recorded) return std::move(*recorded);
    const std::optional<ImageSize> header = ReadImageSize(file_);
    if (header && header->kind != ImageKind::Png) {
      // A JPEG picture has no alpha: its pixels are not made for the answer. One libjpeg
      // refuses reads clear, as its decode would.
      AlphaMask mask(width(), height());
      // JPEG pixels are decoded as alpha 255, which meets any uint8_t threshold, so whole rows can
      // be set.
      if (codec::DecodeJpeg(file_))
        for (int y = 0; y < height(); ++y) mask.SetRun(0, y, width());
      return mask;
    }
  }
  AlphaMask mask(width(), height());
  // Rows are handed over before a later broken one is noticed, so the mask may be part filled when
  // the result is false and must not be returned then.
  const bool shows = ReadRows([&](int y, std::span<const Color32> row) {
    for (int x = 0; x < width(); ++x)
      if (row[static_cast<size_t>(x)].a >= alpha) mask.Set(x, y);
  });
  // One that shows nothing reads clear, as the whole decode would.
  return shows ? mask : AlphaMask(width(), height());
}

// On success row gets each line once, top first when a PNG is streamed and bottom first otherwise,
// so the callback must go by y. False means the picture reads clear, even if some rows were
// already given out.
bool Texture2D::ReadRows(const std::function<void(int, std::span<const Color32>)>& row) const {
  const size_t w = static_cast<size_t>(width());
  auto rowsOf = [&](std::span<const Color32> pixels) {
    if (pixels.empty() || pixels.size() != PixelCount()) return false;
    for (int y = 0; y < height(); ++y) row(y, pixels.subspan(static_cast<size_t>(y) * w, w));
    return true;
  };
  if (file_.empty()) return rowsOf(pixels_);
  const std::optional<ImageSize> header = ReadImageSize(file_);
  if (header && header->kind == ImageKind::Png) {
    codec::PngReader png = codec::PngReader::FromBytes(file_);
    if (png.ok() && (png.width() != w || png.height() != static_cast<uint32_t>(height()))) {
      Debug::LogError("Texture: the PNG file is " + std::to_string(png.width()) + " x " +
                      std::to_string(png.height()) + ", not the texture's " + std::to_string(width()) + " x " +
                      std::to_string(height()) + "; it reads clear");
      return false;
    }
    // An interlaced PNG spreads its rows over several passes and cannot give finished rows one by
    // one, so it takes the whole decode at the end.
    if (png.ok() && !png.interlaced()) {
      // One row of memory serves the whole picture, so the span a callback gets is overwritten by
      // the next row.
      std::vector<Color32> pixels(w);
      const std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32));
      for (int y = height() - 1; y >= 0; --y) {  // the file's first row is the top
        if (!png.ReadRow(bytes)) break;
        row(y, pixels);
      }
      if (png.ok()) return true;
      Debug::LogError("Texture: the PNG picture cannot be decoded (" + png.error() + "); it reads clear");
      return false;
    }
  }
  // Decoded whole once, its pixels let go at once; the file keeps waiting.
  const DecodedImage image = DecodeImage(file_);
  return rowsOf(image.pixels);
}

void Texture2D::DestroyNow() {
  std::vector<Color32>().swap(pixels_);
  std::string().swap(file_);
  Texture::DestroyNow();
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  NoteChange();
  if (!CheckReadable("Apply")) return;
  // Pixels are written directly by the setters, so nothing is copied here. Readability can only be
  // taken away, and SurfacePixel still works afterwards.
  ++apply_count_;
  if (makeNoLongerReadable) readable_ = false;
}

std::string EncodePixelsToPNG(int width, int height, std::span<const Color32> pixels, bool opaque) {
  if (width <= 0 || height <= 0) {
    Debug::LogError("EncodeToPNG: " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels cannot be written as PNG");
    return {};
  }
  static_assert(sizeof(Color32) == 4, "a pixel is four bytes, as libpng takes them");
  const size_t w = static_cast<size_t>(width);
  // A row at a time, the file's first row the top: pixels not held (a texture that reads
  // clear holds none) are written as zeros without a picture of zeros made for them.
  std::string error;
  std::string file = codec::EncodePngRows(
      static_cast<uint32_t>(width), static_cast<uint32_t>(height),
      [&](uint32_t row, std::span<uint8_t> out) {
        const size_t first = (static_cast<size_t>(height) - 1 - row) * w;
        // How much of the row the caller's pixels cover. With w = 4, height = 3 and 10 pixels
        // given, row 0 starts at 8 and holds 2; the other 2 are zeros.
        const size_t held = first < pixels.size() ? std::min(w, pixels.size() - first) : 0;
        if (held > 0) std::memcpy(out.data(), pixels.data() + first, held * sizeof(Color32));
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(held * sizeof(Color32)), out.end(), uint8_t{0});
        // Applies to the zero-filled pixels too, which turns them from clear into opaque black.
        if (opaque)
          for (size_t x = 0; x < w; ++x) out[x * 4 + 3] = 255;
      },
      &error);
  if (file.empty()) Debug::LogError("EncodeToPNG: " + error);
  return file;
}

std::string Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  std::string bytes = EncodePixelsToPNG(width(), height(), Pixels());
  if (bytes.empty()) Debug::LogError("EncodeToPNG: texture '" + name() + "' cannot be written as PNG");
  return bytes;
}

Color Texture2D::SurfacePixel(int x, int y) const {
  const std::vector<Color32>& pixels = Pixels();
  // Outside the texture is clear, unlike GetPixel, which clamps; readability is not asked for
  // either.
  if (pixels.empty() || x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear();
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)].ToColor();
}

bool Texture2D::Resize(int width, int height) {
  NoteChange();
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
  NoteChange();
  if (!CheckReadable("SetPixels") || !EnoughColours("SetPixels", colors.size(), PixelCount())) return false;
  const size_t count = PixelCount();
  // A file left waiting would be decoded over the new pixels by the next Pixels() call.
  file_.clear();
  pixels_.resize(count);
  ConvertRuns(colors.data(), count, pixels_.data());
  return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  NoteChange();
  if (!CheckReadable("SetPixels32") || !EnoughColours("SetPixels32", pixels.size(), PixelCount())) return false;
  const size_t count = PixelCount();
  file_.clear();
  pixels_.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count));
  return true;
}

bool Texture2D::SetPixels32(std::vector<Color32>&& pixels) {
  NoteChange();
  // Only an exact count can be taken over as it is; the span overload refuses too few and cuts off
  // a surplus.
  if (pixels.size() != PixelCount()) return SetPixels32(std::span<const Color32>(pixels));
  if (!CheckReadable("SetPixels32")) return false;
  file_.clear();
  pixels_ = std::move(pixels);
  return true;
}

namespace {

// Whether a block of the size fits the texture at (x, y) and the given values fill it; logged when not.
bool BlockFits(const char* what, int x, int y, int blockWidth, int blockHeight, size_t given, int width, int height) {
  // The block may touch the far edge: 2 columns at x = 2 fit a width of 4, 3 do not.
  if (x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && x + blockWidth <= width &&
      y + blockHeight <= height && given >= static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight))
    return true;
  Debug::LogError(std::string(what) + ": a block of " + std::to_string(blockWidth) + " x " +
                  std::to_string(blockHeight) + " at " + std::to_string(x) + ", " + std::to_string(y) + " from " +
                  std::to_string(given) + " colours does not fit a texture of " + std::to_string(width) + " x " +
                  std::to_string(height));
  return false;
}

}  // namespace

bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
  NoteChange();
  if (!CheckReadable("SetPixels")) return false;
  if (!BlockFits("SetPixels", x, y, blockWidth, blockHeight, colors.size(), width(), height())) return false;
  // Pixels() comes first so that a waiting file is decoded and its pixels around the block
  // survive; storage is made only if there is still none, as the rows below are written in place.
  if (Pixels().empty()) pixels_.assign(PixelCount(), kClear32);
  for (int row = 0; row < blockHeight; ++row) {
    ConvertRuns(colors.data() + static_cast<size_t>(row) * static_cast<size_t>(blockWidth),
                static_cast<size_t>(blockWidth),
                pixels_.data() + static_cast<size_t>(y + row) * static_cast<size_t>(width()) + static_cast<size_t>(x));
  }
  return true;
}

bool Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
  NoteChange();
  if (!CheckReadable("SetPixels32")) return false;
  if (!BlockFits("SetPixels32", x, y, blockWidth, blockHeight, pixels.size(), width(), height())) return false;
  if (Pixels().empty()) pixels_.assign(PixelCount(), kClear32);
  for (int row = 0; row < blockHeight; ++row) {
    // Source rows are packed at the block's width. For a 3-wide block at (2, 1) in a texture 8
    // wide, row 1 copies from index 3 to (1 + 1) * 8 + 2 = 18.
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth;
    std::copy(from, from + blockWidth,
              pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width() + static_cast<std::ptrdiff_t>(x));
  }
  return true;
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable("GetPixels")) return {};
  // Filled clear beforehand, so a texture without stored pixels still returns one colour per
  // pixel.
  std::vector<Color> colors(PixelCount(), Color::clear());
  const std::vector<Color32>& pixels = Pixels();
  std::transform(pixels.begin(), pixels.end(), colors.begin(), [](Color32 c) { return c.ToColor(); });
  return colors;
}

bool Texture2D::SetPixel(int x, int y, Color color) {
  NoteChange();
  if (!CheckReadable("SetPixel")) return false;
  if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
  const Color32 bytes = ToBytes(color);
  if (Pixels().empty() && bytes == kClear32) return true;  // already reads clear
  if (pixels_.empty()) pixels_.resize(PixelCount(), kClear32);
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)] = bytes;
  return true;
}

bool Texture2D::ReadPixels(Rect source, int destX, int destY) {
  NoteChange();
  if (!CheckReadable("ReadPixels")) return false;
  pixel_reads_.push_back({source, destX, destY});
  const RenderTexture* from = RenderTexture::active();
  const bool drawn = from && from->surfaceStored();
  if (Pixels().empty() && !drawn) return true;  // clear onto clear
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  // SetPixel refuses places outside the texture, so a rectangle over the edge is cut off. Without
  // a drawn source, held pixels are overwritten with clear.
  for (int y = 0; y < static_cast<int>(source.height); ++y)
    for (int x = 0; x < static_cast<int>(source.width); ++x)
      SetPixel(destX + x, destY + y, drawn ? from->SurfacePixel(sx + x, sy + y) : Color::clear());
  return true;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable("GetPixel")) return Color::clear();
  const std::vector<Color32>& pixels = Pixels();
  // Also keeps a texture of size 0 from the clamps, whose upper bound would be -1.
  if (pixels.empty()) return Color::clear();
  // Clamped like a texture read with clamp wrapping.
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)].ToColor();
}

namespace {

// The smallest number of columns whose square grid holds n places.
size_t GridColumns(size_t n) {
  size_t columns = 1;
  while (columns * columns < n) ++columns;
  return columns;
}

}  // namespace

// Lays the textures out in a grid, shrinks the layout to the limit, copies the pixels and returns
// one rectangle per texture, in input order and as fractions of the atlas. Refusals come before
// the size, format or pixels change and give an empty list.
std::vector<Rect> Texture2D::PackTextures(std::span<Texture2D* const> textures, int padding, int maximumAtlasSize,
                                          bool makeNoLongerReadable) {
  NoteChange();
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
    // 64 bits, since the added widths and heights can pass the range of int.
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
    // height leaves out the gap after the last row, while row_y includes it for the next: rows 10
    // high with padding 2 start at 0 and 12 and end at 22.
    height = row_y + row_height;
    row_y = height + padding;
  }

  // Too large a layout shrinks as a whole; edges are scaled, so neighbours never overlap.
  const int64_t limit = maximumAtlasSize;
  double scale = 1;
  // The tighter side decides for both: 300 x 200 under a limit of 100 scales by 1/3, giving about
  // 100 x 66.
  if (width > limit || height > limit)
    scale = std::min(static_cast<double>(limit) / static_cast<double>(std::max<int64_t>(width, 1)),
                     static_cast<double>(limit) / static_cast<double>(std::max<int64_t>(height, 1)));
  auto scaled = [scale](int64_t v) { return static_cast<int>(std::floor(static_cast<double>(v) * scale)); };
  const int atlas_w = std::clamp(scaled(width), 1, maximumAtlasSize);
  const int atlas_h = std::clamp(scaled(height), 1, maximumAtlasSize);

  const bool any_held =
      std::any_of(textures.begin(), textures.end(), [](const Texture2D* t) { return t->pixelsStored(); });
  std::vector<Color32> atlas;
  if (any_held) atlas.assign(static_cast<size_t>(atlas_w) * static_cast<size_t>(atlas_h), kClear32);
  std::vector<Rect> uvs;
  uvs.reserve(n);
  bool any_mipmap = false;
  for (size_t i = 0; i < n; ++i) {
    const Texture2D& src = *textures[i];
    any_mipmap = any_mipmap || src.mipmap();
    const int x = scaled(places[i].x), y = scaled(places[i].y);
    // Size is the difference of the rounded edges. At scale 0.5, a place at 3 with width 3 covers
    // 1 to 3, and the next at 6 begins at 3.
    const int w = scaled(places[i].x + places[i].w) - x, h = scaled(places[i].y + places[i].h) - y;
    const float aw = static_cast<float>(atlas_w), ah = static_cast<float>(atlas_h);
    uvs.emplace_back(static_cast<float>(x) / aw, static_cast<float>(y) / ah, static_cast<float>(w) / aw,
                     static_cast<float>(h) / ah);
    // Its rectangle is already in the list, so indexes still match the input; the atlas is clear
    // there.
    if (!src.pixelsStored()) continue;
    // Nearest source pixel for each atlas pixel of the place.
    for (int dy = 0; dy < h; ++dy) {
      // Halving 4 source rows to h = 2 picks rows 0 and 2. The loop does not run for h = 0, so
      // there is no division by 0.
      const int sy = static_cast<int>(static_cast<int64_t>(dy) * src.height() / h);
      for (int dx = 0; dx < w; ++dx) {
        const int sx = static_cast<int>(static_cast<int64_t>(dx) * src.width() / w);
        atlas[static_cast<size_t>(y + dy) * static_cast<size_t>(atlas_w) + static_cast<size_t>(x + dx)] =
            src.Pixels()[static_cast<size_t>(sy) * static_cast<size_t>(src.width()) + static_cast<size_t>(sx)];
      }
    }
  }

  // This texture changes only after all sources were read, so it can itself be among them.
  SetSize(atlas_w, atlas_h);
  format_ = TextureFormat::ARGB32;
  mipmap_ = any_mipmap;
  file_.clear();
  pixels_ = std::move(atlas);
  if (makeNoLongerReadable) readable_ = false;
  return uvs;
}

}  // namespace engine
