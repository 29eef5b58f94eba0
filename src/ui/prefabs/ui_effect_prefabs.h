#pragma once
// The screens' effects, by the prefab paths the UI effect table gives: each a
// sprite of the effects' stand-in atlas ("textures/ui_effects/ui_effects.png",
// one sprite named as each effect) that moves while it plays. A lasting effect
// (a button's glow, an icon's sparkle, a ring round what is ready) pulses for
// as long as it is shown; a one-off (a level-up, a success, a burst) swells
// and fades out over the time its screen gives it, then stays clear.
#include <span>
#include <array>
#include <cstddef>
#include <string_view>

#include "uikit/ui_atlas.h"

namespace engine {
class GameObject;
}

namespace UiEffectPrefabs {

enum class Motion {
  Pulse,    // lasting: brightens and dims, swelling a little
  Ripple,   // lasting: spreads out and fades, again and again
  Twinkle,  // lasting: turns while it brightens and dims
  Rise,     // once: drifts up and fades
  Bloom,    // once: swells out and fades
};

bool OnceOnly(Motion m);

// One effect's stand-in: its prefab path (whose last part names its sprite), how it moves
// and for how long.
struct Effect {
  std::string_view path;
  Motion motion;
  float seconds;  // a lasting effect's round; a one-off's whole length
};

// The effect's object: the atlas's sprite named as the path's last part, moving as it plays.
// Other effect tables' stand-ins (the scenes') are built the same way.
engine::GameObject* BuildEffect(const Effect& e);

// The paths of a table of effects, in its order.
template <size_t N>
constexpr std::array<std::string_view, N> PathsOf(const std::array<Effect, N>& effects) {
  std::array<std::string_view, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = effects[i].path;
  return out;
}

inline constexpr const char* kPicture = "textures/ui_effects/ui_effects.png";
inline constexpr const char* kSpriteList = "textures/ui_effects/ui_effects.txt";

// Every path registered, as the shipped UI effect table names them.
std::span<const std::string_view> Paths();

// The effects' atlas of the shipped resources, made once and kept across scenes.
uikit::UIAtlas* Atlas();
// Reads the atlas's files off the main thread, for the first Atlas() to take
// (a screen about to show effects starts it a frame ahead); nothing once the atlas is made.
void ReadAhead();
// Whether files read ahead wait for the first Atlas() to take them (tests).
bool ReadingAhead();

void Register();

}  // namespace UiEffectPrefabs
