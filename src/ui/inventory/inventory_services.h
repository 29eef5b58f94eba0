#pragma once
// What the inventory and player screens reach in subsystems above them; quiet
// defaults until start-up installs the real ones.
#include <memory>

#include "engine/game_object.h"
#include "engine/transform.h"

class InventoryEffects {
 public:
  virtual ~InventoryEffects() = default;
  // The scene effect `effectId` under `parent`; null when none was made.
  virtual engine::GameObject* ShowSceneEffect(int /*effectId*/, engine::Transform* /*parent*/) { return nullptr; }
};

namespace InventoryServices {
InventoryEffects& effects();
void SetEffects(std::shared_ptr<InventoryEffects> effects);
void Reset();
}  // namespace InventoryServices
