#pragma once
// The places the runtime atlases have handed out. Their slot sequences grow
// from opposite corners and never give a place back; a new place is taken
// only when it lies inside the atlas and overlaps none handed out before, so
// that a full atlas refuses a picture instead of drawing it over another.
#include <vector>

#include "engine/math.h"

class AtlasSlots {
 public:
  AtlasSlots(int width, int height) : width_(width), height_(height) {}

  // Whether the w x h place at (x, y) is free and inside the atlas.
  bool Fits(int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return false;
    const engine::Rect place(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h));
    for (const engine::Rect& r : taken_)
      if (r.Overlaps(place)) return false;
    return true;
  }
  void Take(int x, int y, int w, int h) {
    taken_.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  }
  // Square slots of `size` in rows from the bottom-left corner upwards: takes
  // the one at `next` when it fits, then moves `next` along the row (to the
  // next row when the row is full).
  bool TakeInRows(int (&next)[2], int size, int& x, int& y) {
    x = next[0];
    y = next[1];
    if (!Fits(x, y, size, size)) return false;
    Take(x, y, size, size);
    next[0] += size;
    if (next[0] > width_ - size) {
      next[0] = 0;
      next[1] += size;
    }
    return true;
  }
  void Clear() { taken_.clear(); }
  int count() const { return static_cast<int>(taken_.size()); }

 private:
  int width_;
  int height_;
  std::vector<engine::Rect> taken_;
};
