#pragma once
// The equipment and smithy screens' prefabs, registered by their paths.
namespace EquipPrefabs {
void Register();
}  // namespace EquipPrefabs
