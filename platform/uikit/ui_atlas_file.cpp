/*
 * Builds sprite atlases from a picture and a text list, and keeps a fallback atlas for sprites
 * that have none. Loading has two steps: ReadAtlasFiles reads and parses without creating game
 * objects, and MakeAtlas turns the outcome into an object with a material, a texture and sprites.
 * Changes of the fallback are announced through NoteMaterialChange, since they change what sprites
 * draw with.
 */
#include "uikit/ui_atlas_file.h"

#include <sstream>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/widget_changes.h"

namespace uikit {
namespace {

struct Fallback {
  std::function<UIAtlas*()> source;
  // What the source last answered: sprites ask at every fill, the source only while this is gone.
  engine::Ref<UIAtlas> kept;
  // Whether an atlas was kept: its loss changes what sprites draw with.
  bool held = false;
};

Fallback& TheFallback() {
  // Made at first use, so it does not depend on the order in which other files' statics are set
  // up.
  static Fallback fallback;
  return fallback;
}

}  // namespace

void SetFallbackAtlas(std::function<UIAtlas*()> source) {
  Fallback& f = TheFallback();
  f.source = std::move(source);
  // Forgets the old atlas, so that the next lookup asks the new source.
  f.kept = nullptr;
  f.held = false;
  NoteMaterialChange();
}

UIAtlas* FallbackAtlas() {
  Fallback& f = TheFallback();
  if (UIAtlas* kept = f.kept.get()) return kept;
  // Asked again at every call while it answers null.
  UIAtlas* atlas = f.source ? f.source() : nullptr;
  // Another atlas, or none after one: the sprites without their own draw with another material.
  if (atlas || f.held) NoteMaterialChange();
  // Set after the test above, which needs the earlier state. With no atlas before or now, nothing
  // is announced, so repeated failed lookups cause no changes.
  f.held = atlas != nullptr;
  f.kept = atlas;
  return atlas;
}

UIAtlas* UsedAtlas(const UISprite& sprite) {
  if (sprite.atlas()) return sprite.atlas();
  // A sprite without a name has nothing to look up, so the source is not asked.
  return sprite.spriteName().empty() ? nullptr : FallbackAtlas();
}

SpriteList ParseSpriteList(std::string_view text) {
  SpriteList out;
  // Where each name sits, so that a long list is read in one pass; the atlas keeps it.
  UIAtlas::NameIndex& at = out.index;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so problems name the real line.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, extra;
    int x = 0, y = 0, w = 0, h = 0;
    // Exactly a name and four integers: "icon 0 0 32 32" passes, a zero width or a sixth field
    // does not. Names cannot contain spaces.
    if (!(fields >> name >> x >> y >> w >> h) || (fields >> extra) || x < 0 || y < 0 || w <= 0 || h <= 0) {
      out.problems.push_back("line " + std::to_string(number) + " is not a sprite: " + line);
      continue;
    }
    // Copies name into the index, so it can still be moved below. A repeated name replaces the
    // earlier sprite in its old place: a, b, a gives two sprites with the last a first.
    auto [it, fresh] = at.try_emplace(name, out.sprites.size());
    if (fresh) out.sprites.emplace_back(std::move(name), x, y, w, h);
    else out.sprites[it->second] = UISpriteData(std::move(name), x, y, w, h);
  }
  return out;
}

namespace {

void AddSprites(SpriteList list, UIAtlas& atlas, std::string_view what) {
  for (const std::string& problem : list.problems) engine::Debug::LogError(std::string(what) + " atlas: " + problem);
  if (atlas.spriteList.empty()) {
    atlas.spriteList = std::move(list.sprites);
    // Must follow the move above: AdoptIndex records the address and length of the list it finds
    // in spriteList.
    atlas.AdoptIndex(std::move(list.index));
    return;
  }
  // Sprites already there are kept unless the new list has the same name.
  for (UISpriteData& sprite : list.sprites) atlas.AddSprite(std::move(sprite));
}

}  // namespace

void ReadSpriteList(std::string_view text, UIAtlas& atlas, std::string_view what) {
  AddSprites(ParseSpriteList(text), atlas, what);
}

UIAtlas* LoadAtlasFiles(const std::string& name, const std::string& picturePath, const std::string& listPath) {
  return MakeAtlas(name, ReadAtlasFiles(picturePath, listPath));
}

AtlasFiles ReadAtlasFiles(const std::string& picturePath, const std::string& listPath) {
  AtlasFiles files{picturePath, listPath, std::nullopt, std::nullopt};
  // A file that cannot be read leaves its field empty, which MakeAtlas reports; the other file is
  // still read.
  if (auto text = engine::ReadWholeFile(listPath)) files.list = ParseSpriteList(*text);
  if (auto bytes = engine::ReadWholeFile(picturePath))
    files.picture = engine::DecodeImageLater(std::move(*bytes), picturePath);
  return files;
}

// Returns the atlas even when a file is missing; each failure is logged, and what could be read is
// used.
UIAtlas* MakeAtlas(const std::string& name, AtlasFiles files) {
  engine::GameObject* go = engine::GameObject::Create(name);
  auto* atlas = go->AddComponent<UIAtlas>();
  auto* material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  material->set_name(name);
  auto* picture = engine::Texture2D::Create(2, 2);
  picture->set_name(name);
  if (!files.picture || !picture->LoadImage(std::move(*files.picture)))
    engine::Debug::LogError(name + " atlas: cannot read the picture " + files.picturePath);
  material->set_mainTexture(picture);
  atlas->set_spriteMaterial(material);
  if (files.list)
    AddSprites(std::move(*files.list), *atlas, name);
  else
    engine::Debug::LogError(name + " atlas: cannot read the sprite list " + files.listPath);
  return atlas;
}

}  // namespace uikit
