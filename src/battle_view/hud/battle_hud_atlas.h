#pragma once
// The fight's sprite atlas: the floating numbers and words, the HUD's bar,
// buttons and item box, the pets' icon frames, bars and effects, and the win
// popup's plates, cut from one picture
// ("textures/battle_hud/battle_hud.png") by its sprite list (".txt" beside it:
// "name x y width height" a line, pixels from the top left).
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "uikit/ui_atlas.h"

namespace battle_hud {

constexpr const char* kPicture = "textures/battle_hud/battle_hud.png";
constexpr const char* kSpriteList = "textures/battle_hud/battle_hud.txt";

// The sprites of a list's text; a line that is not five fields with a size is
// logged and skipped.
void ReadSpriteList(std::string_view text, uikit::UIAtlas& atlas);

// An atlas from the files at those paths. Missing or unreadable files are
// logged: the atlas then lacks their sprites or picture, and what uses it
// draws its names as missing.
uikit::UIAtlas* LoadAtlas(const std::string& picturePath, const std::string& listPath);

// The atlas of the shipped resources, made once and kept across scenes.
uikit::UIAtlas* Atlas();

// Gives the atlas to every sprite under `root` (inactive ones too) that has
// none and whose sprite it holds, and to every sprite row without one.
void Dress(engine::GameObject* root, uikit::UIAtlas* atlas);

}  // namespace battle_hud
