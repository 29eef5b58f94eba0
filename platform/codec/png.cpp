#include "codec/png.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include <png.h>

namespace codec {
namespace {

// The bytes libpng reads, from memory.
struct Source {
  std::string_view bytes;
  size_t at = 0;
};

void ReadFrom(png_structp png, png_bytep out, png_size_t size) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (source->bytes.size() - source->at < size) png_error(png, "the picture is cut short");
  std::memcpy(out, source->bytes.data() + source->at, size);
  source->at += size;
}

// Errors end the read through the jump libpng keeps; warnings are not printed.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Sums of the source rows that fall in one output row, a pixel's block at a time.
struct Reducer {
  unsigned factor = 1;
  unsigned width = 0;  // of the source
  RgbImage out;
  std::vector<std::uint32_t> sums;  // out.width * 3
  unsigned rowsIn = 0;              // of the output row being summed

  // One source row, RGBA: each pixel laid on black.
  void Add(const png_byte* rgba) {
    for (unsigned x = 0; x < width; ++x) {
      const png_byte* p = rgba + static_cast<size_t>(x) * 4;
      std::uint32_t* s = &sums[static_cast<size_t>(x / factor) * 3];
      for (int c = 0; c < 3; ++c) s[c] += static_cast<std::uint32_t>(p[c]) * p[3] / 255;
    }
    if (++rowsIn == factor) Flush();
  }
  // The row being summed, as the mean of its blocks (the last ones may be narrower or shorter).
  void Flush() {
    if (rowsIn == 0) return;
    for (size_t x = 0; x < static_cast<size_t>(out.width); ++x) {
      const unsigned columns = std::min(factor, width - static_cast<unsigned>(x) * factor);
      const std::uint32_t count = columns * rowsIn;
      for (int c = 0; c < 3; ++c) {
        out.pixels.push_back(static_cast<std::uint8_t>((sums[x * 3 + c] + count / 2) / count));
        sums[x * 3 + c] = 0;
      }
    }
    rowsIn = 0;
  }
};

}  // namespace

std::optional<RgbImage> DecodePngScaled(std::string_view bytes, double scale) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  Source source{bytes};
  // Made before the jump point, so that a jump back leaves nothing to unwind.
  Reducer reducer;
  std::vector<png_byte> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &source, ReadFrom);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // Every kind of PNG as 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "not RGBA rows");
  unsigned factor = std::max(1u, static_cast<unsigned>(1 / std::clamp(scale, 1e-6, 1.0)));
  // A block of more pixels than a sum holds at full value is not asked for.
  while ((width + factor - 1) / factor > static_cast<png_uint_32>(kMaxPictureSide) ||
         (height + factor - 1) / factor > static_cast<png_uint_32>(kMaxPictureSide))
    ++factor;
  if (factor > 4096) png_error(png, "too large to reduce");
  reducer.factor = factor;
  reducer.width = width;
  reducer.out.width = static_cast<int>((width + factor - 1) / factor);
  reducer.out.height = static_cast<int>((height + factor - 1) / factor);
  reducer.sums.assign(static_cast<size_t>(reducer.out.width) * 3, 0);
  reducer.out.pixels.reserve(static_cast<size_t>(reducer.out.width) * reducer.out.height * 3);
  if (passes > 1) {
    // The passes fill the whole picture in turn: it is held whole, as any decoder holds it.
    if (!PictureSizeAllowed(width, height)) png_error(png, "an interlaced picture too large to hold");
    rows.resize(static_cast<size_t>(width) * height * 4);
    std::vector<png_bytep> pointers(height);
    for (png_uint_32 y = 0; y < height; ++y) pointers[y] = &rows[static_cast<size_t>(y) * width * 4];
    png_read_image(png, pointers.data());
    for (png_uint_32 y = 0; y < height; ++y) reducer.Add(pointers[y]);
  } else {
    rows.resize(static_cast<size_t>(width) * 4);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, rows.data(), nullptr);
      reducer.Add(rows.data());
    }
  }
  png_read_end(png, nullptr);
  reducer.Flush();
  png_destroy_read_struct(&png, &info, nullptr);
  return std::move(reducer.out);
}

}  // namespace codec
