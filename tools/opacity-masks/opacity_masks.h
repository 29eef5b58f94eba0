#pragma once
// The opacity of the pictures of a data folder, recorded beside each picture
// ("<picture>.opacity", engine/opacity_file.h), and their thumbs where asked
// ("<picture>.thumb", engine/picture_thumb.h), so that a look at a picture reads the
// record, not the picture inflated. Each record is the engine's own answer:
// Texture2D::ReadAlphaMask or MakePictureThumb of the picture's file as a texture loads it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace opacity_masks {

// The record of a picture's bytes at `alpha`; none for bytes a texture does not keep to
// decode (not a picture, or its header cannot be read): a texture of them has no file to
// read its mask from.
std::optional<std::string> RecordOf(std::string_view picture, uint8_t alpha);
// The same of the picture's thumb at `side`.
std::optional<std::string> ThumbRecordOf(std::string_view picture, int side);

// Whether a path names a picture that gets a record (a PNG or JPEG file, by its name).
bool IsPicture(const std::filesystem::path& path);

struct Summary {
  int written = 0;  // made or made again
  int current = 0;  // already the record of the picture as it is
  int removed = 0;  // records of no picture (gone, or no longer readable)
  int failed = 0;   // could not be read or written (logged)
};
// Brings the records beside every picture under `folder` up to date (its opacity at `alpha`,
// and its thumb at `thumbSide` when that is above 0), and removes those beside none (and the
// thumbs when none are asked for). A record that already names the picture's bytes is left
// as it is.
Summary RecordFolder(const std::filesystem::path& folder, uint8_t alpha, int thumbSide = 0);

}  // namespace opacity_masks
