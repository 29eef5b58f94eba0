#include "codec/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace codec {
namespace {

// libjpeg ends a refused file through error_exit: this jumps back instead of
// ending the process. Nothing with a destructor lives between setjmp and the
// calls that may jump.
struct ErrorExit {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }
// Warnings (a cut or corrupt stream) are counted, not printed: the decode refuses them.
// The library's own printer is what counts them, so this one counts them too.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0) ++info->err->num_warnings;
}

}  // namespace

std::optional<std::string> EncodeJpeg(const RgbImage& image, int quality) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
    return std::nullopt;
  jpeg_compress_struct info{};
  ErrorExit error{};
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[static_cast<size_t>(info.next_scanline) * image.width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {

// 0: the whole picture, refused past the allowed size; else the scale's
// numerator over 8, the smallest that keeps `scale` of each side.
std::optional<RgbImage> Decode(std::string_view bytes, double scale) {
  if (bytes.size() < 4) return std::nullopt;
  jpeg_decompress_struct info{};
  ErrorExit error{};
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = OnError;
  error.mgr.emit_message = OnMessage;
  RgbImage image;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  if (scale > 0) {
    // libjpeg has no backing store here: a reader past this bound fails
    // (a progressive file's coefficients) rather than growing.
    info.mem->max_memory_to_use = kMaxReaderBytes;
    unsigned eighths = 8;
    while (eighths > 1 && (eighths - 1) >= scale * 8) --eighths;
    info.scale_denom = 8;
    for (;; --eighths) {
      info.scale_num = eighths;
      jpeg_calc_output_dimensions(&info);
      if (PictureSizeAllowed(info.output_width, info.output_height)) break;
      if (eighths == 1) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
      }
    }
  } else if (!PictureSizeAllowed(info.image_width, info.image_height)) {
    // Before the library sizes its own buffers from the header, too.
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &image.pixels[static_cast<size_t>(info.output_scanline) * image.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  // libjpeg fills a cut or damaged stream with grey and only warns: refuse it.
  const bool damaged = error.mgr.num_warnings != 0;
  jpeg_destroy_decompress(&info);
  if (damaged) return std::nullopt;
  return image;
}

}  // namespace

std::optional<RgbImage> DecodeJpeg(std::string_view bytes) { return Decode(bytes, 0); }

std::optional<RgbImage> DecodeJpegScaled(std::string_view bytes, double scale) {
  return Decode(bytes, std::clamp(scale, 1.0 / 8, 1.0));
}

}  // namespace codec
