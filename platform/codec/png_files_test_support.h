#pragma once
// PNG files of any kind built in memory for tests, through libpng's writer.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace codec {

// A PNG file of any kind as libpng writes it: `samples` are the file's own
// rows (packed as its bit depth packs them, 16-bit samples high byte first).
struct PngFile {
  int width = 0, height = 0;
  int colourType = PNG_COLOR_TYPE_RGBA;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<uint8_t> samples = {};
  std::vector<png_color> palette = {};
  std::vector<uint8_t> paletteAlpha = {};       // a tRNS chunk for a palette
  std::optional<png_color_16> clearColour = {};  // a tRNS chunk for grey or RGB
  double gamma = 0;                         // a gAMA chunk when set
};

inline std::string WritePng(const PngFile& f) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height), f.bitDepth,
               f.colourType, f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!f.palette.empty()) png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
  if (!f.paletteAlpha.empty())
    png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()), nullptr);
  if (f.clearColour) png_set_tRNS(png, info, nullptr, 0, &*f.clearColour);
  if (f.gamma > 0) png_set_gAMA(png, info, f.gamma);
  const size_t rowBytes = f.samples.size() / static_cast<size_t>(std::max(f.height, 1));
  std::vector<png_bytep> rows(static_cast<size_t>(f.height));
  for (int y = 0; y < f.height; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(&f.samples[y * rowBytes]);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace codec
