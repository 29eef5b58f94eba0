#include "uikit/ui_camera.h"

#include <array>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/input.h"
#include "engine/physics.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/world.h"
#include "uikit/instance_list.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace uikit {
namespace {

using Cameras = InstanceList<UICamera>;

struct LastClick {
  engine::Ref<engine::GameObject> target;
  double time = -1;
};
LastClick& lastClick() {
  static LastClick c;
  return c;
}

// Whether the hovered object was told so (a finger's target is hovered without a word).
bool& hoverAnnounced() {
  static bool announced = false;
  return announced;
}

// The lowest depth of the enabled widgets at and under `go` on active objects, read in place
// (a batch asks it of every collider's object).
void LowestWidgetDepth(const engine::GameObject* go, int& best) {
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components())
    if (c->alive())
      if (auto* w = c->As<UIWidget>(); w && w->enabled()) best = std::min(best, w->raycastDepth());
  for (const auto& child : go->children()) LowestWidgetDepth(child.get(), best);
}

int DepthOf(engine::GameObject* go) {
  if (auto* w = go->GetComponent<UIWidget>()) return w->raycastDepth();
  int best = INT_MAX;
  LowestWidgetDepth(go, best);
  if (best != INT_MAX) return best;
  if (UIPanel* p = UIPanel::Find(go->transform())) return p->depth() * 1000;
  return 0;
}

// `nearest`: the panel at or above the object.
bool InsideClippingFrom(UIPanel* nearest, Vector3 world) {
  for (UIPanel* p = nearest; p;) {
    if (!p->IsVisible(world)) return false;
    engine::Transform* up = p->transform()->parent();
    p = up ? UIPanel::Find(up) : nullptr;
  }
  return true;
}

bool InsideClipping(engine::GameObject* go, Vector3 world) { return InsideClippingFrom(UIPanel::Find(go->transform()), world); }

// Where an object comes in a walk of the world from its roots, children in
// order: the root's place, then each ancestor's sibling index down to it.
int RootPlace(const engine::Transform* root) {
  const auto& roots = engine::World::Instance().roots();
  int place = 0;
  while (place < static_cast<int>(roots.size()) && roots[static_cast<size_t>(place)]->transform() != root) ++place;
  return place;
}

int DepthInTree(const engine::Transform* t) {
  int depth = 0;
  for (; t->parent(); t = t->parent()) ++depth;
  return depth;
}

// Whether `a` comes before `b` in that walk, found in place (a tap's pick asks it of each hit).
bool EarlierInTree(engine::GameObject* a, engine::GameObject* b) {
  engine::Transform* x = a->transform();
  engine::Transform* y = b->transform();
  int dx = DepthInTree(x), dy = DepthInTree(y);
  // An ancestor comes before what is under it.
  while (dx > dy) {
    x = x->parent();
    --dx;
    if (x == y) return false;
  }
  while (dy > dx) {
    y = y->parent();
    --dy;
    if (y == x) return true;
  }
  if (x == y) return false;
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (!x->parent()) return RootPlace(x) < RootPlace(y);
  return x->GetSiblingIndex() < y->GetSiblingIndex();
}

// The object a ray through the UI reaches: of the live colliders it hits on
// the mask's layers (an object's nearest one counting, inside its panels'
// clipping), the one of the highest depth; at equal depths the later in the
// world's tree order, which draws on top. The colliders are few beside the
// objects, so they are what is searched.
engine::GameObject* UiPick(const engine::Ray& ray, float max_distance, int mask, UICamera::RaycastHit& out) {
  struct Hit {
    engine::GameObject* go;
    engine::RaycastHit hit;
  };
  // Kept with its room: a pick is not asked from inside a pick.
  static std::vector<Hit> hits;
  hits.clear();
  engine::RaycastHit h;
  for (engine::Collider* c : engine::Physics::colliders()) {
    if (!c || !c->Raycast(ray, h, max_distance)) continue;  // Raycast asks isLive first
    engine::GameObject* go = c->gameObject();
    const int layer = go->layer();
    if (layer < 0 || layer >= 32 || (mask & (1 << layer)) == 0) continue;
    auto same = std::find_if(hits.begin(), hits.end(), [go](const Hit& x) { return x.go == go; });
    if (same == hits.end()) {
      hits.push_back({go, h});
    } else if (h.distance < same->hit.distance) {
      same->hit = h;
    }
  }
  engine::GameObject* best = nullptr;
  int best_depth = INT_MIN;
  for (const Hit& x : hits) {
    if (!InsideClipping(x.go, x.hit.point)) continue;
    const int d = DepthOf(x.go);
    if (best && d < best_depth) continue;
    if (best && d == best_depth && EarlierInTree(x.go, best)) continue;
    best = x.go;
    best_depth = d;
    out = {x.hit.collider, x.hit.point, x.hit.normal, x.hit.distance, d};
  }
  hits.clear();
  return best;
}

// Enabled event cameras from the highest depth down; at equal depth UI
// cameras first, then the one enabled last.
// Few cameras: held in place and put in order by an insertion sort (stable), so that a tap's
// search for its camera allocates nothing; more than the room are left out of the order's end.
struct CameraOrder {
  static constexpr size_t kRoom = 32;
  std::array<UICamera*, kRoom> items{};
  size_t count = 0;
  UICamera* const* begin() const { return items.data(); }
  UICamera* const* end() const { return items.data() + count; }
};

CameraOrder ByDepth() {
  CameraOrder out;
  const auto& all = Cameras::items();
  for (auto it = all.rbegin(); it != all.rend() && out.count < CameraOrder::kRoom; ++it) out.items[out.count++] = *it;
  auto depth = [](const UICamera* c) {
    engine::Camera* cam = c->cachedCamera();
    return cam ? cam->depth : 0.0f;
  };
  auto before = [&](const UICamera* a, const UICamera* b) {
    if (depth(a) != depth(b)) return depth(a) > depth(b);
    return a->eventType == UICamera::EventType::UI_3D && b->eventType != UICamera::EventType::UI_3D;
  };
  for (size_t i = 1; i < out.count; ++i)
    for (size_t j = i; j > 0 && before(out.items[j], out.items[j - 1]); --j) std::swap(out.items[j], out.items[j - 1]);
  return out;
}

float FallbackUnitsPerPixel() { return 2.0f / static_cast<float>(std::max(1, engine::Screen::height())); }

}  // namespace

const std::vector<UICamera*>& UICamera::list() { return Cameras::items(); }

UICamera* UICamera::mainCamera() {
  UICamera* any = nullptr;
  for (UICamera* c : ByDepth()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->eventType == EventType::UI_3D) return c;
    if (!any) any = c;
  }
  return any;
}

engine::Camera* UICamera::cachedCamera() const { return GetComponent<engine::Camera>(); }

int UICamera::eventMask() const {
  engine::Camera* cam = cachedCamera();
  return (cam ? cam->cullingMask : -1) & eventReceiverMask;
}

void UICamera::Awake() {
  if (GetComponent<engine::Camera>()) return;
  auto* cam = gameObject()->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 1;
  cam->nearClipPlane = -10;
  cam->farClipPlane = 10;
  cam->clearFlags = engine::CameraClearFlags::Depth;
}

float UICamera::worldUnitsPerPixel() const {
  engine::Camera* cam = cachedCamera();
  if (!cam) return FallbackUnitsPerPixel();
  float h = std::max(1.0f, cam->pixelRect().height);
  if (cam->orthographic) return 2.0f * cam->orthographicSize / h;
  return 2.0f * std::tan(cam->fieldOfView * engine::Mathf::Deg2Rad * 0.5f) / h;
}

Vector3 UICamera::ScreenToWorldPoint(Vector2 screen) const {
  if (engine::Camera* cam = cachedCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  Vector3 origin = transform() ? transform()->position() : Vector3::zero();
  float k = FallbackUnitsPerPixel();
  return {origin.x + (screen.x - engine::Screen::width() * 0.5f) * k,
          origin.y + (screen.y - engine::Screen::height() * 0.5f) * k, origin.z};
}

Vector2 UICamera::WorldToScreenPoint(Vector3 world) const {
  if (engine::Camera* cam = cachedCamera()) return cam->WorldToScreenPoint(world);
  Vector3 origin = transform() ? transform()->position() : Vector3::zero();
  float k = FallbackUnitsPerPixel();
  return {(world.x - origin.x) / k + engine::Screen::width() * 0.5f,
          (world.y - origin.y) / k + engine::Screen::height() * 0.5f};
}

float UICamera::WorldUnitsPerPixel() {
  if (UICamera* c = mainCamera()) return c->worldUnitsPerPixel();
  return FallbackUnitsPerPixel();
}

Vector3 UICamera::ScreenToWorld(Vector2 screen) {
  if (UICamera* c = mainCamera()) return c->ScreenToWorldPoint(screen);
  float k = FallbackUnitsPerPixel();
  return {(screen.x - engine::Screen::width() * 0.5f) * k, (screen.y - engine::Screen::height() * 0.5f) * k, 0};
}

Vector2 UICamera::WorldToScreen(Vector3 world) {
  if (UICamera* c = mainCamera()) return c->WorldToScreenPoint(world);
  float k = FallbackUnitsPerPixel();
  return {world.x / k + engine::Screen::width() * 0.5f, world.y / k + engine::Screen::height() * 0.5f};
}

engine::GameObject* UICamera::RaycastThis(Vector2 screen, RaycastHit& hit) const {
  engine::Camera* cam = cachedCamera();
  if (!cam) return nullptr;
  engine::Rect r = cam->pixelRect();
  if (screen.x < r.xMin() || screen.x > r.xMax() || screen.y < r.yMin() || screen.y > r.yMax()) return nullptr;
  engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  float reach = cam->farClipPlane - cam->nearClipPlane;
  int mask = eventMask();
  if (eventType == EventType::World_3D) {
    engine::RaycastHit h;
    if (!engine::Physics::Raycast(ray, h, reach, mask)) return nullptr;
    hit = {h.collider, h.point, h.normal, h.distance, 0};
    engine::Collider* c = h.collider.get();
    return c ? c->gameObject() : nullptr;
  }
  UICamera::RaycastHit picked;
  engine::GameObject* best = UiPick(ray, reach, mask, picked);
  if (best) hit = picked;
  return best;
}

engine::GameObject* UICamera::Raycast(Vector2 screen) {
  for (UICamera* c : ByDepth()) {
    if (!c->isActiveAndEnabled()) continue;
    RaycastHit hit;
    if (engine::GameObject* go = c->RaycastThis(screen, hit)) {
      current = c;
      currentCamera = c->cachedCamera();
      lastHit = hit;
      lastWorldPosition = hit.point;
      return go;
    }
  }
  return nullptr;
}

namespace {
// Camera::ScreenPointToRay's sums, the same to the bit, with the camera's pixels and matrices
// (an inverse among them) taken once for many points.
struct ScreenRays {
  explicit ScreenRays(const engine::Camera& cam)
      : pixels(cam.pixelRect()), inverse(cam.projectionMatrix().inverse()), toWorld(cam.cameraToWorldMatrix()) {}
  engine::Ray At(Vector2 screen) const {
    const float vx = pixels.width != 0 ? (screen.x - pixels.x) / pixels.width : 0;
    const float vy = pixels.height != 0 ? (screen.y - pixels.y) / pixels.height : 0;
    const float x = vx * 2 - 1, y = vy * 2 - 1;
    const Vector3 n = inverse.MultiplyPoint({x, y, -1});
    const Vector3 f = inverse.MultiplyPoint({x, y, 1});
    const Vector3 wn = toWorld.MultiplyPoint3x4(n);
    return engine::Ray(wn, toWorld.MultiplyPoint3x4(f) - wn);
  }
  engine::Rect pixels;
  engine::Matrix4x4 inverse, toWorld;
};

// Cells over the part of the view that rays along z start in (a camera's colliders seen along
// its axis), each listing the boxes across the view that reach into it, in the order given: such
// a ray meets no box but those of its cell, so that list, in that order, is all a pick need try.
// A point's cell and a box's cells come from one rounding, which keeps order, so a point inside a
// box lies in one of the box's cells; a box wholly outside the part is in none, as no ray there
// can start inside it.
class BoxCells {
 public:
  struct Box {
    float x0, x1, y0, y1;
  };
  // The part `area` (finite, x0 <= x1, y0 <= y1); false (and no cells) when a box or the part's
  // measure is not finite: then each ray tries every box.
  bool Place(std::span<const Box> boxes, const Box& area) {
    starts_.clear();
    items_.clear();
    x0_ = area.x0, y0_ = area.y0;
    // About one cell a box: most are small beside the screen, the few big ones (masks, grounds) fill many.
    side_ = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(boxes.size()))) + 1, 1, 48);
    perX_ = area.x1 > area.x0 ? static_cast<float>(side_) / (area.x1 - area.x0) : 0;
    perY_ = area.y1 > area.y0 ? static_cast<float>(side_) / (area.y1 - area.y0) : 0;
    if (!std::isfinite(perX_) || !std::isfinite(perY_)) return false;
    for (const Box& b : boxes)
      if (!std::isfinite(b.x0) || !std::isfinite(b.x1) || !std::isfinite(b.y0) || !std::isfinite(b.y1)) return false;
    auto within = [&area](const Box& b) { return b.x1 >= area.x0 && b.x0 <= area.x1 && b.y1 >= area.y0 && b.y0 <= area.y1; };
    const size_t cells = static_cast<size_t>(side_) * static_cast<size_t>(side_);
    starts_.assign(cells + 1, 0);
    for (const Box& b : boxes)
      if (within(b))
        for (int y = Row(b.y0), y1 = Row(b.y1); y <= y1; ++y)
          for (int x = Column(b.x0), x1 = Column(b.x1); x <= x1; ++x) ++starts_[Cell(x, y) + 1];
    for (size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    items_.resize(starts_[cells]);
    next_.assign(starts_.begin(), starts_.end() - 1);
    for (uint32_t k = 0; k < boxes.size(); ++k) {
      const Box& b = boxes[k];
      if (within(b))
        for (int y = Row(b.y0), y1 = Row(b.y1); y <= y1; ++y)
          for (int x = Column(b.x0), x1 = Column(b.x1); x <= x1; ++x) items_[next_[Cell(x, y)]++] = k;
    }
    return true;
  }
  // The boxes of the cell a point of the part lies in, in their order.
  std::span<const uint32_t> At(float x, float y) const {
    const size_t c = Cell(Column(x), Row(y));
    return std::span<const uint32_t>(items_).subspan(starts_[c], starts_[c + 1] - starts_[c]);
  }

 private:
  int Column(float x) const { return Index((x - x0_) * perX_); }
  int Row(float y) const { return Index((y - y0_) * perY_); }
  int Index(float at) const {
    if (!(at > 0)) return 0;
    return at >= static_cast<float>(side_) ? side_ - 1 : static_cast<int>(at);
  }
  size_t Cell(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(side_) + static_cast<size_t>(x); }
  int side_ = 1;
  float x0_ = 0, y0_ = 0, perX_ = 0, perY_ = 0;
  std::vector<uint32_t> starts_, items_, next_;
};
}  // namespace

void UICamera::RaycastEach(std::span<const Vector2> screens, std::span<engine::GameObject*> taken) {
  const size_t n = std::min(screens.size(), taken.size());
  std::fill(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(n), nullptr);
  // Each camera's live colliders on its layers, their shapes placed once; `object` numbers
  // their objects in the order first met, as a pick meets them.
  struct Placed {
    engine::WorldShape shape;
    size_t object;
  };
  struct Object {
    engine::GameObject* go;
    int depth;
    // The clips above it (the panel at or above it, then each one's panel above), once looked up.
    uint32_t clipsFrom, clipsTo;
    bool clipsKnown;
  };
  struct Hit {
    size_t object;
    Vector3 point;
    float distance;
  };
  std::vector<Placed> placed, ranked;
  // Each placed collider's box across the view's axis, grown past any rounding of the shape's
  // own test: a ray along that axis outside it cannot meet the shape.
  std::vector<BoxCells::Box> boxes, rankedBoxes;
  std::vector<uint32_t> order;
  std::vector<int> rankedDepths;  // each ranked collider's object's depth, read first
  BoxCells cells;
  // Each point's ray at the camera, and how a pick tries the colliders for it: not at all (taken
  // already, or off the camera's view), every one, every one by its box (along z), or its cell's.
  enum class Way : uint8_t { None, Every, EveryAlong, Cell };
  std::vector<engine::Ray> rayAt;
  std::vector<Way> wayOf;
  std::vector<Object> objects;
  // Each object's number, by open addressing on its address (most objects have one collider).
  std::vector<std::pair<const engine::GameObject*, uint32_t>> numbered;
  std::vector<Hit> hits;
  std::vector<size_t> hitOf;  // an object's place in `hits` at the point of `hitAt`
  std::vector<size_t> hitAt;
  std::vector<UIPanel*> clips;
  std::vector<uint8_t> open(n, 1);
  // Each panel's nearest panel above it, found once for all the points.
  std::unordered_map<const UIPanel*, UIPanel*> panelAbove;
  size_t left = n;
  for (UICamera* c : ByDepth()) {
    if (left == 0) break;
    if (!c->isActiveAndEnabled()) continue;
    engine::Camera* cam = c->cachedCamera();
    if (!cam) continue;
    const engine::Rect r = cam->pixelRect();
    const float reach = cam->farClipPlane - cam->nearClipPlane;
    const int mask = c->eventMask();
    const bool world = c->eventType == EventType::World_3D;
    placed.clear();
    boxes.clear();
    objects.clear();
    clips.clear();
    const std::vector<engine::Collider*>& all = engine::Physics::colliders();
    int bits = 4;
    while ((size_t{1} << bits) < all.size() * 2) ++bits;
    numbered.assign(size_t{1} << bits, {nullptr, 0});
    placed.reserve(all.size());
    boxes.reserve(all.size());
    objects.reserve(all.size());
    auto numberOf = [&numbered, &objects, bits](engine::GameObject* go) -> uint32_t {
      const size_t spread = numbered.size() - 1;
      size_t at = static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(go)) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
      for (;; at = (at + 1) & spread) {
        auto& [key, number] = numbered[at];
        if (key == go) return number;
        if (!key) {
          key = go;
          number = static_cast<uint32_t>(objects.size());
          objects.push_back({go, 0, 0, 0, false});
          return number;
        }
      }
    };
    for (engine::Collider* col : all) {
      if (!col || !col->isLive()) continue;
      engine::GameObject* go = col->gameObject();
      const int layer = go->layer();
      if (layer < 0 || layer >= 32 || (mask & (1 << layer)) == 0) continue;
      if (world && !engine::Physics::queriesHitTriggers && col->isTrigger) continue;
      engine::WorldShape shape = col->worldShape();
      if (!shape.valid) continue;
      const uint32_t object = numberOf(go);
      const engine::Bounds box = shape.bounds();
      const Vector3 lo = box.min(), hi = box.max();
      const float grow = 1e-4f * (std::fabs(lo.x) + std::fabs(hi.x) + std::fabs(lo.y) + std::fabs(hi.y)) + 1e-4f;
      placed.push_back({shape, object});
      boxes.push_back({lo.x - grow, hi.x + grow, lo.y - grow, hi.y + grow});
    }
    // A UI pick ranks by depth before anything a ray reads: the colliders from the highest depth
    // down (in their order within one), so that a point's pick stops after the first depth that
    // takes it. A scene's pick keeps their order (the nearest wins, ties to the one made first).
    const std::vector<Placed>* tried = &placed;
    const std::vector<BoxCells::Box>* triedBoxes = &boxes;
    if (!world) {
      for (Object& o : objects) o.depth = DepthOf(o.go);
      order.resize(placed.size());
      for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
      std::stable_sort(order.begin(), order.end(), [&placed, &objects](uint32_t a, uint32_t b) {
        return objects[placed[a].object].depth > objects[placed[b].object].depth;
      });
      ranked.clear();
      rankedBoxes.clear();
      rankedDepths.clear();
      ranked.reserve(placed.size());
      rankedBoxes.reserve(placed.size());
      rankedDepths.reserve(placed.size());
      for (const uint32_t k : order) {
        ranked.push_back(placed[k]);
        rankedBoxes.push_back(boxes[k]);
        rankedDepths.push_back(objects[placed[k].object].depth);
      }
      tried = &ranked;
      triedBoxes = &rankedBoxes;
    }
    const std::vector<Placed>& shapes = *tried;
    const std::vector<BoxCells::Box>& shapeBoxes = *triedBoxes;
    const ScreenRays rays(*cam);
    hitOf.assign(objects.size(), 0);
    hitAt.assign(objects.size(), SIZE_MAX);
    // The rays first: the cells cover where those along z start (an orthographic view along z:
    // each such ray's x and y stay where it starts).
    rayAt.resize(n);
    wayOf.assign(n, Way::None);
    BoxCells::Box area{0, 0, 0, 0};
    bool anyAlong = false;
    for (size_t i = 0; i < n; ++i) {
      if (!open[i]) continue;
      const Vector2 screen = screens[i];
      if (screen.x < r.xMin() || screen.x > r.xMax() || screen.y < r.yMin() || screen.y > r.yMax()) continue;
      const engine::Ray& ray = rayAt[i] = rays.At(screen);
      const bool along = ray.direction.x == 0 && ray.direction.y == 0;
      const float x = ray.origin.x, y = ray.origin.y;
      wayOf[i] = !along ? Way::Every : std::isfinite(x) && std::isfinite(y) ? Way::Cell : Way::EveryAlong;
      if (wayOf[i] != Way::Cell) continue;
      area = anyAlong ? BoxCells::Box{std::min(area.x0, x), std::max(area.x1, x), std::min(area.y0, y), std::max(area.y1, y)}
                      : BoxCells::Box{x, x, y, y};
      anyAlong = true;
    }
    const bool celled = anyAlong && cells.Place(shapeBoxes, area);
    for (size_t i = 0; i < n; ++i) {
      if (wayOf[i] == Way::None) continue;
      const engine::Ray& ray = rayAt[i];
      const bool alongZ = wayOf[i] != Way::Every;
      auto missed = [&ray, alongZ](const BoxCells::Box& b) {
        return alongZ && (ray.origin.x < b.x0 || ray.origin.x > b.x1 || ray.origin.y < b.y0 || ray.origin.y > b.y1);
      };
      // The colliders the ray may meet, in their order: its cell's, else all.
      const bool inCell = celled && wayOf[i] == Way::Cell;
      std::span<const uint32_t> cell;
      if (inCell) cell = cells.At(ray.origin.x, ray.origin.y);
      const size_t count = inCell ? cell.size() : shapes.size();
      auto indexAt = [&](size_t j) -> size_t { return inCell ? cell[j] : j; };
      engine::RaycastHit h;
      engine::GameObject* best = nullptr;
      if (world) {
        // The nearest; at equal distances the collider made first.
        float nearest = 0;
        for (size_t j = 0; j < count; ++j) {
          const size_t k = indexAt(j);
          if (missed(shapeBoxes[k])) continue;
          const Placed& p = shapes[k];
          if (!p.shape.Raycast(ray, reach, h) || (best && h.distance >= nearest)) continue;
          best = objects[p.object].go;
          nearest = h.distance;
        }
      } else {
        // A depth at a time from the highest: of its objects an object's nearest hit counts, then
        // the top one as UiPick ranks them; one found, no lower depth can rank above it.
        for (size_t j = 0; j < count && !best;) {
          const int depth = rankedDepths[indexAt(j)];
          hits.clear();
          for (; j < count; ++j) {
            const size_t k = indexAt(j);
            if (rankedDepths[k] != depth) break;
            if (missed(shapeBoxes[k])) continue;
            const Placed& p = shapes[k];
            if (!p.shape.Raycast(ray, reach, h)) continue;
            if (hitAt[p.object] != i) {
              hitAt[p.object] = i;
              hitOf[p.object] = hits.size();
              hits.push_back({p.object, h.point, h.distance});
            } else if (Hit& same = hits[hitOf[p.object]]; h.distance < same.distance) {
              same.point = h.point;
              same.distance = h.distance;
            }
          }
          for (const Hit& x : hits) {
            Object& o = objects[x.object];
            if (best && EarlierInTree(o.go, best)) continue;
            // The clips above it asked only of a hit that would rank first: they cost the most.
            if (!o.clipsKnown) {
              o.clipsFrom = static_cast<uint32_t>(clips.size());
              for (UIPanel* p = UIPanel::Find(o.go->transform()); p;) {
                clips.push_back(p);
                auto [up, fresh] = panelAbove.try_emplace(p, nullptr);
                if (fresh) {
                  engine::Transform* t = p->transform()->parent();
                  up->second = t ? UIPanel::Find(t) : nullptr;
                }
                p = up->second;
              }
              o.clipsTo = static_cast<uint32_t>(clips.size());
              o.clipsKnown = true;
            }
            bool inside = true;
            for (uint32_t q = o.clipsFrom; q < o.clipsTo && inside; ++q) inside = clips[q]->IsVisible(x.point);
            if (!inside) continue;
            best = o.go;
          }
        }
      }
      if (!best) continue;
      taken[i] = best;
      open[i] = 0;
      --left;
    }
  }
}

std::map<int, UICamera::MouseOrTouch>& UICamera::Touches() {
  static std::map<int, MouseOrTouch> touches;
  return touches;
}

UICamera::MouseOrTouch* UICamera::GetTouch(int touchId) {
  auto it = Touches().find(touchId);
  return it == Touches().end() ? nullptr : &it->second;
}

bool UICamera::isDragging() {
  for (auto& [id, t] : Touches())
    if (t.dragStarted) return true;
  return false;
}

void UICamera::Notify(engine::GameObject* go, std::string_view name, const std::any& arg) {
  if (go && go->alive() && go->activeInHierarchy()) go->SendMessage(name, arg);
  engine::GameObject* g = genericEventHandler.get();
  if (g && g != go && g->activeInHierarchy()) g->SendMessage(name, arg);
}

void UICamera::SetSelection(engine::GameObject* go) {
  engine::GameObject* old = selectedObject.get();
  if (old == go) return;
  selectedObject = go;
  if (old) Notify(old, "OnSelect", false);
  if (go) Notify(go, "OnSelect", true);
}

void UICamera::SetHover(engine::GameObject* go, bool notify) {
  engine::GameObject* old = hoveredObject.get();
  if (old == go && (!notify || hoverAnnounced())) return;
  bool was_announced = hoverAnnounced();
  hoveredObject = go;
  hoverAnnounced() = notify && go;
  if (!notify) return;
  if (old && old != go && was_announced) Notify(old, "OnHover", false);
  if (go) Notify(go, "OnHover", true);
}

void UICamera::ProcessPress(int touchId, Vector2 screen) {
  if (GetTouch(touchId)) ProcessRelease(touchId, screen);
  if (!allowMultiTouch && !Touches().empty()) return;
  engine::Input::ReportTouchBegan(touchId, screen);
  MouseOrTouch& t = Touches()[touchId];
  t = MouseOrTouch{};
  t.touchId = touchId;
  t.pos = t.lastPos = screen;
  t.pressTime = engine::Time::realtimeSinceStartup();
  engine::GameObject* hit = Raycast(screen);
  t.current = hit;
  t.pressed = hit;
  t.dragged = hit;
  t.pressedCam = hit ? current : nullptr;
  lastTouchPosition = screen;
  currentTouch = &t;
  currentTouchID = touchId;
  // A finger does not hover: what the pointer was over loses its hover look.
  if (hoveredObject.get() != hit) {
    engine::GameObject* old = hoveredObject.get();
    bool was_announced = hoverAnnounced();
    hoveredObject = hit;
    hoverAnnounced() = false;
    if (old && was_announced) Notify(old, "OnHover", false);
  }
  if (hit) Notify(hit, "OnPress", true);
  // The press may have changed the scene: look the touch up again.
  if (MouseOrTouch* again = GetTouch(touchId)) {
    SetSelection(again->pressed.get());
  }
  currentTouch = nullptr;
}

void UICamera::ProcessMove(int touchId, Vector2 screen) {
  MouseOrTouch* t = GetTouch(touchId);
  if (!t) return;
  engine::Input::ReportTouchMoved(touchId, screen);
  t->lastPos = t->pos;
  t->delta = screen - t->pos;
  t->pos = screen;
  t->totalDelta = t->totalDelta + t->delta;
  t->current = Raycast(screen);
  lastTouchPosition = screen;
  currentTouch = t;
  currentTouchID = touchId;
  if (t->totalDelta.magnitude() > touchClickThreshold) t->clickNotification = ClickNotification::None;
  engine::GameObject* pressed = t->pressed.get();
  if (pressed) {
    Vector2 delta = t->delta;
    if (!t->dragStarted && t->totalDelta.magnitude() > touchDragThreshold) {
      t->dragStarted = true;
      // The movement before the start counts too, so drags move by the full distance.
      delta = t->totalDelta;
      Notify(pressed, "OnDragStart");
    }
    if (t->dragStarted && (delta.x != 0 || delta.y != 0)) Notify(pressed, "OnDrag", delta);
  }
  currentTouch = nullptr;
}

void UICamera::ProcessRelease(int touchId, Vector2 screen) {
  MouseOrTouch* t = GetTouch(touchId);
  if (!t) return;
  if (screen.x != t->pos.x || screen.y != t->pos.y) ProcessMove(touchId, screen);
  t = GetTouch(touchId);
  if (!t) return;
  engine::Input::ReportTouchEnded(touchId, screen);
  MouseOrTouch touch = *t;
  Touches().erase(touchId);
  currentTouch = &touch;
  currentTouchID = touchId;
  lastTouchPosition = screen;
  engine::GameObject* under = Raycast(screen);
  touch.current = under;
  engine::GameObject* pressed = touch.pressed.get();
  if (touch.dragStarted) {
    if (pressed) Notify(pressed, "OnDragEnd");
    if (under) Notify(under, "OnDrop", pressed);
  }
  if (pressed) {
    Notify(pressed, "OnPress", false);
    bool click = under == pressed && touch.clickNotification != ClickNotification::None;
    if (click && touch.pressed) {
      Notify(pressed, "OnClick");
      double now = engine::Time::realtimeAsDouble();
      LastClick& last = lastClick();
      if (last.target.get() == pressed && last.time >= 0 && now - last.time < doubleClickTime) {
        Notify(pressed, "OnDoubleClick");
        last.time = -1;
      } else {
        last.target = pressed;
        last.time = now;
      }
    }
  }
  currentTouch = nullptr;
  // The mouse pointer stays where it was let go and hovers there again.
  SetHover(under, touchId < 0);
}

void UICamera::ProcessHover(Vector2 screen) {
  engine::Input::ReportPointer(screen);
  if (!Touches().empty()) return;
  lastTouchPosition = screen;
  SetHover(Raycast(screen), true);
}

void UICamera::ProcessScroll(Vector2 screen, float delta) {
  engine::Input::ReportPointer(screen);
  engine::Input::ReportScroll({0, delta});
  lastTouchPosition = screen;
  Notify(Raycast(screen), "OnScroll", delta);
}

void UICamera::Reset() {
  Touches().clear();
  allowMultiTouch = true;
  currentTouch = nullptr;
  currentTouchID = -100;
  current = nullptr;
  currentCamera = nullptr;
  hoveredObject = nullptr;
  hoverAnnounced() = false;
  selectedObject = nullptr;
  genericEventHandler = nullptr;
  lastHit = {};
  lastClick() = {};
}

UICamera::~UICamera() {
  OnDisable();
  if (current == this) current = nullptr;
}

void UICamera::OnEnable() { Cameras::Add(this); }

void UICamera::OnDisable() { Cameras::Remove(this); }

}  // namespace uikit
