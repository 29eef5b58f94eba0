/*
 * Keeps the one HudFeatures object that the HUD calls through, starting with a default whose
 * palace and task calls only log an error.
 */
#include "ui/hud/hud_services.h"

#include "engine/debug.h"

namespace {
std::shared_ptr<HudFeatures>& Installed() {
  static std::shared_ptr<HudFeatures> features = std::make_shared<HudFeatures>();
  return features;
}
}  // namespace

void HudFeatures::EnterPalace(int targetType, const BundlePtr&) {
  engine::Debug::LogError("palace entry is not available yet (target type " + std::to_string(targetType) + ")");
}

void HudFeatures::ShowTaskPanel(const BundlePtr&) { engine::Debug::LogError("the task list is not available yet"); }

HudFeatures& HudServices::features() { return *Installed(); }

void HudServices::SetFeatures(std::shared_ptr<HudFeatures> features) {
  // Null becomes a fresh default, so features() can dereference without a check.
  Installed() = features ? std::move(features) : std::make_shared<HudFeatures>();
}
