#pragma once
// The on-screen keyboard as the game sees it: whether it is up and the screen
// area it covers, in pixels from the bottom left (the full width, from the
// bottom edge up to its height). The device shows and hides it; tests do the same.
#include <algorithm>

#include "engine/math.h"
#include "engine/screen.h"

namespace engine {

class TouchScreenKeyboard {
 public:
  static bool visible() { return visible_; }
  // Empty while the keyboard is down.
  static Rect area() {
    if (!visible_) return {};
    return {0, 0, static_cast<float>(Screen::width()), std::min(height_, static_cast<float>(Screen::height()))};
  }
  // A negative height counts as none.
  static void Show(float height_pixels) {
    visible_ = true;
    height_ = std::max(0.0f, height_pixels);
  }
  static void Hide() {
    visible_ = false;
    height_ = 0;
  }
  static void Reset() { Hide(); }

 private:
  static inline bool visible_ = false;
  static inline float height_ = 0;
};

}  // namespace engine
