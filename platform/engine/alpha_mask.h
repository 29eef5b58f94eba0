#pragma once
// Which pixels of a picture reach an alpha, a bit a pixel, rows from the bottom as
// the pixels are: a thirty-second of the pixels' memory, so that whoever asks of many
// blocks of an atlas whether they are opaque keeps this and not the atlas decoded.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AlphaMask {
 public:
  AlphaMask() = default;
  // All clear: no pixel reaches the alpha.
  AlphaMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  void Set(int x, int y);
  // Sets `count` pixels of row y from x on (what lies outside the picture is left).
  void SetRun(int x, int y, int count);
  bool Get(int x, int y) const;
  // How many pixels of the block (x, y its bottom left) reach the alpha; the part
  // of the block outside the picture counts none.
  size_t Count(int x, int y, int blockWidth, int blockHeight) const;
  // How many pixels the block has inside the picture.
  size_t Inside(int x, int y, int blockWidth, int blockHeight) const;
  size_t bytes() const { return bits_.capacity() * sizeof(uint64_t); }

 private:
  friend class AlphaRuns;  // reads the rows a word at a time
  int width_ = 0;
  int height_ = 0;
  size_t stride_ = 0;  // words a row
  std::vector<uint64_t> bits_;
};

// The same pixels kept as runs, a row at a time: for whoever keeps a mask of an atlas to count
// blocks of it for long (an atlas's sprites leave long clear and solid stretches, which cost a
// byte or two a run instead of a bit a pixel).
class AlphaRuns {
 public:
  AlphaRuns() = default;
  explicit AlphaRuns(const AlphaMask& mask);

  int width() const { return width_; }
  int height() const { return height_; }
  // As AlphaMask's.
  size_t Count(int x, int y, int blockWidth, int blockHeight) const;
  size_t Inside(int x, int y, int blockWidth, int blockHeight) const;
  size_t bytes() const { return rows_.capacity() * sizeof(uint32_t) + runs_.capacity(); }

 private:
  int width_ = 0;
  int height_ = 0;
  // Where each row's runs begin in runs_, and one past the last row's end.
  std::vector<uint32_t> rows_;
  // Each row's run lengths (unsigned LEB128), clear first, alternating with solid, adding up
  // to the width (a row that starts solid starts with a clear run of 0).
  std::vector<uint8_t> runs_;
};

}  // namespace engine
