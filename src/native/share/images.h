#pragma once
// JPEG files and Base64 text for the shares and the head image: RGB pixels
// encoded and decoded by the shared codec, stretched and cut; Base64 as the
// messenger's wrapper carries images.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/base64.h"
#include "codec/jpeg.h"

namespace native {

using codec::DecodeJpeg;
using codec::EncodeJpeg;
using RgbImage = codec::RgbImage;

// Stretched to the size, no aspect kept (nearest pixel).
RgbImage Stretch(const RgbImage& image, int width, int height);
// The small copy of a share picture (JPEG or PNG): 200 x 300, through a lowest-quality JPEG,
// as JPEG at full quality.
std::optional<std::string> SmallCopy(std::string_view picture);
// The square cut of an image (left, top, side in pixels), clipped to the image.
RgbImage Crop(const RgbImage& image, int left, int top, int side);

using codec::Base64Decode;
using codec::Base64Encode;

}  // namespace native
