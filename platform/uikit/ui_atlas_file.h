#pragma once
// Atlases kept as two files: a picture and its sprite list (".txt", one
// "name x y width height" a line, pixels from the picture's top left; "#"
// starts a comment line).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_sprite.h"

namespace uikit {

// The sprites of a list's text, in its order (a later line of a name replaces
// the earlier one in its place), and what was wrong with the lines skipped
// ("line N is not a sprite: ..."): any thread.
// The list's index by name comes with it.
struct SpriteList {
  std::vector<UISpriteData> sprites;
  std::vector<std::string> problems;
  UIAtlas::NameIndex index;
};
SpriteList ParseSpriteList(std::string_view text);

// The sprites of a list's text added to the atlas; a line that is not five
// fields with a size is logged (with `what`, the atlas's name) and skipped.
void ReadSpriteList(std::string_view text, UIAtlas& atlas, std::string_view what);

// An atlas from the files at those paths, on a new object named `name` (its
// material and picture too). Missing or unreadable files are logged: the
// atlas then lacks their sprites or picture, and what uses it draws its names
// as missing.
UIAtlas* LoadAtlasFiles(const std::string& name, const std::string& picturePath, const std::string& listPath);

// The two files read and the list parsed, on any thread, so that a big atlas
// is ready before the frame that first shows it; MakeAtlas then does on the
// main thread what LoadAtlasFiles does with them. The picture is decoded when
// first drawn from: most runs only show its sprites, and its file is a small
// part of its pixels.
struct AtlasFiles {
  std::string picturePath, listPath;
  std::optional<engine::DecodedImage> picture;  // none when the file cannot be read
  std::optional<SpriteList> list;
};
AtlasFiles ReadAtlasFiles(const std::string& picturePath, const std::string& listPath);
UIAtlas* MakeAtlas(const std::string& name, AtlasFiles files);

// Where a sprite that has no atlas of its own finds its picture: the client
// names the stand-in art it ships. The atlas the source answers is kept while
// it lives; the source is asked again once it is destroyed, and a new source
// is asked afresh. No source, or a null answer, leaves such sprites undrawn.
void SetFallbackAtlas(std::function<UIAtlas*()> source);
UIAtlas* FallbackAtlas();

// The atlas a sprite draws from: its own, else the fallback (none while it names no sprite).
UIAtlas* UsedAtlas(const UISprite& sprite);

}  // namespace uikit
