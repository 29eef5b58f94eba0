#pragma once
// What the battle card's bars need of the 3D mesh sprites they draw with (a
// foreground and a background): the fill, the validity switch, and the mesh
// filter and texture that the card view merges. The 3D sprite derives from it.
#include "engine/behaviour.h"
#include "engine/mesh_filter.h"
#include "engine/texture.h"

class BarSprite3D : public engine::Behaviour {
 public:
  BarSprite3D() = default;
  BarSprite3D(const BarSprite3D&) = default;

  virtual float fillAmount() const = 0;
  virtual void set_fillAmount(float value) = 0;
  // The renderer draws only while valid.
  virtual void set_isValid(bool valid) = 0;
  // The mesh filter of the sprite's mesh, and its atlas texture (or null).
  virtual engine::MeshFilter* SpriteMesh() = 0;
  virtual engine::Texture2D* SpriteTexture() const = 0;
};
