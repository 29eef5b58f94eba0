/*
 * Guards calls to the panel manager: the prefab is loaded first, and a missing one or a thrown
 * std::exception becomes a log line and a false result. Popups and full screens take the same path
 * and differ only in the manager call. The other helpers pick a path or one of these two routes.
 */
#include "hud/screen_opener.h"

#include <exception>

#include "engine/debug.h"
#include "engine/resources.h"
#include "ui/panel_manager.h"

namespace hud {

namespace {
bool Missing(const std::string& path) {
  if (engine::Resources::Load<engine::GameObject>(path)) return false;
  engine::Debug::LogError("screen " + path + " is missing");
  return true;
}
}  // namespace

bool OpenPopup(const std::string& path, const BundlePtr& bundle) {
  if (Missing(path)) return false;
  // True means only that ShowPopup did not throw; exceptions not derived from std::exception still
  // reach the caller.
  try {
    PanelManager::Instance().ShowPopup(path, bundle);
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError("screen " + path + " could not be opened: " + e.what());
    return false;
  }
}

bool OpenScreen(const std::string& path, const BundlePtr& bundle) {
  if (Missing(path)) return false;
  try {
    PanelManager::Instance().ChangePanel(path, bundle);
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError("screen " + path + " could not be opened: " + e.what());
    return false;
  }
}

bool OpenHeroTeam(const BundlePtr& bundle) { return OpenPopup("panels/HeroTeamPopup", bundle); }

bool OpenActiveBattle(const std::string& path, const BundlePtr& bundle, bool asScreen) {
  return asScreen ? OpenScreen(path, bundle) : OpenPopup(path, bundle);
}

}  // namespace hud
