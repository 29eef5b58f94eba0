#pragma once
// The shared colour scratch buffer of the image scaler, screen capture and
// runtime atlases: 512 x 512 colours.
#include "core/buffer_singleton.h"
#include "engine/math.h"

class ColorBuffer : public BufferSingleton<engine::Color, ColorBuffer> {
 public:
  static constexpr int kCapacity = 0x40000;
  ColorBuffer() : BufferSingleton(kCapacity, engine::Color(0, 0, 0, 0)) {}

  // The buffer, emptied (contents left as they are).
  static ColorBuffer& Get() {
    ColorBuffer& b = Instance();
    b.Clear(false);
    return b;
  }
};
