#pragma once
// The inventory and player screens' prefabs, registered by their resource
// paths (start-up calls Register once).
namespace engine {
class GameObject;
}

namespace InventoryPrefabs {
void Register();
// One harem candidate card (a HaremPopup), inactive under `parent`: the
// template that the choice popups copy.
engine::GameObject* HaremCard(engine::GameObject* parent);
}  // namespace InventoryPrefabs
