#pragma once
// The game's shader "RenderTextureShader/Draw Width Rect": a blit through it
// draws its source stretched into the rectangle of the target given by the
// vector "_DrawRect" (xMin, yMin, xMax, yMax in 0..1 of the target), in place
// of what was there, and leaves the rest of the target untouched.
#include "engine/shader.h"

namespace draw_rect_shader {

inline constexpr const char* kName = "RenderTextureShader/Draw Width Rect";
inline constexpr const char* kRectProperty = "_DrawRect";

// The shader, with its formula in place.
engine::Shader* Find();

}  // namespace draw_rect_shader
