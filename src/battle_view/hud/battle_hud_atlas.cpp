#include "battle_view/hud/battle_hud_atlas.h"

#include <sstream>

#include "core/resource_path.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

namespace battle_hud {

void ReadSpriteList(std::string_view text, uikit::UIAtlas& atlas) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, extra;
    int x = 0, y = 0, w = 0, h = 0;
    if (!(fields >> name >> x >> y >> w >> h) || (fields >> extra) || x < 0 || y < 0 || w <= 0 || h <= 0) {
      engine::Debug::LogError("battle hud atlas: line " + std::to_string(number) + " is not a sprite: " + line);
      continue;
    }
    atlas.AddSprite(uikit::UISpriteData(name, x, y, w, h));
  }
}

uikit::UIAtlas* LoadAtlas(const std::string& picturePath, const std::string& listPath) {
  engine::GameObject* go = engine::GameObject::Create("BattleHudAtlas");
  auto* atlas = go->AddComponent<uikit::UIAtlas>();
  auto* material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  material->set_name("battle_hud");
  auto* picture = engine::Texture2D::Create(2, 2);
  picture->set_name("battle_hud");
  if (auto bytes = engine::ReadWholeFile(picturePath); !bytes || !picture->LoadImage(*bytes))
    engine::Debug::LogError("battle hud atlas: cannot read the picture " + picturePath);
  material->set_mainTexture(picture);
  atlas->set_spriteMaterial(material);
  if (auto list = engine::ReadWholeFile(listPath))
    ReadSpriteList(*list, *atlas);
  else
    engine::Debug::LogError("battle hud atlas: cannot read the sprite list " + listPath);
  return atlas;
}

uikit::UIAtlas* Atlas() {
  static engine::Ref<uikit::UIAtlas> atlas;
  if (atlas) return atlas.get();
  atlas = LoadAtlas(GetResourcePath(kPicture), GetResourcePath(kSpriteList));
  engine::Object::DontDestroyOnLoad(atlas->gameObject());
  return atlas.get();
}

void Dress(engine::GameObject* root, uikit::UIAtlas* atlas) {
  if (!root || !atlas) return;
  for (uikit::UISprite* s : root->GetComponentsInChildren<uikit::UISprite>(true))
    if (!s->atlas() && atlas->GetSprite(s->spriteName())) s->set_atlas(atlas);
  for (UISprites* row : root->GetComponentsInChildren<UISprites>(true))
    if (!row->atlas()) row->set_atlas(atlas);
}

}  // namespace battle_hud
