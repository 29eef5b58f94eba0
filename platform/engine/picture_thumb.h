#pragma once
// A picture's colours a few pixels a cell (the mean of each cell, its colour weighted by
// alpha), kept packed a band of rows of cells at a time: what lies under a text is read from
// it without the picture's pixels kept (the screens' pictures pack to a few hundredths of
// their cells). Made from the picture's rows, or read from the thumb recorded beside its
// file ("<picture>.thumb", written by the build's opacity-masks tool), so that a first look
// at an atlas reads a few kilobytes instead of inflating the whole picture.
//
// The record, little-endian: "THMB", a version byte (1), three zero bytes, the side asked
// for, the width, height, cell, rows of cells a band and the count of bands (4 bytes each),
// the picture file's size (8) and its zlib crc32 (4), then the crc32 of the bands (4). The
// bands follow in turn from the bottom, each its length (4) and its zlib bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/picture_record.h"

namespace engine {

class Texture2D;

struct PictureThumb {
  int width = 0, height = 0, cell = 1, cols = 0, rows = 0;
  int bandRows = 1;                // rows of cells a band
  std::vector<std::string> bands;  // rows from the bottom, each zlib; none: the picture shows no pixels
  // What the thumb holds, as the allocator gives it.
  size_t bytes() const;
};

// The cells' side in pixels for a picture of width x height thumbed about `side` cells a side.
int ThumbCell(int width, int height, int side);

// The thumb of what the texture shows, from its rows (Texture2D::ReadRows): at most about
// `side` x `side` cells, with none of the picture's pixels held.
PictureThumb MakePictureThumb(const Texture2D& texture, int side);

// What a thumb file beside a picture is called.
inline constexpr std::string_view kThumbFileSuffix = ".thumb";

std::string WriteThumbFile(const PictureThumb& thumb, int side, std::string_view picture);

// Another side is RecordRead::OtherQuestion; bands that do not add up are Damaged.
using ThumbFile = RecordFile<PictureThumb>;
// The thumb `file` records of `picture` (its bytes) at `side`, of `width` x `height` pixels.
ThumbFile ReadThumbFile(std::string_view file, std::string_view picture, int side, int width, int height);

}  // namespace engine
