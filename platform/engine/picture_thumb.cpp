#include "engine/picture_thumb.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "codec/deflate.h"
#include "engine/color32.h"
#include "engine/opacity_file.h"
#include "engine/texture.h"

namespace engine {

size_t PictureThumb::bytes() const {
  size_t n = bands.capacity() * sizeof(std::string);
  for (const std::string& b : bands) n += b.capacity() > 15 ? b.capacity() + 1 : 0;
  return n;
}

int ThumbCell(int width, int height, int side) {
  if (width <= 0 || height <= 0 || side <= 0) return 1;
  const double area = static_cast<double>(width) * height, cells = static_cast<double>(side) * side;
  return std::max(1, static_cast<int>(std::ceil(std::sqrt(area / cells))));
}

namespace {

// Bands of about 8 KB of cells.
int BandRows(int cols) { return std::max(1, 2048 / std::max(1, cols)); }

}  // namespace

// One row of cells at a time is summed, the picture's rows coming in turn, so that what a
// thumb takes to make is a row of the picture and a row of cells.
PictureThumb MakePictureThumb(const Texture2D& t, int side) {
  PictureThumb thumb;
  thumb.width = t.width();
  thumb.height = t.height();
  if (thumb.width <= 0 || thumb.height <= 0) return thumb;
  thumb.cell = ThumbCell(thumb.width, thumb.height, side);
  thumb.cols = (thumb.width + thumb.cell - 1) / thumb.cell;
  thumb.rows = (thumb.height + thumb.cell - 1) / thumb.cell;
  const size_t cols = static_cast<size_t>(thumb.cols), cell = static_cast<size_t>(thumb.cell);
  struct Sum {
    uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
  };
  std::vector<Sum> sums(cols);
  std::vector<Color32> cells(cols * static_cast<size_t>(thumb.rows));
  int summing = -1;  // the row of cells summed now
  bool shown = false;
  auto flush = [&] {
    if (summing < 0) return;
    auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
    for (size_t cx = 0; cx < cols; ++cx) {
      Sum& s = sums[cx];
      if (s.a > 0) {
        const double a = static_cast<double>(s.a);
        cells[static_cast<size_t>(summing) * cols + cx] =
            Color32(byte(static_cast<double>(s.r) / a), byte(static_cast<double>(s.g) / a),
                    byte(static_cast<double>(s.b) / a), byte(a / static_cast<double>(s.n)));
        shown = true;
      }
      s = Sum{};
    }
  };
  const bool read = t.ReadRows([&](int y, std::span<const Color32> pixels) {
    if (const int cy = y / thumb.cell; cy != summing) {
      flush();
      summing = cy;
    }
    for (size_t cx = 0, x = 0; cx < cols; ++cx) {
      Sum& s = sums[cx];
      const size_t end = std::min(pixels.size(), x + cell);
      s.n += end - x;
      for (; x < end; ++x) {
        const Color32& p = pixels[x];
        s.r += static_cast<uint64_t>(p.r) * p.a;
        s.g += static_cast<uint64_t>(p.g) * p.a;
        s.b += static_cast<uint64_t>(p.b) * p.a;
        s.a += p.a;
      }
    }
  });
  flush();
  // A picture clear all over shows no pixels, as one that cannot be read.
  if (!read || !shown) return thumb;
  thumb.bandRows = BandRows(thumb.cols);
  const size_t band = static_cast<size_t>(thumb.bandRows) * cols;
  thumb.bands.reserve((cells.size() + band - 1) / band);
  for (size_t from = 0; from < cells.size(); from += band) {
    const size_t n = std::min(band, cells.size() - from);
    thumb.bands.push_back(codec::Deflate(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(cells.data() + from), n * sizeof(Color32))));
  }
  return thumb;
}

namespace {

constexpr std::string_view kThumbMagic = "THMB";
constexpr uint8_t kThumbVersion = 1;
constexpr size_t kThumbHeaderBytes = 48;

ThumbFile RefusedThumb(ThumbRead read, std::string problem) {
  ThumbFile file;
  file.read = read;
  file.problem = std::move(problem);
  return file;
}

}  // namespace

std::string WriteThumbFile(const PictureThumb& thumb, int side, std::string_view picture) {
  std::string bands;
  for (const std::string& b : thumb.bands) {
    PutLittle(bands, b.size(), 4);
    bands += b;
  }
  std::string out(kThumbMagic);
  out.push_back(static_cast<char>(kThumbVersion));
  PutLittle(out, 0, 3);
  PutLittle(out, static_cast<uint32_t>(std::max(side, 0)), 4);
  PutLittle(out, static_cast<uint32_t>(std::max(thumb.width, 0)), 4);
  PutLittle(out, static_cast<uint32_t>(std::max(thumb.height, 0)), 4);
  PutLittle(out, static_cast<uint32_t>(thumb.cell), 4);
  PutLittle(out, static_cast<uint32_t>(thumb.bandRows), 4);
  PutLittle(out, thumb.bands.size(), 4);
  PutLittle(out, picture.size(), 8);
  PutLittle(out, Crc32Of(picture), 4);
  PutLittle(out, Crc32Of(bands), 4);
  return out + bands;
}

ThumbFile ReadThumbFile(std::string_view file, std::string_view picture, int side, int width, int height) {
  if (file.size() < kThumbHeaderBytes || file.substr(0, kThumbMagic.size()) != kThumbMagic)
    return RefusedThumb(ThumbRead::Damaged, "not a thumb file");
  if (static_cast<uint8_t>(file[4]) != kThumbVersion)
    return RefusedThumb(ThumbRead::Damaged, "version " + std::to_string(static_cast<uint8_t>(file[4])));
  if (GetLittle(file, 8, 4) != static_cast<uint64_t>(std::max(side, 0)))
    return RefusedThumb(ThumbRead::OtherSide, "recorded at side " + std::to_string(GetLittle(file, 8, 4)));
  const auto w = GetLittle(file, 12, 4), h = GetLittle(file, 16, 4);
  if (w != static_cast<uint64_t>(std::max(width, 0)) || h != static_cast<uint64_t>(std::max(height, 0)))
    return RefusedThumb(ThumbRead::OtherPicture, "recorded of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
  if (GetLittle(file, 32, 8) != picture.size() || GetLittle(file, 40, 4) != Crc32Of(picture))
    return RefusedThumb(ThumbRead::OtherPicture, "recorded of other picture bytes");
  const std::string_view bands = file.substr(kThumbHeaderBytes);
  if (GetLittle(file, 44, 4) != Crc32Of(bands)) return RefusedThumb(ThumbRead::Damaged, "its bands are damaged");
  ThumbFile read;
  PictureThumb& thumb = read.thumb;
  thumb.width = std::max(width, 0);
  thumb.height = std::max(height, 0);
  thumb.cell = ThumbCell(thumb.width, thumb.height, side);
  if (thumb.width > 0) {
    thumb.cols = (thumb.width + thumb.cell - 1) / thumb.cell;
    thumb.rows = (thumb.height + thumb.cell - 1) / thumb.cell;
  }
  const uint64_t count = GetLittle(file, 28, 4);
  if (GetLittle(file, 20, 4) != static_cast<uint64_t>(thumb.cell))
    return RefusedThumb(ThumbRead::Damaged, "its cells are not the side's");
  if (count > 0) {
    thumb.bandRows = static_cast<int>(GetLittle(file, 24, 4));
    const uint64_t rows = static_cast<uint64_t>(thumb.rows), per = static_cast<uint64_t>(std::max(thumb.bandRows, 1));
    if (thumb.bandRows != BandRows(thumb.cols) || count != (rows + per - 1) / per)
      return RefusedThumb(ThumbRead::Damaged, "its bands do not cover its rows");
  }
  thumb.bands.reserve(count);
  size_t at = 0;
  for (uint64_t b = 0; b < count; ++b) {
    if (bands.size() - at < 4) return RefusedThumb(ThumbRead::Damaged, "cut short");
    const uint64_t n = GetLittle(bands, at, 4);
    at += 4;
    if (bands.size() - at < n) return RefusedThumb(ThumbRead::Damaged, "cut short");
    thumb.bands.emplace_back(bands.substr(at, n));
    at += n;
  }
  if (at != bands.size()) return RefusedThumb(ThumbRead::Damaged, "bytes past its last band");
  read.read = ThumbRead::Read;
  return read;
}

}  // namespace engine
