#pragma once
// Reading the rendered screen back into a texture. The frame is complete only
// at the end of the frame (after LateUpdate, where end-of-frame coroutines
// run); a read at any other time, or of an area outside the screen, is refused
// with an error. Nothing is drawn headless, so the pixels read are clear; each
// read is recorded with the frame it read, for tests.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

class ScreenCapture {
 public:
  static bool renderingComplete();

  // Texture2D::ReadPixels of the screen area `source` into `tex` at (destX, destY).
  static bool ReadScreenPixels(Texture2D& tex, Rect source, int destX, int destY);

  struct Read {
    int frame = 0;
    Rect source;
    int screenWidth = 0;
    int screenHeight = 0;
    int64_t textureId = 0;
  };
  static const std::vector<Read>& reads() { return reads_; }
  static void ClearReads() { reads_.clear(); }

 private:
  static inline std::vector<Read> reads_;
};

}  // namespace engine
