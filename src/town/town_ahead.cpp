/*
 * Loads the town's prefabs in advance while the main menu is the next scene, at most one per frame
 * to spread the cost. Update counts the waiting frames, then walks the list from Templates, with
 * next_ remembering its place between frames.
 */
#include "town/town_ahead.h"

#include "config/tables/audio_effect.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "hud/hud_prefabs.h"
#include "player/model/config_tables.h"
#include "town/main_menu_panel.h"
#include "town/scene_items.h"
#include "town/town_prefabs.h"
#include "ui/panel_manager.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "world/scene_manager.h"
#include "world/shading/scene_item_3d.h"

std::vector<std::string> TownAhead::Templates() {
  std::vector<std::string> paths = {MainMenuPanel::kPath, HudPrefabs::kBaseUIPanel, SceneItem3D::kPrefab};
  UIEffectConfig* effects = ConfigTable<UIEffectConfig>();
  // The effect joins the list only if its table is there and has an entry for it.
  if (effects && effects->getEffect(MainMenuPanel::kFightEffect))
    paths.push_back(effects->GetEffecetUrl(MainMenuPanel::kFightEffect));
  paths.push_back(town_prefabs::kMenu3D);
  paths.push_back(std::string(SceneManager::SCENE_PERFAB_PATH) + MainMenuPanel::kScene);
  paths.push_back(MainMenuPanel::kSceneItems);
  return paths;
}

void TownAhead::Update() {
  PanelManager& panels = PanelManager::Instance();
  if (!panels.inited() || panels.nextScenePath() != MainMenuPanel::kPath) {
    // Leaving the wait resets both counters, so the next wait starts from the top of the list.
    waitingFrames_ = 0;
    next_ = 0;
    return;
  }
  if (++waitingFrames_ < kFirstFrame) return;
  // The glow's atlas files are read on the worker meanwhile, as the town screen's wake asks.
  if (waitingFrames_ == kFirstFrame) UiEffectPrefabs::ReadAhead();
  const std::vector<std::string> paths = Templates();
  while (next_ < paths.size()) {
    const std::string& path = paths[next_++];
    // Missing or already loaded prefabs are passed over within the same frame.
    if (!engine::Resources::HasPrefab(path) || engine::Resources::IsPrefabLoaded(path)) continue;
    // next_ has already moved on, so a failed load is not retried during this wait; built_ counts
    // successes only.
    if (engine::Resources::Load<engine::GameObject>(path)) ++built_;
    return;
  }
}
