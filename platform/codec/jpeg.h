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

// Quality 1 to 100 (clamped); none for an image whose pixels do not match its size.
std::optional<std::string> EncodeJpeg(const RgbImage& image, int quality);
// None for bytes libjpeg refuses (a damaged or cut file): never a part-filled image.
std::optional<RgbImage> DecodeJpeg(std::string_view bytes);

}  // namespace codec
