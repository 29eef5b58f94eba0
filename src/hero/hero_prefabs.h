#pragma once
// The hero screens' prefabs, registered by their resource paths (start-up
// calls Register once).
namespace HeroPrefabs {
void Register();
}  // namespace HeroPrefabs
