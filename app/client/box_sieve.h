#pragma once
// The boxes that may meet a box, without asking every box: a look that reads each text against
// the pictures near it (a screen holds hundreds, a text lies on a few) asks the sieve first, then
// asks its own question of those it gives. The screen is cut into strips each way; a box is
// given where the strips of its edges overlap those of the asked box's on both axes, so every box
// whose edges meet or cross the asked one's (edges touching count) is given, and a few that lie
// just apart.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"

namespace client {

class BoxSieve {
 public:
  // The boxes to sieve, the i-th given as i; the room is kept for the next.
  void Take(std::span<const engine::Rect> boxes);

  // Calls `each(i)` for every i below `below` whose box may meet `box`, in rising order, until
  // it returns true. A box or an asked box with an edge not a finite number may meet any.
  template <class Each>
  void Meeting(const engine::Rect& box, size_t below, Each&& each) const {
    if (below > count_) below = count_;
    const size_t words = (below + 63) / 64;
    Span s;
    const bool any = !Strips(box, s);
    for (size_t w = 0; w < words; ++w) {
      uint64_t bits = any ? ~uint64_t{0}
                          : Word(xFrom_, s.xHi, w) & Word(xTo_, s.xLo, w) & Word(yFrom_, s.yHi, w) & Word(yTo_, s.yLo, w);
      if (w + 1 == words && below % 64 != 0) bits &= (uint64_t{1} << (below % 64)) - 1;
      for (; bits; bits &= bits - 1)
        if (each(w * 64 + static_cast<size_t>(std::countr_zero(bits)))) return;
    }
  }

  static constexpr int kStrips = 32;

 private:
  struct Span {
    int xLo = 0, xHi = 0, yLo = 0, yHi = 0;
  };
  // The strips of the box's edges each way; false when an edge is not a finite number.
  bool Strips(const engine::Rect& box, Span& s) const;
  uint64_t Word(const std::vector<uint64_t>& sets, int strip, size_t w) const {
    return sets[static_cast<size_t>(strip) * words_ + w];
  }
  size_t count_ = 0, words_ = 0;
  float x0_ = 0, y0_ = 0;
  double xScale_ = 0, yScale_ = 0;
  // By strip s: the boxes whose near edge lies in a strip at or before s (xFrom_), whose far edge
  // lies in one at or after s (xTo_); a box is given for the strips lo..hi when it is in
  // xFrom_[hi] and xTo_[lo].
  std::vector<uint64_t> xFrom_, xTo_, yFrom_, yTo_;
};

}  // namespace client
