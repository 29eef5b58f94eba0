#include "taps_under_popups.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "tools/snapshot/snapshot_recorder.h"
#include "ui/panel_manager.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_root.h"

namespace client {
namespace {

// Names from the top root down to `go`, "/" between, as the text walk of the top root prints them.
std::string FullPath(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy() && !engine::World::Instance().DueForDestroy(go);
}

// The points a tap on the part of the collider's box on the screen is tried at: its middle,
// and a quarter in from each corner (a big one's middle may lie under the popup's body while
// its sides show beside it). None when no part of it is on the screen.
size_t TapPoints(const uikit::UIElement& e, engine::Vector2* points) {
  const engine::Rect& c = e.colliderRect;
  const float x0 = std::max(c.x, 0.0f), y0 = std::max(c.y, 0.0f);
  const float x1 = std::min(c.xMax(), static_cast<float>(engine::Screen::width()));
  const float y1 = std::min(c.yMax(), static_cast<float>(engine::Screen::height()));
  if (x1 <= x0 || y1 <= y0) return 0;
  const float w = x1 - x0, h = y1 - y0;
  const engine::Vector2 all[] = {{x0 + w / 2, y0 + h / 2},
                                 {x0 + w / 4, y0 + h / 4},
                                 {x0 + w * 3 / 4, y0 + h / 4},
                                 {x0 + w / 4, y0 + h * 3 / 4},
                                 {x0 + w * 3 / 4, y0 + h * 3 / 4}};
  std::copy(std::begin(all), std::end(all), points);
  return std::size(all);
}
constexpr size_t kTapPoints = 5;

// A look's lists: the records and the points they are tried at.
struct TapBuffers {
  std::vector<uikit::UIElement> records;
  std::vector<size_t> firsts;  // where each root's records start, then their end
  std::vector<std::string> prefixes;
  std::vector<engine::Vector2> points;
  std::vector<size_t> pointsOf;  // each record's first point, then the end
  std::vector<engine::GameObject*> taken;
};

}  // namespace

std::vector<TapUnderPopup> TapsUnderPopup() {
  std::vector<TapUnderPopup> out;
  if (!PanelManager::isInstance()) return out;
  const PanelManager& pm = PanelManager::Instance();
  // The first entry is the screen; the popups follow it, the last one on top.
  const std::vector<PanelDataPtr>& panels = pm.panelDatas();
  size_t top = 0;
  for (size_t i = panels.size(); i-- > 1;)
    if (Shown(panels[i]->gameObject())) {
      top = i;
      break;
    }
  engine::GameObject* over = Shown(pm.curAlert()) ? pm.curAlert() : top ? panels[top]->gameObject() : nullptr;
  if (!over) return out;
  // Under it: the screens' canvas (the screen and the HUD), the popups below it, the 3D scenes.
  std::vector<engine::GameObject*> under;
  if (engine::Transform* screens = pm.sceneRoot()) under.push_back(screens->gameObject());
  const size_t below = over == pm.curAlert() ? panels.size() : top;
  for (size_t i = 1; i < below; ++i)
    if (Shown(panels[i]->gameObject())) under.push_back(panels[i]->gameObject());
  for (engine::GameObject* scene : snapshot::SceneRootsWithCameras())
    if (!scene->GetComponent<uikit::UIRoot>()) under.push_back(scene);
  const std::string overPath = FullPath(over);
  // Every tap tried at once: the colliders placed once for all the points.
  // (made for the look and let go after it: a look of taps comes once a screen)
  TapBuffers b;
  size_t used = 0;
  b.firsts.clear();
  b.prefixes.clear();
  for (engine::GameObject* root : under) {
    if (!Shown(root)) continue;
    const engine::Transform* up = root->transform()->parent();
    b.prefixes.push_back(up ? FullPath(up->gameObject()) + "/" : "");
    b.firsts.push_back(used);
    uikit::CollectUIOver(root, uikit::TapTests::Skip, uikit::Below::Taps, b.records, used);
  }
  b.firsts.push_back(used);
  b.points.resize(used * kTapPoints);
  b.pointsOf.clear();
  size_t points = 0;
  for (size_t i = 0; i < used; ++i) {
    b.pointsOf.push_back(points);
    const uikit::UIElement& e = b.records[i];
    if (e.hasCollider && e.colliderEnabled) points += TapPoints(e, b.points.data() + points);
  }
  b.pointsOf.push_back(points);
  b.taken.resize(points);
  uikit::UICamera::RaycastEach(std::span(b.points.data(), points), std::span(b.taken.data(), points));
  for (size_t k = 0; k + 1 < b.firsts.size(); ++k)
    for (size_t i = b.firsts[k]; i < b.firsts[k + 1]; ++i) {
      const uikit::UIElement& e = b.records[i];
      const auto from = b.taken.begin() + static_cast<std::ptrdiff_t>(b.pointsOf[i]);
      const auto to = b.taken.begin() + static_cast<std::ptrdiff_t>(b.pointsOf[i + 1]);
      if (std::find(from, to, e.object) != to) out.push_back({b.prefixes[k] + e.path, overPath});
    }
  return out;
}

void NoteTapsUnderPopup(const std::string& screen, std::map<std::string, std::string>& found) {
  for (const TapUnderPopup& t : TapsUnderPopup()) found.try_emplace(t.widget + " under " + t.popup, screen);
}

}  // namespace client
