#include "ui/inventory/inventory_services.h"

namespace InventoryServices {
namespace {
std::shared_ptr<InventoryEffects>& Effects() {
  static std::shared_ptr<InventoryEffects> effects;
  return effects;
}
}  // namespace

InventoryEffects& effects() {
  static InventoryEffects none;
  return Effects() ? *Effects() : none;
}
void SetEffects(std::shared_ptr<InventoryEffects> e) { Effects() = std::move(e); }
void Reset() { Effects().reset(); }
}  // namespace InventoryServices
