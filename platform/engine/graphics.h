#pragma once
// Full-screen copies through a material, recorded on their target.
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/render_texture.h"

namespace engine {

class Graphics {
 public:
  // Copies `source` into `dest` (the screen when null) through `material`.
  static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = -1);
  // Blits to the screen since the last ClearScreenDraws (tests).
  static const std::vector<RenderTexture::Draw>& screenDraws();
  static void ClearScreenDraws();
};

}  // namespace engine
