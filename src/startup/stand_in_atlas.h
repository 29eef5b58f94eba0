#pragma once
// The plain stand-in art the client ships for the screens' sprites
// (textures/ui_atlas/ui.png and its sprite list, drawn by tools/art/ui_art.py):
// a sprite with no atlas of its own draws from it.
namespace stand_in_atlas {

inline constexpr const char* kPicture = "textures/ui_atlas/ui.png";
inline constexpr const char* kSpriteList = "textures/ui_atlas/ui.txt";

// Makes it the kit's fallback atlas, loaded when a sprite first asks and kept
// across scenes (loaded again after a new player destroyed it).
void Install();
// Reads the files and decodes the picture on a thread from this call on, so the
// first screen's frame only takes the pixels.
void ReadAhead();

}  // namespace stand_in_atlas
