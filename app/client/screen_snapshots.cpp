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
  // The scene is the bottom of the stack: the top one is a popup only when it is another.
  if (!pm.curPopup() || pm.curPopup() == pm.curScene()) return scene;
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
