#pragma once
// What image code does with the shared colour buffer: fill it from a texture
// (exactly or by bilinear sampling), fill the whole array with one colour,
// and make small cleared textures. Each fill takes the buffer with
// ColorBuffer::Get(), so its contents are good until the next user takes it.
#include "core/color_buffer.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace color_buffer {

// Pixels of the area at (x, y), row by row from its bottom row: element
// i * width + j is the pixel (x + j, y + i). An unreadable texture, an area
// larger than the buffer or a negative size logs an error and leaves the
// buffer empty.
ColorBuffer& GetTexture2DPixels(const engine::Texture2D& tex);
ColorBuffer& GetTexture2DPixels(const engine::Texture2D& tex, int x, int y, int width, int height);

// width x height bilinear samples of the normalised area `rect`: element
// (i, j) samples (rect.xMin + rect.width / width * j, rect.yMin + rect.height / height * i).
ColorBuffer& GetTexture2DPixelsBilinear(const engine::Texture2D& tex, engine::Rect rect, int width, int height);

// The texture's bilinear sample at normalised (u, v), following its wrap mode.
engine::Color SampleBilinear(const engine::Texture2D& tex, float u, float v);

// Every element of the whole array (not only the used part) becomes `color`,
// by doubling block copies; the used length is not changed.
void setAll(ColorBuffer& buffer, engine::Color color);

// A new ARGB32 texture of size x size without mip maps whose every pixel is
// transparent black; the caller owns and destroys it.
engine::Texture2D* CreateClearedTexture2D(int size);

}  // namespace color_buffer
