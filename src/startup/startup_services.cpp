/*
 * Start-up's adapters forward card and inventory calls to the bridge paths, the effect manager and
 * the guqin screen. HudLoader instead polls the current scene's name each frame and acts only when
 * it changes.
 */
#include "startup/startup_services.h"

#include "battle_view/effects/effect_manager.h"
#include "core/main_state.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "login/bridge/address_config.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_prefabs.h"
#include "palace/qinpu_panel.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "world/scene_manager.h"

std::string BridgeCardPlatform::getSDKCardDatapath() { return AddressConfig::getSDKCardDatapath(); }

// Returns a path, not a yes or no, despite the name.
std::string BridgeCardPlatform::isExitFile(const std::string& id) { return AddressConfig::getHeadImagePath(id); }

engine::GameObject* StartupInventoryFeatures::ShowSceneEffect(int effectId, engine::Transform* parent) {
  return EffectManager::GetOrCreate()->ShowSceneEffect(effectId, parent);
}

void StartupInventoryFeatures::ShowQinpuPanel() { QinpuPanel::ShowQinpuPanel(); }

void HudLoader::Update() {
  const std::string& scene = SceneManager::currentScene();
  if (scene == seenScene_) return;
  // Marked before the checks below, so a missing root or prefab is logged once per scene change,
  // not every frame; the next attempt waits for the name to change again.
  seenScene_ = scene;
  // Returning to town with the HUD still up stops here, so loads_ stays at 1.
  if (scene != SceneManager::SCENE_MAIN3D || BaseUIPanel::Instance()) return;
  engine::GameObject* root = MainState::UIRoot.get();
  UIConfig* config = root ? root->GetComponent<UIConfig>() : nullptr;
  engine::Transform* canvas = config && config->contentCanvas ? config->contentCanvas.get() : nullptr;
  if (!canvas) {
    engine::Debug::LogError("the town scene is up but there is no UI root for the HUD");
    return;
  }
  if (HudPrefabs::LoadHud(canvas)) {
    ++loads_;
  } else {
    engine::Debug::LogError(std::string("no prefab ") + HudPrefabs::kBaseUIPanel);
  }
}
