#include "box_sieve.h"

#include <algorithm>
#include <cmath>

namespace client {

namespace {

bool Finite(const engine::Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.xMax()) && std::isfinite(r.yMax());
}

// The strip of a place: never before the strip of a place before it (so edges that meet lie in
// strips that meet), the places past either end in the end strips.
int StripOf(float v, float from, double scale) {
  const double at = (static_cast<double>(v) - from) * scale;
  return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(BoxSieve::kStrips - 1)));
}

}  // namespace

bool BoxSieve::Strips(const engine::Rect& box, Span& s) const {
  if (!Finite(box)) return false;
  // (the edges as they stand, a box of a negative size too: a box meets the asked one when its
  // near edge is not past the other's far edge and its far edge not before the other's near one,
  // each way, and the strips of edges keep their order)
  s.xLo = StripOf(box.x, x0_, xScale_);
  s.xHi = StripOf(box.xMax(), x0_, xScale_);
  s.yLo = StripOf(box.y, y0_, yScale_);
  s.yHi = StripOf(box.yMax(), y0_, yScale_);
  return true;
}

void BoxSieve::Take(std::span<const engine::Rect> boxes) {
  count_ = boxes.size();
  words_ = (count_ + 63) / 64;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool first = true;
  for (const engine::Rect& r : boxes) {
    if (!Finite(r)) continue;
    const float xs[] = {r.x, r.xMax()}, ys[] = {r.y, r.yMax()};
    for (int i = 0; i < 2; ++i) {
      xMin = first ? xs[i] : std::min(xMin, xs[i]);
      xMax = first ? xs[i] : std::max(xMax, xs[i]);
      yMin = first ? ys[i] : std::min(yMin, ys[i]);
      yMax = first ? ys[i] : std::max(yMax, ys[i]);
      first = false;
    }
  }
  x0_ = xMin;
  y0_ = yMin;
  // (boxes all on one line: every place in the one strip)
  xScale_ = xMax > xMin ? kStrips / (static_cast<double>(xMax) - xMin) : 0.0;
  yScale_ = yMax > yMin ? kStrips / (static_cast<double>(yMax) - yMin) : 0.0;
  const size_t cells = static_cast<size_t>(kStrips) * words_;
  for (std::vector<uint64_t>* sets : {&xFrom_, &xTo_, &yFrom_, &yTo_}) sets->assign(cells, 0);
  for (size_t i = 0; i < count_; ++i) {
    Span s{0, kStrips - 1, 0, kStrips - 1};
    Strips(boxes[i], s);
    const uint64_t bit = uint64_t{1} << (i % 64);
    const size_t w = i / 64;
    xFrom_[static_cast<size_t>(s.xLo) * words_ + w] |= bit;
    xTo_[static_cast<size_t>(s.xHi) * words_ + w] |= bit;
    yFrom_[static_cast<size_t>(s.yLo) * words_ + w] |= bit;
    yTo_[static_cast<size_t>(s.yHi) * words_ + w] |= bit;
  }
  // From: spanning a strip at or before s; to: at or after s.
  for (size_t s = 1; s < static_cast<size_t>(kStrips); ++s)
    for (size_t w = 0; w < words_; ++w) {
      xFrom_[s * words_ + w] |= xFrom_[(s - 1) * words_ + w];
      yFrom_[s * words_ + w] |= yFrom_[(s - 1) * words_ + w];
    }
  for (size_t s = static_cast<size_t>(kStrips) - 1; s-- > 0;)
    for (size_t w = 0; w < words_; ++w) {
      xTo_[s * words_ + w] |= xTo_[(s + 1) * words_ + w];
      yTo_[s * words_ + w] |= yTo_[(s + 1) * words_ + w];
    }
}

}  // namespace client
