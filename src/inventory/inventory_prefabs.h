#pragma once
// The inventory and player screens' prefabs, registered by their resource
// paths (start-up calls Register once).
#include "engine/game_object.h"
#include "engine/math.h"

class MoneyCell;

namespace InventoryPrefabs {
void Register();
// One harem candidate card (a HaremPopup), inactive under `parent`: the
// template that the choice popups copy.
engine::GameObject* HaremCard(engine::GameObject* parent);
// A money display of the screens' prefabs: an icon, the amount and a hidden "Add" button.
MoneyCell* Money(const char* name, engine::GameObject* parent, engine::Vector3 pos);
}  // namespace InventoryPrefabs
