#pragma once
// The paths under which prefabs are registered (engine/resources.h), for tools
// that walk every screen the game can build.
#include <string>
#include <vector>

namespace engine {

// In path order.
std::vector<std::string> RegisteredPrefabPaths();

}  // namespace engine
