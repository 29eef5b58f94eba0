#pragma once
// The inventory and player screens' prefabs, registered by their resource
// paths (start-up calls Register once).
namespace InventoryPrefabs {
void Register();
}  // namespace InventoryPrefabs
