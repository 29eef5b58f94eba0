/*
 * Calls made through features() and edition() go to whichever object was last installed, or to a
 * built-in default while the slot is empty. The default edition looks the platform bridge up again
 * on each call, so a bridge created later is picked up without reinstalling anything. With no
 * bridge, queries answer false and actions do nothing.
 */
#include "inventory/inventory_services.h"

#include "engine/debug.h"
#include "login/bridge/platform_interface.h"

void InventoryFeatures::ShowQinpuPanel() { engine::Debug::LogWarning("the guqin score screen is not available"); }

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

// Without a bridge, `done` is destroyed uncalled, so no answer arrives.
void PlayerEdition::selectHeroPhoto(const std::string& id, std::function<void(const std::string&)> done,
                                    const std::string& imageUrl) {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing()) bridge->selectHeroPhoto(id, std::move(done), imageUrl);
}
void PlayerEdition::deleteHeroPhoto(const std::string& id, std::function<void(const std::string&)> done) {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing()) bridge->deleteHeroPhoto(id, std::move(done));
}

namespace InventoryServices {
namespace {
// A function-local static is built on first use, so SetFeatures works even during another file's
// static initialisation.
std::shared_ptr<InventoryFeatures>& Features() {
  static std::shared_ptr<InventoryFeatures> effects;
  return effects;
}
std::shared_ptr<PlayerEdition>& Edition() {
  static std::shared_ptr<PlayerEdition> edition;
  return edition;
}
}  // namespace

// Fetch this anew for each use: SetFeatures or Reset may destroy the object behind an earlier
// reference.
InventoryFeatures& features() {
  static InventoryFeatures none;
  return Features() ? *Features() : none;
}
void SetFeatures(std::shared_ptr<InventoryFeatures> e) { Features() = std::move(e); }
PlayerEdition& edition() {
  static PlayerEdition bridge;
  return Edition() ? *Edition() : bridge;
}
// Passing null empties the slot, which brings the bridge-backed default back.
void SetEdition(std::shared_ptr<PlayerEdition> e) { Edition() = std::move(e); }
void Reset() {
  Features().reset();
  Edition().reset();
}
}  // namespace InventoryServices
