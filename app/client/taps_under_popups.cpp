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

// What lies over the screens and what lies under it: the screens' canvas (the screen and the
// HUD), the popups below it, the 3D scenes. False while no popup or alert is open.
bool OverAndUnder(engine::GameObject*& over, std::vector<engine::GameObject*>& under) {
  if (!PanelManager::isInstance()) return false;
  const PanelManager& pm = PanelManager::Instance();
  // The first entry is the screen; the popups follow it, the last one on top.
  const std::vector<PanelDataPtr>& panels = pm.panelDatas();
  size_t top = 0;
  for (size_t i = panels.size(); i-- > 1;)
    if (Shown(panels[i]->gameObject())) {
      top = i;
      break;
    }
  over = Shown(pm.curAlert()) ? pm.curAlert() : top ? panels[top]->gameObject() : nullptr;
  if (!over) return false;
  if (engine::Transform* screens = pm.sceneRoot()) under.push_back(screens->gameObject());
  const size_t below = over == pm.curAlert() ? panels.size() : top;
  for (size_t i = 1; i < below; ++i)
    if (Shown(panels[i]->gameObject())) under.push_back(panels[i]->gameObject());
  for (engine::GameObject* scene : snapshot::SceneRootsWithCameras())
    if (!scene->GetComponent<uikit::UIRoot>()) under.push_back(scene);
  return true;
}

// The path a root's records' paths follow: the names above it.
std::string PrefixOf(const engine::GameObject* root) {
  const engine::Transform* up = root->transform()->parent();
  return up ? FullPath(up->gameObject()) + "/" : "";
}

// Whether `go` is `top` or lies under it.
bool AtOrUnder(const engine::GameObject* go, const engine::GameObject* top) {
  for (const engine::Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject() == top) return true;
  return false;
}

// The walk from `from` meets `go` (one under it): nothing between them is on its way out.
bool Reaches(const engine::GameObject* from, const engine::GameObject* go) {
  const engine::World& world = engine::World::Instance();
  for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
    if (world.DueForDestroy(t->gameObject())) return false;
    if (t->gameObject() == from) return true;
  }
  return false;
}

// A look's lists: the records (each with the path above its root) and the points they are tried at.
struct TapBuffers {
  std::vector<uikit::UIElement> own;  // walked for this look alone
  std::vector<const uikit::UIElement*> records;
  std::vector<size_t> prefixOf;
  std::vector<std::string> prefixes;
  std::vector<engine::Vector2> points;
  std::vector<size_t> pointsOf;  // each record's first point, then the end
  std::vector<engine::GameObject*> taken;
};

// Every tap tried at once: the colliders placed once for all the points.
std::vector<TapUnderPopup> TapsThrough(const engine::GameObject* over, TapBuffers& b) {
  std::vector<TapUnderPopup> out;
  const size_t used = b.records.size();
  b.points.resize(used * kTapPoints);
  size_t points = 0;
  for (const uikit::UIElement* e : b.records) {
    b.pointsOf.push_back(points);
    if (e->hasCollider && e->colliderEnabled) points += TapPoints(*e, b.points.data() + points);
  }
  b.pointsOf.push_back(points);
  b.taken.resize(points);
  uikit::UICamera::RaycastEach(std::span(b.points.data(), points), std::span(b.taken.data(), points));
  const std::string overPath = FullPath(over);
  for (size_t i = 0; i < used; ++i) {
    const uikit::UIElement& e = *b.records[i];
    const auto from = b.taken.begin() + static_cast<std::ptrdiff_t>(b.pointsOf[i]);
    const auto to = b.taken.begin() + static_cast<std::ptrdiff_t>(b.pointsOf[i + 1]);
    if (std::find(from, to, e.object) != to) out.push_back({b.prefixes[b.prefixOf[i]] + e.path, overPath});
  }
  return out;
}

}  // namespace

std::vector<TapUnderPopup> TapsUnderPopup() {
  engine::GameObject* over = nullptr;
  std::vector<engine::GameObject*> under;
  if (!OverAndUnder(over, under)) return {};
  // (made for the look and let go after it: a look of taps comes once a screen)
  TapBuffers b;
  std::vector<size_t> firsts;  // where each root's records start, then their end
  size_t used = 0;
  for (engine::GameObject* root : under) {
    if (!Shown(root)) continue;
    b.prefixes.push_back(PrefixOf(root));
    firsts.push_back(used);
    uikit::CollectUIOver(root, uikit::TapTests::Skip, uikit::Below::Taps, b.own, used);
  }
  firsts.push_back(used);
  for (size_t k = 0; k + 1 < firsts.size(); ++k)
    for (size_t i = firsts[k]; i < firsts[k + 1]; ++i) {
      b.records.push_back(&b.own[i]);
      b.prefixOf.push_back(k);
    }
  return TapsThrough(over, b);
}

std::vector<TapUnderPopup> TapsUnderPopup(ScreenWalk& walk) {
  engine::GameObject* over = nullptr;
  std::vector<engine::GameObject*> under;
  if (!OverAndUnder(over, under)) return {};
  TapBuffers b;
  // Each root's records: those under it of the walk's root it lies in, else a walk of its own.
  struct From {
    std::span<const uikit::UIElement> records;
    const engine::GameObject* root;  // those under it (null: all)
  };
  std::vector<From> froms;
  std::vector<size_t> owns;  // where the own walks' records start, then their end
  size_t used = 0;
  const std::vector<engine::GameObject*>& taken = walk.taken();
  for (engine::GameObject* root : under) {
    if (!Shown(root)) continue;
    const auto in = std::find_if(taken.begin(), taken.end(),
                                 [root](const engine::GameObject* r) { return r && Reaches(r, root); });
    if (in != taken.end()) {
      b.prefixes.push_back(PrefixOf(*in));
      froms.push_back({walk.TapsOf(static_cast<size_t>(in - taken.begin())), root});
      continue;
    }
    b.prefixes.push_back(PrefixOf(root));
    froms.push_back({{}, nullptr});
    owns.push_back(used);
    uikit::CollectUIOver(root, uikit::TapTests::Skip, uikit::Below::Taps, b.own, used);
  }
  owns.push_back(used);
  // (the own walks' records have their place now)
  size_t own = 0;
  for (size_t k = 0; k < froms.size(); ++k) {
    if (!froms[k].root) {
      froms[k].records = std::span<const uikit::UIElement>(b.own).subspan(owns[own], owns[own + 1] - owns[own]);
      ++own;
    }
    for (const uikit::UIElement& e : froms[k].records)
      if (!froms[k].root || (e.object && AtOrUnder(e.object, froms[k].root))) {
        b.records.push_back(&e);
        b.prefixOf.push_back(k);
      }
  }
  return TapsThrough(over, b);
}

void NoteTapsUnderPopup(const std::string& screen, ScreenWalk& walk, std::map<std::string, std::string>& found) {
  for (const TapUnderPopup& t : TapsUnderPopup(walk)) found.try_emplace(t.widget + " under " + t.popup, screen);
}

}  // namespace client
