/*
 * Forwards edition questions and actions to the platform bridge, and holds the replaceable effects
 * and edition objects. The bridge is looked up on each call, so one created later is picked up;
 * without it, questions answer false and actions do nothing.
 */
#include "ui/inventory/inventory_services.h"

#include "login/bridge/platform_interface.h"

bool PlayerEdition::isTaiwanSpecial() {
  PlatFormInterface* bridge = PlatFormInterface::Existing();
  return bridge && bridge->isTaiwanSpecial();
}
bool PlayerEdition::hasUserCenter() {
  PlatFormInterface* bridge = PlatFormInterface::Existing();
  return bridge && bridge->hasUserCenter;
}
void PlayerEdition::enterGuanWang() {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing()) bridge->enterGuanWang();
}
void PlayerEdition::enterFBUrl() {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing()) bridge->enterFBUrl();
}
void PlayerEdition::onBindAccount() {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing()) bridge->onBindAccount();
}
void PlayerEdition::enterUserCenter() {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing()) bridge->enterUserCenter();
}

namespace InventoryServices {
namespace {
// Built on first use, so it can be set from start-up code in any order.
std::shared_ptr<InventoryEffects>& Effects() {
  static std::shared_ptr<InventoryEffects> effects;
  return effects;
}
std::shared_ptr<PlayerEdition>& Edition() {
  static std::shared_ptr<PlayerEdition> edition;
  return edition;
}
}  // namespace

// The fallback lives outside the slot, so Reset or a null SetEffects brings it back. Fetch the
// reference anew after a change, as the replaced object may be gone.
InventoryEffects& effects() {
  static InventoryEffects none;
  return Effects() ? *Effects() : none;
}
void SetEffects(std::shared_ptr<InventoryEffects> e) { Effects() = std::move(e); }
PlayerEdition& edition() {
  static PlayerEdition bridge;
  return Edition() ? *Edition() : bridge;
}
void SetEdition(std::shared_ptr<PlayerEdition> e) { Edition() = std::move(e); }
void Reset() {
  Effects().reset();
  Edition().reset();
}
}  // namespace InventoryServices
