#include "screen_snapshots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "tools/snapshot/snapshot_recorder.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_base.h"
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

std::string ScreenTransition() {
  if (!PanelManager::isInstance()) return {};
  const PanelManager& pm = PanelManager::Instance();
  if (!pm.inited()) return {};
  if (pm.pendingSceneChanges() > 0) return "changing";
  if (const GameMasks* masks = GameMasks::instance()) {
    const bool colour = masks->widgetColor && masks->widgetColor->gameObject()->activeInHierarchy();
    const bool loading = masks->widgetLoading && masks->widgetLoading->activeInHierarchy();
    if (colour || loading) return "changing";
  }
  // The top entry is the newest screen or popup; it is in place once its bundle and start have both come.
  if (!pm.panelDatas().empty())
    if (const PanelBase* top = pm.panelDatas().back()->panelBase(); top && top->initCount() > 0) return "opening";
  return {};
}

namespace {
std::string& Mark() {
  static std::string mark;
  return mark;
}
}  // namespace

void MarkSnapshot(const std::string& mark) { Mark() = mark; }

namespace {
// The game time the running fight started at; none between fights.
std::optional<double>& FightStart() {
  static std::optional<double> start;
  return start;
}

std::unique_ptr<FuncMsgHandler>& FightWatch() {
  static std::unique_ptr<FuncMsgHandler> watch;
  return watch;
}
}  // namespace

void WatchFightsForSnapshots() {
  MsgManager& bus = MsgManager::Instance();
  if (FightWatch()) bus.RemoveMsgHandler(FightWatch().get());
  FightStart().reset();
  FightWatch() = std::make_unique<FuncMsgHandler>(
      [](int msgID, const BundlePtr&) {
        if (msgID == MsgID::FIGHT_START) FightStart() = engine::Time::time();
        else FightStart().reset();
      },
      "SnapshotFightClock");
  bus.AddMsgHandler(MsgID::FIGHT_START, FightWatch().get());
  bus.AddMsgHandler(MsgID::FIGHT_END, FightWatch().get());
}

std::string FightTimeMark() {
  if (!FightStart()) return {};
  const double elapsed = std::max(0.0, static_cast<double>(engine::Time::time()) - *FightStart());
  const double step = std::floor(elapsed / kFightPictureStep + 1e-6) * kFightPictureStep;
  char text[32];
  std::snprintf(text, sizeof text, "fight-%.1fs", step);
  return text;
}

std::string SnapshotScreenName() {
  std::string name = CurrentScreenName();
  const std::string transition = ScreenTransition();
  if (!transition.empty()) name += "-" + transition;
  if (const std::string fight = FightTimeMark(); !fight.empty()) name += "+" + fight;
  return Mark().empty() ? name : name + "+" + Mark();
}

bool StartScreenSnapshots(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    engine::Debug::LogError("cannot make the snapshot folder " + folder.string() +
                            (ec ? ": " + ec.message() : std::string()));
    return false;
  }
  WatchFightsForSnapshots();
  snapshot::StartSnapshots(folder, SnapshotScreenName);
  // Screenshots the game takes (the share picture) then show the screen, as on a phone.
  snapshot::PaintCameraTargets(true);
  engine::Debug::Log("client: snapshots of each screen go to " + folder.string());
  return true;
}

}  // namespace client
