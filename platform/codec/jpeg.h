#pragma once
// JPEG pictures as RGB pixels, through libjpeg: the engine's textures, the
// shares and the head image, and the pictures' renderer read them alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace codec {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3, the top row first
};

// The longest side of any picture read: twice the largest the client draws
// (2048, its atlases and textures), room for a phone's photo (4032 x 3024).
// A header naming more is refused before a pixel is stored, as a damaged
// file is: a few bytes must not decide gigabytes.
inline constexpr int kMaxPictureSide = 4096;
constexpr bool PictureSizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Quality 1 to 100 (clamped); none for an image whose pixels do not match its size.
std::optional<std::string> EncodeJpeg(const RgbImage& image, int quality);
// None for bytes libjpeg refuses (a damaged or cut file) and for a picture
// whose size is not allowed: never a part-filled image.
std::optional<RgbImage> DecodeJpeg(std::string_view bytes);

// What a picture read smaller may take while it is read: a phone's photo of
// 48 megapixels stored progressively keeps about 144 MB of coefficients.
inline constexpr long kMaxReaderBytes = 192L << 20;

// A picture that is drawn smaller than it is (a phone's photo fitted to the
// screen) read at one of libjpeg's scales, 1/8 to 8/8: the smallest whose
// sides are at least `scale` of the picture's (0 < scale <= 1), so that a
// photo of any size the format allows is read without its full pixels. The
// result stays within kMaxPictureSide a side (a larger scale is lowered to
// fit) and the reader within kMaxReaderBytes. None as DecodeJpeg, and for a
// picture that even an eighth of does not fit.
std::optional<RgbImage> DecodeJpegScaled(std::string_view bytes, double scale);

}  // namespace codec
