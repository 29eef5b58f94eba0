#include "engine/alpha_mask.h"

#include <algorithm>
#include <bit>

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

size_t AlphaMask::Inside(int x, int y, int blockWidth, int blockHeight) const {
  const long w = std::min(width_, x + blockWidth) - std::max(0, x);
  const long h = std::min(height_, y + blockHeight) - std::max(0, y);
  return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
}

size_t AlphaMask::Count(int x, int y, int blockWidth, int blockHeight) const {
  const int x0 = std::max(0, x), x1 = std::min(width_, x + blockWidth);
  const int y0 = std::max(0, y), y1 = std::min(height_, y + blockHeight);
  if (x0 >= x1 || y0 >= y1) return 0;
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

}  // namespace engine
