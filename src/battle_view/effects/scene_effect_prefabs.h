#pragma once
// The scenes' and fights' effects, by the prefab paths the effect table gives:
// each a sprite of the effects' stand-in atlas (one sprite named as each effect),
// moving as a screen's effect does, on a `BaseEffect` that lives as long as the
// effect is meant to: a lasting one (a glow round what can be taken, a card's
// anger, a buff) until its holder goes, a one-off (a chest opening, an anger's
// release, a blocked hit) for its swell and fade. Under a 3D object with no UI
// panel above it (a fight's card) the effect draws in a panel of its own, through
// the camera that sees its parent.
#include <span>
#include <string_view>

namespace SceneEffectPrefabs {

// Every path registered, as the shipped effect table names them.
std::span<const std::string_view> Paths();

void Register();

}  // namespace SceneEffectPrefabs
