#pragma once
// The main HUD's prefab and the top bar that full screens embed, built in
// code as the art would lay them out on the 640 x 960 canvas.
#include "engine/game_object.h"

class BaseTopPopup;

namespace HudPrefabs {

inline constexpr const char* kBaseUIPanel = "panels/BaseUIPanel";

// Registers the HUD's prefabs.
void Register();
// Points the panel manager's HUD hook (shown or hidden with the screens) at
// the HUD.
void InstallHooks();
// The top bar under `parent` (a screen's root).
BaseTopPopup* BuildTopBar(engine::GameObject* parent);
// Loads the HUD under the UI root's scene canvas (the instance, or null).
engine::GameObject* LoadHud(engine::Transform* parent);

}  // namespace HudPrefabs
