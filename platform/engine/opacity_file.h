#pragma once
// A picture's opacity recorded beside it ("<picture>.opacity", written by the build's
// opacity-masks tool): the alpha mask ReadAlphaMask(alpha) gives of the picture's file,
// so a look at an atlas reads a few kilobytes instead of inflating the whole picture.
//
// The file, little-endian: "OPAQ", a version byte (1), the alpha, two zero bytes, the
// width and height (4 bytes each), the picture file's size (8) and its zlib crc32 (4),
// then the crc32 of the rows (4). The rows follow from the bottom, as the mask keeps
// them: each a series of run lengths (unsigned LEB128), clear first, alternating with
// solid, adding up to the width (a row that starts solid starts with a clear run of 0).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/alpha_mask.h"
#include "engine/picture_record.h"

namespace engine {

// What a mask file beside a picture is called.
inline constexpr std::string_view kOpacityFileSuffix = ".opacity";

// zlib's crc32 of the bytes: what a record beside a picture names its bytes by.
uint32_t Crc32Of(std::string_view bytes);
// The records' numbers, little-endian, `bytes` of them; GetLittle reads within `in`.
void PutLittle(std::string& out, uint64_t value, int bytes);
uint64_t GetLittle(std::string_view in, size_t at, int bytes);

std::string WriteOpacityFile(const AlphaMask& mask, uint8_t alpha, std::string_view picture);

// Another alpha is RecordRead::OtherQuestion; rows that do not add up are Damaged.
using OpacityFile = RecordFile<AlphaMask>;
// The mask `file` records of `picture` (its bytes) at `alpha`, `width` x `height` pixels.
OpacityFile ReadOpacityFile(std::string_view file, std::string_view picture, uint8_t alpha, int width, int height);

}  // namespace engine
