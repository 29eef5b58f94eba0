#pragma once
// Opening a screen by its prefab path from a button or a module jump. A screen
// whose prefab is not there yet is logged and skipped, so that one missing
// screen does not fail the tap (or the bus event) that asked for it.
#include <string>

#include "bundle/bundle.h"

namespace hud {
// PanelManager.ShowPopup; false (logged) when it could not be opened.
bool OpenPopup(const std::string& path, const BundlePtr& bundle);
// PanelManager.ChangePanel; false (logged) when it could not be started.
bool OpenScreen(const std::string& path, const BundlePtr& bundle);
// The team screen at the bundle's "teamPos".
bool OpenHeroTeam(const BundlePtr& bundle);
// The activity battles: the hall as a screen, or the popup on one activity.
bool OpenActiveBattle(const std::string& path, const BundlePtr& bundle, bool asScreen);
}  // namespace hud
