#pragma once
// PNG pictures through libpng: one reader of 8-bit RGBA rows that every
// decode stands on, and the reduced read of a picture drawn smaller than it
// is (a phone's photo fitted to the screen).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codec/jpeg.h"

namespace codec {

// A PNG file as 8-bit RGBA rows, the top row first, whatever the file holds
// (palette, grey, 16 bits, transparency by a tRNS chunk): colours brought to
// sRGB from the gamma the file gives (one without is taken as sRGB at 8 bits,
// linear at 16), alpha straight. Rows come one at a time, so that a picture of
// any size is read with one row in memory; an interlaced file, whose rows come
// in passes, only whole. Any error ends the read: ok() turns false and error()
// says why. libpng's memory is let go as soon as the read ends, done or not.
class PngReader {
 public:
  enum class Order { TopFirst, BottomFirst };

  // The bytes must outlive the reader.
  static PngReader FromBytes(std::string_view bytes);
  static PngReader FromFile(const std::filesystem::path& file);

  PngReader(PngReader&&) noexcept;
  PngReader& operator=(PngReader&&) noexcept;
  ~PngReader();

  bool ok() const;
  const std::string& error() const;
  std::uint32_t width() const;
  std::uint32_t height() const;
  bool interlaced() const;
  std::size_t rowBytes() const { return static_cast<std::size_t>(width()) * 4; }

  // The next row into `row` (rowBytes() of room); the last one also reads the
  // rest of the file, so a file cut after its pixels fails there. False on an
  // error, past the last row, and for an interlaced file.
  bool ReadRow(std::span<std::uint8_t> row);
  // Every row into `pixels` (height() * rowBytes() of room), before any is read one at a time.
  bool ReadAll(std::span<std::uint8_t> pixels, Order order = Order::TopFirst);

  struct State;  // libpng's side of one read

 private:
  explicit PngReader(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// A PNG file of 8-bit RGBA rows, written a row at a time: `row(y, out)` fills the
// rowBytes of row y (0 the top), so that no more than one row of pixels is held
// beside the file as it grows. Empty, with libpng's reason in `error` when one
// is given, for a size libpng refuses or a failed write.
std::string EncodePngRows(std::uint32_t width, std::uint32_t height,
                          const std::function<void(std::uint32_t y, std::span<std::uint8_t> out)>& row,
                          std::string* error = nullptr);

// The picture reduced by a whole factor, each pixel the mean of its block, the
// smallest reduction whose sides are at least `scale` of the picture's
// (0 < scale <= 1) and within kMaxPictureSide; read a row at a time, so that
// a picture of any size is read without its full pixels (an interlaced one,
// whose rows come in passes, only within the allowed size). Transparency is
// laid on black. None for bytes libpng refuses (a damaged or cut file), with
// the reason in `error` when one is given.
std::optional<RgbImage> DecodePngScaled(std::string_view bytes, double scale, std::string* error = nullptr);

}  // namespace codec
