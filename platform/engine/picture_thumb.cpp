#include "engine/picture_thumb.h"

#include <algorithm>
#include <cmath>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Adds each pixel's r x a, g x a, b x a and a to its column's four sums. Four pixels at a time
// where the processor has the lanes: a byte times a byte fits 16 bits.
void SumWeighed(const Color32* p, size_t n, uint32_t* sums) {
  size_t x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaLanes = _mm_set_epi16(1, 0, 0, 0, 1, 0, 0, 0);
  // Two pixels' channels as 16 bits each, times their alpha (the alpha itself times 1).
  auto weigh = [&](__m128i two) {
    const __m128i alphas = _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, 0xff), 0xff);
    return _mm_mullo_epi16(two, _mm_or_si128(_mm_and_si128(alphas, colourLanes), alphaLanes));
  };
  auto add = [](uint32_t* at, __m128i four) {
    __m128i* to = reinterpret_cast<__m128i*>(at);
    _mm_storeu_si128(to, _mm_add_epi32(_mm_loadu_si128(to), four));
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    const __m128i low = weigh(_mm_unpacklo_epi8(four, zero)), high = weigh(_mm_unpackhi_epi8(four, zero));
    add(sums + x * 4, _mm_unpacklo_epi16(low, zero));
    add(sums + x * 4 + 4, _mm_unpackhi_epi16(low, zero));
    add(sums + x * 4 + 8, _mm_unpacklo_epi16(high, zero));
    add(sums + x * 4 + 12, _mm_unpackhi_epi16(high, zero));
  }
#endif
  for (; x < n; ++x) {
    const uint32_t a = p[x].a;
    sums[x * 4] += p[x].r * a;
    sums[x * 4 + 1] += p[x].g * a;
    sums[x * 4 + 2] += p[x].b * a;
    sums[x * 4 + 3] += a;
  }
}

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
  // The cells' row summed now, a column at a time: each picture column's sums of r x a, g x a,
  // b x a and a over the rows read of it (at most a cell's height of 255 x 255: 32 bits hold
  // them), so that a row is summed in one run whatever its cells' width.
  const size_t width = static_cast<size_t>(thumb.width);
  std::vector<uint32_t> columns(cell > 1 ? width * 4 : 0);
  std::vector<Color32> cells(cols * static_cast<size_t>(thumb.rows));
  int summing = -1;  // the row of cells summed now
  size_t rowsIn = 0;  // of it, read
  bool shown = false;
  auto flush = [&] {
    if (summing < 0 || rowsIn == 0) return;
    auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
    for (size_t cx = 0; cx < cols; ++cx) {
      // A cell's sums are at most its area of 255 x 255: 32 bits hold them (a picture of 4096 a
      // side has cells of 16).
      uint32_t sum[4] = {0, 0, 0, 0};
      const size_t from = cx * cell, to = std::min(width, from + cell);
      for (size_t x = from; x < to; ++x)
        for (size_t c = 0; c < 4; ++c) sum[c] += columns[x * 4 + c];
      const uint64_t r = sum[0], g = sum[1], b = sum[2], a = sum[3];
      if (a > 0) {
        const double alpha = static_cast<double>(a);
        cells[static_cast<size_t>(summing) * cols + cx] =
            Color32(byte(static_cast<double>(r) / alpha), byte(static_cast<double>(g) / alpha),
                    byte(static_cast<double>(b) / alpha), byte(alpha / static_cast<double>((to - from) * rowsIn)));
        shown = true;
      }
    }
    std::fill(columns.begin(), columns.end(), 0u);
    rowsIn = 0;
  };
  const bool read = t.ReadRows([&](int y, std::span<const Color32> pixels) {
    const Color32* p = pixels.data();
    const size_t n = std::min(pixels.size(), width);
    if (cell == 1) {
      // A pixel a cell: its mean is itself where it shows (its colour weighed by its own alpha).
      Color32* out = &cells[static_cast<size_t>(y) * cols];
      for (size_t x = 0; x < n; ++x)
        if (p[x].a != 0) {
          out[x] = p[x];
          shown = true;
        }
      return;
    }
    if (const int cy = y / thumb.cell; cy != summing) {
      flush();
      summing = cy;
    }
    ++rowsIn;
    SumWeighed(p, n, columns.data());
  });
  flush();
  // A picture clear all over shows no pixels, as one that cannot be read.
  if (!read || !shown) return thumb;
  thumb.bandRows = BandRows(thumb.cols);
  const size_t band = static_cast<size_t>(thumb.bandRows) * cols;
  thumb.bands.reserve((cells.size() + band - 1) / band);
  codec::Packer packer;
  for (size_t from = 0; from < cells.size(); from += band) {
    const size_t n = std::min(band, cells.size() - from);
    thumb.bands.push_back(packer.Pack(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(cells.data() + from), n * sizeof(Color32))));
  }
  return thumb;
}

namespace {

constexpr std::string_view kThumbMagic = "THMB";
constexpr uint8_t kThumbVersion = 1;
constexpr size_t kThumbHeaderBytes = 48;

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
    return ThumbFile::Refused(RecordRead::Damaged, "not a thumb file");
  if (static_cast<uint8_t>(file[4]) != kThumbVersion)
    return ThumbFile::Refused(RecordRead::Damaged, "version " + std::to_string(static_cast<uint8_t>(file[4])));
  if (GetLittle(file, 8, 4) != static_cast<uint64_t>(std::max(side, 0)))
    return ThumbFile::Refused(RecordRead::OtherQuestion, "recorded at side " + std::to_string(GetLittle(file, 8, 4)));
  const auto w = GetLittle(file, 12, 4), h = GetLittle(file, 16, 4);
  if (w != static_cast<uint64_t>(std::max(width, 0)) || h != static_cast<uint64_t>(std::max(height, 0)))
    return ThumbFile::Refused(RecordRead::OtherPicture, "recorded of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
  if (GetLittle(file, 32, 8) != picture.size() || GetLittle(file, 40, 4) != Crc32Of(picture))
    return ThumbFile::Refused(RecordRead::OtherPicture, "recorded of other picture bytes");
  const std::string_view bands = file.substr(kThumbHeaderBytes);
  if (GetLittle(file, 44, 4) != Crc32Of(bands)) return ThumbFile::Refused(RecordRead::Damaged, "its bands are damaged");
  ThumbFile read;
  PictureThumb& thumb = read.value;
  thumb.width = std::max(width, 0);
  thumb.height = std::max(height, 0);
  thumb.cell = ThumbCell(thumb.width, thumb.height, side);
  if (thumb.width > 0) {
    thumb.cols = (thumb.width + thumb.cell - 1) / thumb.cell;
    thumb.rows = (thumb.height + thumb.cell - 1) / thumb.cell;
  }
  const uint64_t count = GetLittle(file, 28, 4);
  if (GetLittle(file, 20, 4) != static_cast<uint64_t>(thumb.cell))
    return ThumbFile::Refused(RecordRead::Damaged, "its cells are not the side's");
  if (count > 0) {
    thumb.bandRows = static_cast<int>(GetLittle(file, 24, 4));
    const uint64_t rows = static_cast<uint64_t>(thumb.rows), per = static_cast<uint64_t>(std::max(thumb.bandRows, 1));
    if (thumb.bandRows != BandRows(thumb.cols) || count != (rows + per - 1) / per)
      return ThumbFile::Refused(RecordRead::Damaged, "its bands do not cover its rows");
  }
  thumb.bands.reserve(count);
  size_t at = 0;
  for (uint64_t b = 0; b < count; ++b) {
    if (bands.size() - at < 4) return ThumbFile::Refused(RecordRead::Damaged, "cut short");
    const uint64_t n = GetLittle(bands, at, 4);
    at += 4;
    if (bands.size() - at < n) return ThumbFile::Refused(RecordRead::Damaged, "cut short");
    thumb.bands.emplace_back(bands.substr(at, n));
    at += n;
  }
  if (at != bands.size()) return ThumbFile::Refused(RecordRead::Damaged, "bytes past its last band");
  read.read = RecordRead::Read;
  return read;
}

}  // namespace engine
