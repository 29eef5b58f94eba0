/*
 * Loads the HUD atlas from its files and hands it to sprites: Atlas keeps one shared copy, and
 * Dress fills in objects that were built without one.
 */
#include "battle_view/hud/battle_hud_atlas.h"

#include "core/resource_path.h"
#include "engine/object.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

namespace battle_hud {

void ReadSpriteList(std::string_view text, uikit::UIAtlas& atlas) { uikit::ReadSpriteList(text, atlas, "battle hud"); }

uikit::UIAtlas* LoadAtlas(const std::string& picturePath, const std::string& listPath) {
  uikit::UIAtlas* atlas = uikit::LoadAtlasFiles("battle_hud", picturePath, listPath);
  atlas->set_name("BattleHudAtlas");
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
  // Sprite names must be set before this runs, because a name the atlas lacks leaves its sprite
  // without one. Rows get the atlas unchecked, as their names may be filled in later.
  for (uikit::UISprite* s : root->GetComponentsInChildren<uikit::UISprite>(true))
    if (!s->atlas() && atlas->GetSprite(s->spriteName())) s->set_atlas(atlas);
  for (UISprites* row : root->GetComponentsInChildren<UISprites>(true))
    if (!row->atlas()) row->set_atlas(atlas);
}

}  // namespace battle_hud
