#include "taps_under_popups.h"

#include <algorithm>
#include <iterator>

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

// Looking is not touching: the hit tests leave the touch state as the last touch set it.
class TouchStateKept {
 public:
  TouchStateKept() = default;
  TouchStateKept(const TouchStateKept&) = delete;
  TouchStateKept& operator=(const TouchStateKept&) = delete;
  ~TouchStateKept() {
    uikit::UICamera::lastHit = hit_;
    uikit::UICamera::lastWorldPosition = world_;
    uikit::UICamera::current = current_;
    uikit::UICamera::currentCamera = camera_;
  }

 private:
  uikit::UICamera::RaycastHit hit_ = uikit::UICamera::lastHit;
  engine::Vector3 world_ = uikit::UICamera::lastWorldPosition;
  uikit::UICamera* current_ = uikit::UICamera::current;
  engine::Ref<engine::Camera> camera_ = uikit::UICamera::currentCamera;
};

// Whether a tap on the part of the collider's box on the screen reaches the object: at its
// middle, or a quarter in from each corner (a big one's middle may lie under the popup's
// body while its sides show beside it).
bool TakesATap(const uikit::UIElement& e) {
  const engine::Rect& c = e.colliderRect;
  const float x0 = std::max(c.x, 0.0f), y0 = std::max(c.y, 0.0f);
  const float x1 = std::min(c.xMax(), static_cast<float>(engine::Screen::width()));
  const float y1 = std::min(c.yMax(), static_cast<float>(engine::Screen::height()));
  if (x1 <= x0 || y1 <= y0) return false;
  const float w = x1 - x0, h = y1 - y0;
  const engine::Vector2 points[] = {{x0 + w / 2, y0 + h / 2},
                                    {x0 + w / 4, y0 + h / 4},
                                    {x0 + w * 3 / 4, y0 + h / 4},
                                    {x0 + w / 4, y0 + h * 3 / 4},
                                    {x0 + w * 3 / 4, y0 + h * 3 / 4}};
  return std::any_of(std::begin(points), std::end(points),
                     [&e](engine::Vector2 p) { return uikit::UICamera::Raycast(p) == e.object; });
}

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
  const TouchStateKept kept;
  for (engine::GameObject* root : under) {
    if (!Shown(root)) continue;
    const engine::Transform* up = root->transform()->parent();
    const std::string prefix = up ? FullPath(up->gameObject()) + "/" : "";
    for (const uikit::UIElement& e : uikit::CollectUI(root, uikit::TapTests::Skip)) {
      if (!e.hasCollider || !e.colliderEnabled || !TakesATap(e)) continue;
      out.push_back({prefix + e.path, overPath});
    }
  }
  return out;
}

void NoteTapsUnderPopup(const std::string& screen, std::map<std::string, std::string>& found) {
  for (const TapUnderPopup& t : TapsUnderPopup()) found.try_emplace(t.widget + " under " + t.popup, screen);
}

}  // namespace client
