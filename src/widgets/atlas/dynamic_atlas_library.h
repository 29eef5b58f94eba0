#pragma once
// The dynamic-atlas library the dynamic atlas draws through: a texture made
// from a folder of image files, into which named images are drawn by
// rectangles (pixels, origin top left). Results are 0 on success. The default
// library keeps the texture in memory and reads PNG files of that folder;
// tests and other platforms install their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

class DynamicAtlasLibrary {
 public:
  using TextureId = intptr_t;

  // Failure codes of the default library.
  static constexpr int kUnknownTexture = 1;
  static constexpr int kMissingImage = 2;
  static constexpr int kBadRectangle = 3;

  virtual ~DynamicAtlasLibrary() = default;
  // 0 on failure.
  virtual TextureId CreateTexture(int width, int height, const std::string& fileName) = 0;
  virtual int AddSprite(TextureId texId, engine::Rect rect, const std::string& spriteName) = 0;
  // Fills `rect` cell by cell, row by row from its top left, with cells of
  // width x height from the named images (an empty name leaves its cell).
  virtual int BatchAddSprite(TextureId texId, engine::Rect rect, int width, int height,
                             const std::vector<std::string>& spriteNames) = 0;
  // The texture behind a handle (the engine's external texture), or null.
  virtual engine::Texture2D* Texture(TextureId texId) = 0;

  static DynamicAtlasLibrary& Get();
  // A new default library (in memory, PNG files).
  static std::shared_ptr<DynamicAtlasLibrary> MakeDefault();
  // Null goes back to the default library.
  static void Set(std::shared_ptr<DynamicAtlasLibrary> library);
};
