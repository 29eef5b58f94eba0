#pragma once
// The looks' tests draw on small atlases of their own: pixels given, loaded from
// their file as the shipped atlases are (the pixels wait for their decode).
#include <vector>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"

namespace client::test {

inline uikit::UIAtlas* AtlasOf(const char* name, int w, int h, const std::vector<engine::Color32>& pixels,
                               engine::Texture2D*& picture) {
  auto* atlas = engine::GameObject::Create(name)->AddComponent<uikit::UIAtlas>();
  picture = engine::Texture2D::Create(w, h);
  picture->SetPixels32(pixels);
  picture->LoadImage(picture->EncodeToPNG());
  picture->Apply();
  auto* material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  material->set_mainTexture(picture);
  atlas->set_spriteMaterial(material);
  return atlas;
}

}  // namespace client::test
