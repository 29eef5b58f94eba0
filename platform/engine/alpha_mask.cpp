#include "engine/alpha_mask.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

AlphaMask::AlphaMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_((static_cast<size_t>(width_) + 63) / 64),
      bits_(stride_ * static_cast<size_t>(height_), 0) {}

void AlphaMask::Set(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  bits_[static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) / 64] |= uint64_t{1} << (x % 64);
}

void AlphaMask::SetRun(int x, int y, int count) {
  const int x0 = std::max(x, 0), x1 = std::min(x + std::max(count, 0), width_);
  if (y < 0 || y >= height_ || x0 >= x1) return;
  uint64_t* words = &bits_[static_cast<size_t>(y) * stride_];
  const size_t first = static_cast<size_t>(x0) / 64, last = static_cast<size_t>(x1 - 1) / 64;
  const uint64_t head = ~uint64_t{0} << (x0 % 64);
  const uint64_t tail = ~uint64_t{0} >> (63 - (x1 - 1) % 64);
  if (first == last) {
    words[first] |= head & tail;
    return;
  }
  words[first] |= head;
  for (size_t i = first + 1; i < last; ++i) words[i] = ~uint64_t{0};
  words[last] |= tail;
}

bool AlphaMask::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return (bits_[static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) / 64] >> (x % 64)) & 1;
}

namespace {

// How many pixels of the block lie within a picture of width x height.
size_t PixelsInside(int width, int height, int x, int y, int blockWidth, int blockHeight) {
  const long w = std::min(width, x + blockWidth) - std::max(0, x);
  const long h = std::min(height, y + blockHeight) - std::max(0, y);
  return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
}

// The block's part within a picture of width x height: [x0, x1) x [y0, y1), false when none.
struct Within {
  int x0, x1, y0, y1;
};
bool BlockWithin(int width, int height, int x, int y, int blockWidth, int blockHeight, Within& in) {
  in = {std::max(0, x), std::min(width, x + blockWidth), std::max(0, y), std::min(height, y + blockHeight)};
  return in.x0 < in.x1 && in.y0 < in.y1;
}

}  // namespace

size_t AlphaMask::Inside(int x, int y, int blockWidth, int blockHeight) const {
  return PixelsInside(width_, height_, x, y, blockWidth, blockHeight);
}

size_t AlphaMask::Count(int x, int y, int blockWidth, int blockHeight) const {
  Within in;
  if (!BlockWithin(width_, height_, x, y, blockWidth, blockHeight, in)) return 0;
  const auto [x0, x1, y0, y1] = in;
  // Each row's words from the block's first to its last, the end words cut to the block.
  const size_t first = static_cast<size_t>(x0) / 64, last = static_cast<size_t>(x1 - 1) / 64;
  const uint64_t head = ~uint64_t{0} << (x0 % 64);
  const uint64_t tail = ~uint64_t{0} >> (63 - (x1 - 1) % 64);
  size_t count = 0;
  for (int row = y0; row < y1; ++row) {
    const uint64_t* words = &bits_[static_cast<size_t>(row) * stride_];
    for (size_t i = first; i <= last; ++i) {
      uint64_t word = words[i];
      if (i == first) word &= head;
      if (i == last) word &= tail;
      count += static_cast<size_t>(std::popcount(word));
    }
  }
  return count;
}

AlphaRuns::AlphaRuns(const AlphaMask& mask) : width_(mask.width()), height_(mask.height()) {
  rows_.reserve(static_cast<size_t>(height_) + 1);
  std::vector<uint8_t> runs;
  auto put = [&runs](uint32_t n) {
    for (; n >= 0x80; n >>= 7) runs.push_back(static_cast<uint8_t>(n | 0x80));
    runs.push_back(static_cast<uint8_t>(n));
  };
  const size_t width = static_cast<size_t>(width_);
  for (int y = 0; y < height_; ++y) {
    rows_.push_back(static_cast<uint32_t>(runs.size()));
    const uint64_t* words = mask.bits_.data() + static_cast<size_t>(y) * mask.stride_;
    // The next change from clear to solid (or back) a word at a time: a run of a thousand
    // pixels is a few words, not a thousand reads.
    bool solid = false;
    size_t from = 0;
    while (from < width) {
      size_t word = from / 64;
      uint64_t ahead = (solid ? ~words[word] : words[word]) & (~uint64_t{0} << (from % 64));
      while (ahead == 0 && ++word < mask.stride_) ahead = solid ? ~words[word] : words[word];
      // The bits past the row's end are clear: a solid run ends there at the latest.
      const size_t to = ahead == 0 ? width : std::min(width, word * 64 + static_cast<size_t>(std::countr_zero(ahead)));
      put(static_cast<uint32_t>(to - from));
      from = to;
      solid = !solid;
    }
  }
  rows_.push_back(static_cast<uint32_t>(runs.size()));
  // Kept exactly as long as it is.
  runs_.assign(runs.begin(), runs.end());
}

size_t AlphaRuns::Inside(int x, int y, int blockWidth, int blockHeight) const {
  return PixelsInside(width_, height_, x, y, blockWidth, blockHeight);
}

size_t AlphaRuns::Count(int x, int y, int blockWidth, int blockHeight) const {
  Within in;
  if (!BlockWithin(width_, height_, x, y, blockWidth, blockHeight, in)) return 0;
  const auto [x0, x1, y0, y1] = in;
  size_t count = 0;
  for (int row = y0; row < y1; ++row) {
    const uint8_t* at = runs_.data() + rows_[static_cast<size_t>(row)];
    const uint8_t* end = runs_.data() + rows_[static_cast<size_t>(row) + 1];
    bool solid = false;
    long from = 0;
    while (at < end && from < x1) {
      uint32_t n = 0;
      for (int shift = 0; at < end; shift += 7) {
        const uint8_t b = *at++;
        n |= static_cast<uint32_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
      }
      const long to = from + static_cast<long>(n);
      if (solid) count += static_cast<size_t>(std::max(0L, std::min<long>(to, x1) - std::max<long>(from, x0)));
      from = to;
      solid = !solid;
    }
  }
  return count;
}

}  // namespace engine
