/*
 * Keeps the one installed set of features and supplies the default bodies, so callers can use a
 * feature without asking whether it is there.
 */
#include "hud/hud_services.h"

#include "core/language_util.h"
#include "engine/debug.h"
#include "uikit/ui_label.h"

namespace {
std::shared_ptr<HudFeatures>& Installed() {
  // Made on first use, so it is ready however early it is asked for.
  static std::shared_ptr<HudFeatures> features = std::make_shared<HudFeatures>();
  return features;
}
}  // namespace

void HudFeatures::EnterPalace(int targetType, const BundlePtr&) {
  engine::Debug::LogError("palace entry is not available yet (target type " + std::to_string(targetType) + ")");
}

void HudFeatures::ShowTaskPanel(const BundlePtr&) { engine::Debug::LogError("the task list is not available yet"); }

void HudFeatures::CountDown(uikit::UILabel* label, int seconds, const std::string& format) {
  if (label && !format.empty()) label->set_text(LanguageUtil::FormatTime(seconds, format));
}

bool HudFeatures::GetHeroAvatar(int, engine::Material*&, engine::Rect&) { return false; }

void HudFeatures::LoadRolePhoto(std::function<void(engine::Texture*)> loaded) {
  engine::Debug::LogError("role photos are not available yet");
  // The callback runs even on failure, so a waiting caller gets its answer.
  if (loaded) loaded(nullptr);
}

HudFeatures& HudServices::features() { return *Installed(); }

void HudServices::SetFeatures(std::shared_ptr<HudFeatures> features) {
  // Null is turned into a fresh default because features() dereferences the pointer unchecked.
  Installed() = features ? std::move(features) : std::make_shared<HudFeatures>();
}
