#include "screen_snapshots.h"

#include <system_error>

#include "engine/debug.h"
#include "tools/snapshot/snapshot_recorder.h"
#include "ui/panel_manager.h"

namespace client {

std::string CurrentScreenName() {
  if (!PanelManager::isInstance()) return {};
  const PanelManager& pm = PanelManager::Instance();
  if (!pm.inited()) return {};
  std::string scene = pm.GetCurrentSceneName();
  // A screen asked for that has no prefab here is named by its path.
  const std::string& path = pm.GetCurrentScenePath();
  if (scene.empty() && !path.empty()) scene = path.substr(path.rfind('/') + 1) + "-missing";
  // The scene is the bottom of the stack: the top one is a popup only when it is
  // another that is still open (not the scene being replaced).
  engine::GameObject* popup = pm.curPopup();
  bool open = false;
  for (size_t i = 1; i < pm.panelDatas().size(); ++i) open = open || pm.panelDatas()[i]->gameObject() == popup;
  if (!popup || popup == pm.curScene() || !open) return scene;
  return scene + "+" + pm.GetCurrentPopupName();
}

bool StartScreenSnapshots(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    engine::Debug::LogError("cannot make the snapshot folder " + folder.string() +
                            (ec ? ": " + ec.message() : std::string()));
    return false;
  }
  snapshot::StartSnapshots(folder, CurrentScreenName);
  engine::Debug::Log("client: snapshots of each screen go to " + folder.string());
  return true;
}

}  // namespace client
