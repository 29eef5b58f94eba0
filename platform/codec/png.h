#pragma once
// PNG pictures as RGB pixels, through libpng, for a picture drawn smaller than
// it is (a phone's photo fitted to the screen).
#include <optional>
#include <string_view>

#include "codec/jpeg.h"

namespace codec {

// The picture reduced by a whole factor, each pixel the mean of its block, the
// smallest reduction whose sides are at least `scale` of the picture's
// (0 < scale <= 1) and within kMaxPictureSide; read a row at a time, so that
// a picture of any size is read without its full pixels (an interlaced one,
// whose rows come in passes, only within the allowed size). Transparency is
// laid on black. None for bytes libpng refuses (a damaged or cut file).
std::optional<RgbImage> DecodePngScaled(std::string_view bytes, double scale);

}  // namespace codec
