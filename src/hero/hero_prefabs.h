#pragma once
// The hero screens' prefabs, registered by their resource paths (start-up
// calls Register once).
#include <functional>

class TpDetailJoins;
namespace engine {
class GameObject;
}

namespace HeroPrefabs {
void Register();

// Builds the bond page of the details popup on its (empty) page object; a
// line per bond while none is installed.
using JoinsPageBuilder = std::function<TpDetailJoins*(engine::GameObject* page)>;
void SetJoinsPage(JoinsPageBuilder builder);
}  // namespace HeroPrefabs
