/*
 * Makes the reduced and cut pictures for the shares, on RGB pixels of three bytes each, rows from
 * the top without padding. SmallCopy decodes a JPEG or PNG at a reduced scale, passes it through
 * Stretch and encodes the result; Crop works on its own. Failures come back as an empty optional,
 * while Stretch and Crop leave pixels without a source black.
 */
#include "native/share/images.h"

#include <algorithm>

#include "codec/png.h"
#include "engine/asset_headers.h"

namespace native {

RgbImage Stretch(const RgbImage& image, int width, int height) {
  RgbImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height * 3, 0);
  if (image.width <= 0 || image.height <= 0) return out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The source pixel by integer division: from 4 columns to 2, x = 1 reads column 1 * 4 / 2 =
      // 2.
      const int sx = std::min(image.width - 1, x * image.width / width);
      const int sy = std::min(image.height - 1, y * image.height / height);
      for (int c = 0; c < 3; ++c)
        out.pixels[(static_cast<size_t>(y) * width + x) * 3 + c] = image.pixels[(static_cast<size_t>(sy) * image.width + sx) * 3 + c];
    }
  return out;
}

std::optional<std::string> SmallCopy(std::string_view picture) {
  // Read already reduced to about the copy's size: the screen's picture whole would be held
  // twice over (its decoded pixels and their colours) for a 200 x 300 copy.
  constexpr int kWidth = 200, kHeight = 300;
  const std::optional<engine::ImageSize> size = engine::ReadImageSize(picture);
  if (!size || size->width <= 0 || size->height <= 0) return std::nullopt;
  // The larger ratio keeps both sides at least about the copy's size, and 1.0 stops enlarging:
  // 1200 x 600 gives max(0.167, 0.5) = 0.5, so about 600 x 300 is decoded.
  const double scale = std::min(1.0, std::max(static_cast<double>(kWidth) / size->width,
                                              static_cast<double>(kHeight) / size->height));
  const std::optional<RgbImage> image = size->kind == engine::ImageKind::Png
                                            ? codec::DecodePngScaled(picture, scale)
                                            : codec::DecodeJpegScaled(picture, scale);
  if (!image) return std::nullopt;
  const std::optional<std::string> rough = EncodeJpeg(Stretch(*image, kWidth, kHeight), 1);
  const std::optional<RgbImage> back = rough ? DecodeJpeg(*rough) : std::nullopt;
  return back ? EncodeJpeg(*back, 100) : std::nullopt;
}

RgbImage Crop(const RgbImage& image, int left, int top, int side) {
  RgbImage out;
  out.width = out.height = std::max(0, side);
  out.pixels.assign(static_cast<size_t>(out.width) * out.height * 3, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const int sx = left + x, sy = top + y;
      // The cut keeps its full side: with left = -2 its first two columns stay black.
      if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
      for (int c = 0; c < 3; ++c)
        out.pixels[(static_cast<size_t>(y) * out.width + x) * 3 + c] = image.pixels[(static_cast<size_t>(sy) * image.width + sx) * 3 + c];
    }
  return out;
}

}  // namespace native
