#pragma once
// The screens' effects, by the prefab paths the UI effect table gives: stand-ins that
// stand where the effect plays (an object named for it, no picture of its own), so that a
// screen that plays an effect finds its prefab.
#include <span>
#include <string_view>

namespace UiEffectPrefabs {

// Every path registered, as the shipped UI effect table names them.
std::span<const std::string_view> Paths();

void Register();

}  // namespace UiEffectPrefabs
