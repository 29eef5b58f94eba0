#pragma once
// Shared by the media tests that read back texture pixels.
#include "engine/color32.h"

namespace media_test {

// What a texture, which keeps a byte a channel, holds of `c`.
inline engine::Color StoredColor(engine::Color c) { return engine::Color32::FromColor(c).ToColor(); }

}  // namespace media_test
