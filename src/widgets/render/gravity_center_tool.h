#pragma once
// Sets the free pivot (the gravity centre) of a free-pivot texture in pixels
// of its picture, and loads hero pictures into it by name while prefabs are
// made.
#include <string>

#include "engine/behaviour.h"
#include "engine/texture.h"
#include "widgets/shapes/ui_texture_free_pivot.h"

class GravityCenterTool : public engine::Behaviour {
 public:
  GravityCenterTool() = default;
  GravityCenterTool(const GravityCenterTool&) = default;

  // The last pivot as a fraction of the picture.
  static inline engine::Vector2 pivotOffset{0.5f, 0.5f};

  std::string m_textureName;
  int mTexWidth = 100;
  int mTexHeight = 100;

  UITextureFreePivot* Tex();
  engine::Texture* mainTexture();
  int GravityCenterX() const { return m_gravityCenterX; }
  // Outside 0..picture width it becomes the picture's centre.
  void set_GravityCenterX(int value);
  int GravityCenterY() const { return m_gravityCenterY; }
  void set_GravityCenterY(int value);

  void OnUpdate();
  // Loads "<streaming assets>/textures/heros/<m_textureName>.png".
  void ApplyTexture();
  // Shows the picture; each pivot coordinate that is not -1 moves to its centre.
  void TextureLoaded(engine::Texture2D* tex);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTex); }

 private:
  engine::Ref<UITextureFreePivot> mTex;
  int m_gravityCenterX = 0;
  int m_gravityCenterY = 0;
};
