#include "uikit/ui_describe.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/drawn_changes.h"
#include "engine/material.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_label.h"
#include "uikit/ui_math.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_text.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"

namespace uikit {
namespace {

std::string DemangledName(const engine::Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string out = status == 0 && name ? name.get() : mangled;
  if (out.rfind("uikit::", 0) == 0) out.erase(0, 7);
  else if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
  return out;
}

// A class's name, made once for each class.
const std::string& ClassName(const engine::Component& c) {
  static std::unordered_map<const std::type_info*, std::string> known;
  auto it = known.find(&typeid(c));
  if (it == known.end()) it = known.emplace(&typeid(c), DemangledName(c)).first;
  return it->second;
}

// A map from pointers kept from walk to walk: its room stays, and a walk's entries are told
// apart by the walk's number, so that a walk allocates nothing once the room suffices (a walk
// notes each object it meets).
template <class K, class V>
class WalkTable {
 public:
  void Start() {
    ++walk_;
    count_ = 0;
    if (slots_.empty()) slots_.resize(64);
  }
  const V* Find(K key) const {
    for (size_t i = First(key); slots_[i].walk == walk_; i = (i + 1) & (slots_.size() - 1))
      if (slots_[i].key == key) return &slots_[i].value;
    return nullptr;
  }
  // Its room given back when it holds more than `bytes` (a big walk's notes are not kept).
  void Trim(size_t bytes) {
    if (slots_.size() * sizeof(Slot) > bytes) std::vector<Slot>().swap(slots_);
  }
  // (a key not yet in it)
  void Put(K key, V value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Place(key, std::move(value));
  }

 private:
  struct Slot {
    K key{};
    uint64_t walk = 0;
    V value{};
  };
  size_t First(K key) const {
    return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 32) &
           (slots_.size() - 1);
  }
  void Place(K key, V value) {
    size_t i = First(key);
    while (slots_[i].walk == walk_) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {key, walk_, std::move(value)};
    ++count_;
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    count_ = 0;
    for (Slot& slot : old)
      if (slot.walk == walk_) Place(slot.key, std::move(slot.value));
  }
  std::vector<Slot> slots_;
  uint64_t walk_ = 0;
  size_t count_ = 0;
};

using CameraSums = std::tuple<engine::Matrix4x4, engine::Matrix4x4, engine::Rect>;

bool SameBits(const CameraSums& a, const CameraSums& b) {
  return std::memcmp(&std::get<0>(a), &std::get<0>(b), sizeof(engine::Matrix4x4)) == 0 &&
         std::memcmp(&std::get<1>(a), &std::get<1>(b), sizeof(engine::Matrix4x4)) == 0 &&
         std::memcmp(&std::get<2>(a), &std::get<2>(b), sizeof(engine::Rect)) == 0;
}

// A camera's sums as a walk takes them, with the number the walks gave these sums: another
// number for sums that differ in any bit from those the camera had when last met.
struct CameraView {
  CameraSums sums;
  uint64_t number = 0;
};

uint64_t ViewNumber(const engine::Camera* camera, const CameraSums& sums) {
  struct Met {
    const engine::Camera* camera;
    CameraSums sums;
    uint64_t number;
  };
  static std::vector<Met> met;
  static uint64_t last = 0;
  for (Met& m : met)
    if (m.camera == camera) {
      if (!SameBits(m.sums, sums)) m.sums = sums, m.number = ++last;
      return m.number;
    }
  // Cameras gone leave theirs: a few are kept (a number is never given twice, so one let go
  // only costs a box made again).
  if (met.size() >= 32) met.clear();
  met.push_back({camera, sums, ++last});
  return last;
}

// What a walk notes as it goes, kept for the next walk at the same depth (a walk begun inside
// another has its own).
struct WalkNotes {
  // The cameras' transforms and all above them: an object off these shares with each camera
  // what its parent shares.
  WalkTable<const engine::Transform*, bool> above_cameras;
  WalkTable<const engine::GameObject*, const engine::Camera*> seeing;
  WalkTable<const UIPanel*, engine::Rect> clips;
  // Each camera's matrices and pixels; each panel's nearest panel above it.
  WalkTable<const engine::Camera*, CameraView> sums;
  WalkTable<const UIPanel*, const UIPanel*> panel_above;
};

WalkNotes& NotesAt(size_t depth) {
  static std::vector<std::unique_ptr<WalkNotes>> kept;
  while (kept.size() <= depth) kept.push_back(std::make_unique<WalkNotes>());
  WalkNotes& notes = *kept[depth];
  notes.above_cameras.Start();
  notes.seeing.Start();
  notes.clips.Start();
  notes.sums.Start();
  notes.panel_above.Start();
  return notes;
}

// The cameras in drawing order while a walk is under way (a look changes no camera), so
// that each object's camera is not found by sorting them all again; and what the walk found
// of the objects above the one it is at: which camera draws each, each clipping panel's
// region on the screen.
struct CamerasForTheWalk;
CamerasForTheWalk* walk_cameras = nullptr;
size_t walk_depth = 0;

struct CamerasForTheWalk {
  std::vector<engine::Camera*> list = CamerasInDrawingOrder();
  CamerasForTheWalk* before = walk_cameras;
  // The main UI camera's view (finding it sorts the event cameras).
  const engine::Camera* main = nullptr;
  WalkNotes& notes = NotesAt(walk_depth);
  CamerasForTheWalk() {
    ++walk_depth;
    if (const UICamera* ui = UICamera::mainCamera()) main = ui->cachedCamera();
    for (const engine::Camera* c : list)
      for (const engine::Transform* t = c->transform(); t && !notes.above_cameras.Find(t); t = t->parent())
        notes.above_cameras.Put(t, true);
    walk_cameras = this;
  }
  ~CamerasForTheWalk() {
    walk_cameras = before;
    --walk_depth;
    // Kept up to what the looks' heap keeps of a block anyway; past that its pages go back.
    constexpr size_t kKept = 32 * 1024;
    notes.above_cameras.Trim(kKept);
    notes.seeing.Trim(kKept);
    notes.clips.Trim(kKept);
    notes.sums.Trim(kKept);
    notes.panel_above.Trim(kKept);
  }
  CamerasForTheWalk(const CamerasForTheWalk&) = delete;
  CamerasForTheWalk& operator=(const CamerasForTheWalk&) = delete;
};

const engine::Camera* MainUICamera() {
  if (walk_cameras) return walk_cameras->main;
  const UICamera* main = UICamera::mainCamera();
  return main ? main->cachedCamera() : nullptr;
}

// Matrix4x4::MultiplyPoint3x4's sums, in its order, on a matrix read once for all the points of
// a box (the call copies nothing and stays in the loop).
inline Vector3 Times3x4(const engine::Matrix4x4& m, Vector3 p) {
  return {m.get(0, 0) * p.x + m.get(0, 1) * p.y + m.get(0, 2) * p.z + m.get(0, 3),
          m.get(1, 0) * p.x + m.get(1, 1) * p.y + m.get(1, 2) * p.z + m.get(1, 3),
          m.get(2, 0) * p.x + m.get(2, 1) * p.y + m.get(2, 2) * p.z + m.get(2, 3)};
}

// The camera's sums for the walk under way (taken once a walk), null outside one or with no camera.
const CameraView* WalkView(const engine::Camera* camera) {
  if (!camera || !walk_cameras) return nullptr;
  WalkTable<const engine::Camera*, CameraView>& sums = walk_cameras->notes.sums;
  if (const CameraView* view = sums.Find(camera)) return view;
  CameraView view{CameraSums(camera->worldToCameraMatrix(), camera->projectionMatrix(), camera->pixelRect())};
  view.number = ViewNumber(camera, view.sums);
  sums.Put(camera, view);
  return sums.Find(camera);
}

// The screen box around points given in an object's space, as `camera` shows them.
template <class Points>
engine::Rect ScreenBox(const engine::Transform* t, const Points& local, const engine::Camera* camera = nullptr) {
  // Camera::WorldToScreenPoint's sums with the camera's matrices and pixels taken once, not
  // at each point (a mesh's box projects every vertex).
  if (!camera) camera = MainUICamera();
  std::optional<CameraSums> own;
  const CameraSums* view = nullptr;
  if (const CameraView* walking = WalkView(camera)) {
    view = &walking->sums;
  } else if (camera) {
    view = &own.emplace(camera->worldToCameraMatrix(), camera->projectionMatrix(), camera->pixelRect());
  }
  const engine::Matrix4x4 toWorld = t->localToWorldMatrix();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto add = [&](Vector2 s) {
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  };
  if (!view) {
    for (const Vector3& p : local) add(UICamera::WorldToScreen(Times3x4(toWorld, p)));
  } else {
    const auto& [toCamera, projection, pixels] = *view;
    for (const Vector3& p : local) {
      // Matrix4x4::MultiplyPoint: with the projective divide unless w is naught.
      const Vector3 c = Times3x4(toCamera, Times3x4(toWorld, p));
      Vector3 ndc = Times3x4(projection, c);
      const float w = projection.get(3, 0) * c.x + projection.get(3, 1) * c.y + projection.get(3, 2) * c.z +
                      projection.get(3, 3);
      if (w != 0) ndc = ndc / w;
      add({pixels.x + (ndc.x + 1) * 0.5f * pixels.width, pixels.y + (ndc.y + 1) * 0.5f * pixels.height});
    }
  }
  if (x0 > x1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

std::array<Vector3, 4> Box(float cx, float cy, float w, float h, float z = 0) {
  return {Vector3(cx - w / 2, cy - h / 2, z), Vector3(cx - w / 2, cy + h / 2, z), Vector3(cx + w / 2, cy + h / 2, z),
          Vector3(cx + w / 2, cy - h / 2, z)};
}

// The camera that draws the object, null for the main UI camera.
const engine::Camera* ViewOf(const engine::GameObject* go) {
  const engine::Camera* seeing = CameraSeeing(go);
  return seeing == MainUICamera() ? nullptr : seeing;
}

engine::Rect ClipOnScreen(const UIPanel* p) {
  if (walk_cameras)
    if (const engine::Rect* kept = walk_cameras->notes.clips.Find(p)) return *kept;
  Vector4 r = p->finalClipRegion();
  const engine::Rect clip = ScreenBox(p->transform(), Box(r.x, r.y, r.z, r.w), ViewOf(p->gameObject()));
  if (walk_cameras) walk_cameras->notes.clips.Put(p, clip);
  return clip;
}

std::string PathOf(const engine::GameObject* go, const engine::GameObject* root) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t && go != root; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
    if (t->gameObject() == root) break;
  }
  return path;
}

// How many ancestors (the objects themselves included) two objects share.
int SharedDepth(const engine::Transform* a, const engine::Transform* b) {
  auto depth = [](const engine::Transform* t) {
    int n = 0;
    for (; t; t = t->parent()) ++n;
    return n;
  };
  int da = depth(a), db = depth(b);
  for (; da > db; --da) a = a->parent();
  for (; db > da; --db) b = b->parent();
  // Up from the same depth to the first ancestor both have.
  for (; a != b; --da) a = a->parent(), b = b->parent();
  return da;
}

// A renderer's record: what it draws with, where its mesh lands and how far it is.
void FillRenderer(UIElement& e, const engine::Renderer& r, const engine::Camera* camera) {
  engine::GameObject* go = e.object;
  e.renderer = ClassName(r);
  if (e.kind == "-") e.kind = e.renderer;
  e.drawn = r.enabled();
  if (const engine::Material* m = r.sharedMaterial()) {
    e.material = m->name();
    if (const engine::Texture* t = m->mainTexture()) e.texture = t->name();
    e.color = m->HasProperty(engine::Material::kMainColor) ? m->color() : Color::white();
  }
  Vector3 middle = go->transform()->position();
  bool placed = false;
  if (const engine::Mesh* drawn = engine::DrawnMesh(*go)) {
    const engine::Mesh& mesh = *drawn;
    e.mesh = mesh.name();
    if (mesh.vertexCount() > 0) {
      e.screenRect = ScreenBox(go->transform(), mesh.vertices(), camera);
      middle = go->transform()->TransformPoint(mesh.bounds().center);
      placed = true;
    }
  }
  // Nothing to draw with: where the object stands.
  if (!placed) e.screenRect = ScreenBox(go->transform(), std::array<Vector3, 1>{Vector3::zero()}, camera);
  if (camera) e.distance = camera->WorldToViewportPoint(middle).z;
}

void FillSprite(UIElement& e, const UISprite& s) {
  const UIAtlas* used = UsedAtlas(s);
  e.atlas = used ? used->name() : "";
  e.sprite = s.spriteName();
  e.spriteFound = s.isValid();
}

// A game widget's own sprites are found when it draws them somewhere on the screen.
bool DescribedSpritesFound(const UIWidget& w, engine::Rect screenRect) {
  return w.geometry().hasVertices() && screenRect.width > 0 && screenRect.height > 0;
}

engine::Rect WidgetScreenBox(const UIWidget& w, const engine::Camera* camera) {
  Vector4 d = w.drawingDimensions();
  return ScreenBox(w.gameObject()->transform(),
                   std::array<Vector3, 4>{Vector3(d.x, d.y, 0), Vector3(d.x, d.w, 0), Vector3(d.z, d.w, 0),
                                          Vector3(d.z, d.y, 0)},
                   camera);
}

// What a record's box was made from, read off the record a kept walk wrote before in its place.
struct BoxMade {
  uint64_t stamp = 0, view = 0;
  Vector4 from;
  engine::Rect box;
};

// The widget's box into `e` with what it was made from; `before`'s box when it was made from the
// same (the same world values, camera sums and dimensions, to the bit: the sums give the same).
void FillWidgetBox(UIElement& e, const UIWidget& w, const engine::Camera* camera, const BoxMade* before) {
  const engine::Transform* t = w.gameObject()->transform();
  const CameraView* view = WalkView(camera ? camera : MainUICamera());
  e.boxStamp = t->worldStamp();
  e.boxView = view ? view->number : 0;
  e.boxFrom = w.drawingDimensions();
  if (before && e.boxView != 0 && before->view == e.boxView && before->stamp == e.boxStamp &&
      std::memcmp(&before->from, &e.boxFrom, sizeof(Vector4)) == 0) {
    e.screenRect = before->box;
    return;
  }
  e.screenRect = WidgetScreenBox(w, camera);
}

// The nearest panel above a panel's own object, found once a walk.
const UIPanel* PanelAbove(const UIPanel* p) {
  auto find = [p]() -> const UIPanel* {
    engine::Transform* up = p->transform()->parent();
    return up ? UIPanel::Find(up) : nullptr;
  };
  if (!walk_cameras) return find();
  WalkTable<const UIPanel*, const UIPanel*>& above = walk_cameras->notes.panel_above;
  if (const UIPanel* const* kept = above.Find(p)) return *kept;
  const UIPanel* found = find();
  above.Put(p, found);
  return found;
}

// `w` and `own`: the object's widget and panel; `nearest`: the panel at or above it.
void Fill(UIElement& e, TapTests taps, const UIWidget* w, const UIPanel* own, const UIPanel* nearest,
          const BoxMade* before = nullptr) {
  engine::GameObject* go = e.object;
  e.widget = w;
  e.panel = own;
  const engine::Camera* camera = ViewOf(go);
  e.camera = camera;
  if (camera) e.distance = camera->WorldToViewportPoint(go->transform()->position()).z;
  if (w) {
    e.kind = ClassName(*w);
  } else if (own) {
    e.kind = "UIPanel";
  } else if (go->GetComponent<UICamera>()) {
    e.kind = "UICamera";
  } else if (go->GetComponent<UIRoot>()) {
    e.kind = "UIRoot";
  } else if ((e.ownCamera = go->GetComponent<engine::Camera>())) {
    e.kind = "Camera";
  } else {
    e.kind = "-";
  }
  if (own) {
    e.depth = own->depth();
    e.alpha = own->finalAlpha();
    e.clips = own->hasClipping();
    if (e.clips) {
      e.clipRect = ClipOnScreen(own);
      e.clipSoftness = own->clipSoftness();
    }
  }
  if (w) {
    e.drawnIn = w->panel();
    e.drawn = w->enabled() && e.drawnIn && w->isVisible();
    e.depth = w->depth();
    e.alpha = w->finalAlpha();
    e.color = w->color();
    FillWidgetBox(e, *w, camera, before);
    if (auto* s = dynamic_cast<const UISprite*>(w)) {
      FillSprite(e, *s);
    } else if (auto* t = dynamic_cast<const UITexture*>(w)) {
      e.texture = t->mainTexture() ? t->mainTexture()->name() : "";
    } else if (auto* l = dynamic_cast<const UILabel*>(w)) {
      e.isLabel = true;
      e.text = l->processedText();
      e.printedSize = l->printedSize();
      e.fontSize = l->finalFontSize();
    } else if (std::string names = w->describedSprites(); !names.empty()) {
      e.sprite = std::move(names);
      e.atlas = w->describedAtlas();
      e.spriteFound = DescribedSpritesFound(*w, e.screenRect);
    }
  }
  for (const UIPanel* p = nearest; p; p = PanelAbove(p)) {
    if (p->hasClipping()) {
      e.visibleArea = e.clipped ? e.visibleArea.Intersect(ClipOnScreen(p)) : ClipOnScreen(p);
      e.clipped = true;
    }
  }
  if (!w)
    if (const auto* r = go->GetComponent<engine::Renderer>()) FillRenderer(e, *r, camera);
  if (const engine::BoxCollider* box = go->GetComponent<engine::BoxCollider>()) {
    e.hasCollider = true;
    e.colliderEnabled = box->enabled;
    e.colliderRect = ScreenBox(go->transform(), Box(box->center.x, box->center.y, box->size.x, box->size.y,
                                                    box->center.z), camera);
    if (engine::GameObject* taker = taps == TapTests::Run ? UICamera::Raycast(e.colliderRect.center()) : nullptr) {
      e.tapReaches = taker == go;
      e.tapTaker = PathOf(taker, nullptr);
    }
  }
}

// CollectUI's walk for the sprites alone: no paths, boxes or taps.
void WalkSprites(engine::GameObject* go, std::vector<UIElement>& out) {
  if (!go->activeInHierarchy() || engine::World::Instance().DueForDestroy(go)) return;
  if (const UIWidget* w = go->GetComponent<UIWidget>()) {
    UIElement e;
    e.object = go;
    e.widget = w;
    if (auto* s = dynamic_cast<const UISprite*>(w)) {
      FillSprite(e, *s);
      out.push_back(std::move(e));
    } else if (!dynamic_cast<const UITexture*>(w) && !dynamic_cast<const UILabel*>(w)) {
      if (std::string names = w->describedSprites(); !names.empty()) {
        e.sprite = std::move(names);
        e.atlas = w->describedAtlas();
        e.spriteFound = DescribedSpritesFound(*w, WidgetScreenBox(*w, ViewOf(go)));
      }
      out.push_back(std::move(e));
    }
  }
  for (auto& child : go->children()) WalkSprites(child.get(), out);
}

size_t HeapBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

// What a record's texts hold on the heap.
size_t TextBytes(const UIElement& e) {
  return HeapBytes(e.path) + HeapBytes(e.kind) + HeapBytes(e.atlas) + HeapBytes(e.sprite) + HeapBytes(e.texture) +
         HeapBytes(e.text) + HeapBytes(e.tapTaker) + HeapBytes(e.renderer) + HeapBytes(e.mesh) + HeapBytes(e.material);
}

size_t TextBytes(const std::vector<UIElement>& records) {
  size_t bytes = 0;
  for (const UIElement& e : records) bytes += TextBytes(e);
  return bytes;
}

size_t RecordsBytes(const std::vector<UIElement>& records) {
  return records.capacity() * sizeof(UIElement) + TextBytes(records);
}

// `count` records from `at` taken away, what their texts held taken off `bytes`: the records
// after them moved down one onto another (a text's move keeps the room of the two, one each),
// then those left at the end, and what they hold, let go.
void EraseRecords(std::vector<UIElement>& records, size_t at, size_t count, size_t& bytes) {
  if (count == 0) return;  // (a record moved onto itself would lose its texts)
  const auto from = records.begin() + static_cast<ptrdiff_t>(at);
  std::move(from + static_cast<ptrdiff_t>(count), records.end(), from);
  const auto end = records.end() - static_cast<ptrdiff_t>(count);
  for (auto it = end; it != records.end(); ++it) bytes -= TextBytes(*it);
  records.erase(end, records.end());
}

// A record written over one a walk before left (its texts' room kept), else a new one.
UIElement& NextRecord(std::vector<UIElement>& out, size_t& used) {
  if (used == out.size()) return out.emplace_back(), out[used++];
  UIElement& e = out[used++];
  // Copied from a blank one: an empty text copied over keeps the room it had.
  static const UIElement blank;
  e = blank;
  return e;
}

// One walk down from a root: the path of the object it is at built in one text, the panel
// at or above each object handed down.
struct Walker {
  Walker(engine::GameObject* root, TapTests taps, Below below, std::vector<UIElement>& out, size_t& used)
      : root(root), taps(taps), below(below), out(out), used(used) {}

  engine::GameObject* root;
  TapTests taps;
  Below below;
  std::vector<UIElement>& out;
  size_t& used;
  // When kept walks ask: each shown object's extent, in walk order.
  std::vector<KeptWalk::Node>* nodes = nullptr;
  // Kept walks: the records the last walk gave in the place of those this one writes, whose
  // boxes serve again where made from the same. In `out` itself when `inPlace`, else `before`
  // (the records of the subtree read again, from its first).
  bool inPlace = false;
  // Kept walks: what the texts of the records in `out` hold, kept as records are written over.
  size_t* textBytes = nullptr;
  std::span<const UIElement> before;
  size_t beforeFrom = 0;  // the `used` the first of `before` stands for

  // What the record in the place the walk writes next was made from, or null.
  const BoxMade* Before(BoxMade& made) const {
    const UIElement* was = nullptr;
    if (inPlace) {
      if (used < out.size()) was = &out[used];
    } else if (used >= beforeFrom && used - beforeFrom < before.size()) {
      was = &before[used - beforeFrom];
    }
    if (!was || was->boxView == 0) return nullptr;
    made = {was->boxStamp, was->boxView, was->boxFrom, was->screenRect};
    return &made;
  }
  const engine::World& world = engine::World::Instance();
  std::string path;
  // Whether any destroy is due: with none, no object needs looking up in the queue.
  bool anyDue = world.DestroysDue() > 0;

  bool Shown(const engine::GameObject* go) const {
    return go->activeInHierarchy() && !(anyDue && world.DueForDestroy(go));
  }

  // Only what a look at drawn things reads: a widget drawn, or on an object without one an
  // enabled renderer (their records' `drawn`).
  static bool Draws(const engine::GameObject& go, const UIWidget* w) {
    if (w) return w->enabled() && w->panel() && w->isVisible();
    const auto* r = go.GetComponent<engine::Renderer>();
    return r && r->enabled();
  }

  // The walk's top object, at `level` from the root.
  void WalkFrom(engine::GameObject* go, int level) {
    if (!Shown(go)) return;
    path = PathOf(go, root);
    engine::Transform* up = go->transform()->parent();
    Walk(go, level, up ? UIPanel::Find(up) : nullptr, true);
  }

  void Walk(engine::GameObject* go, int level, const UIPanel* above, bool top = false) {
    // One destroyed this frame is gone before the screen is drawn.
    if (!Shown(go)) return;
    const size_t from = path.size();
    if (!top) path.append("/").append(go->name());
    // A walk of the tap areas reads the widget only of what it keeps a record of.
    const bool onlyTaps = below == Below::Taps;
    const bool tappable = onlyTaps && go->GetComponent<engine::BoxCollider>();
    const UIWidget* w = onlyTaps && !tappable ? nullptr : go->GetComponent<UIWidget>();
    const UIPanel* own = go->GetComponent<UIPanel>();
    const UIPanel* nearest = own ? own : above;
    const size_t node = nodes ? nodes->size() : 0;
    const size_t first = used;
    if (nodes) nodes->push_back({go, 0, 0, false});
    if (below == Below::Drawn ? Draws(*go, w) : !onlyTaps || tappable) {
      BoxMade made;
      const BoxMade* was = w ? Before(made) : nullptr;
      if (textBytes && used < out.size()) *textBytes -= TextBytes(out[used]);
      UIElement& e = NextRecord(out, used);
      e.object = go;
      e.level = level;
      e.path = path;
      Fill(e, taps, w, own, nearest, was);
      if (textBytes) *textBytes += TextBytes(e);
      if (nodes) (*nodes)[node].own = true;
    }
    for (auto& child : go->children()) Walk(child.get(), level + 1, nearest);
    if (nodes) {
      (*nodes)[node].nodes = nodes->size() - node;
      (*nodes)[node].records = used - first;
    }
    path.resize(from);
  }

  // The subtrees whose top has a box collider and no widget, each whole (nested ones in it).
  void WalkToColliders(engine::GameObject* go, int level) {
    if (!Shown(go)) return;
    if (go->GetComponent<engine::BoxCollider>() && !go->GetComponent<UIWidget>()) {
      WalkFrom(go, level);
      return;
    }
    for (auto& child : go->children()) WalkToColliders(child.get(), level + 1);
  }
};

std::string Num(float v) {
  double r = std::round(static_cast<double>(v) * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string RectText(const engine::Rect& r) {
  return Num(r.x) + "," + Num(r.y) + "," + Num(r.width) + "," + Num(r.height);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out + "\"";
}

}  // namespace

std::vector<engine::Camera*> CamerasInDrawingOrder() {
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  auto ui = [](const engine::Camera* c) {
    const UICamera* events = c->GetComponent<UICamera>();
    return events && events->eventType == UICamera::EventType::UI_3D;
  };
  std::stable_sort(cameras.begin(), cameras.end(), [&](const engine::Camera* a, const engine::Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return !ui(a) && ui(b);
  });
  return cameras;
}

const engine::Camera* CameraSeeing(const engine::GameObject* go) {
  if (!go) return nullptr;
  const int layer = go->layer();
  if (walk_cameras) {
    // Off the cameras' paths, an object of its parent's layer is drawn by its parent's camera.
    if (const engine::Camera* const* kept = walk_cameras->notes.seeing.Find(go)) return *kept;
    const engine::GameObject* up = go->parentObject();
    if (up && up->layer() == layer && !walk_cameras->notes.above_cameras.Find(go->transform())) {
      const engine::Camera* seeing = CameraSeeing(up);
      walk_cameras->notes.seeing.Put(go, seeing);
      return seeing;
    }
  }
  const engine::Camera* best = nullptr;
  int best_shared = -1;
  const std::vector<engine::Camera*> sorted = walk_cameras ? std::vector<engine::Camera*>() : CamerasInDrawingOrder();
  for (const engine::Camera* c : walk_cameras ? walk_cameras->list : sorted) {
    if (c->targetTexture || layer < 0 || layer >= 32 || !(c->cullingMask & (1 << layer))) continue;
    // Cameras come in drawing order: at equal nearness the later one draws on top.
    const int shared = SharedDepth(go->transform(), c->transform());
    if (shared >= best_shared) best = c, best_shared = shared;
  }
  if (walk_cameras) walk_cameras->notes.seeing.Put(go, best);
  return best;
}

Vector2 ScreenPointThrough(const engine::Camera* camera, Vector3 world) {
  if (!camera) return UICamera::WorldToScreen(world);
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

std::vector<UIElement> CollectSprites(engine::GameObject* root) {
  std::vector<UIElement> out;
  if (!root) return out;
  const CamerasForTheWalk cameras;
  WalkSprites(root, out);
  return out;
}

std::vector<UIElement> CollectUI(engine::GameObject* root, TapTests taps, Below below) {
  std::vector<UIElement> out;
  CollectUI(root, taps, below, out);
  return out;
}

void CollectUI(engine::GameObject* root, TapTests taps, Below below, std::vector<UIElement>& out) {
  size_t used = out.size();
  CollectUIOver(root, taps, below, out, used);
}

void CollectUIOver(engine::GameObject* root, TapTests taps, Below below, std::vector<UIElement>& out, size_t& used) {
  if (!root) return;
  // Looking is not touching: the hit tests leave the touch state as it was.
  UICamera::RaycastHit hit = UICamera::lastHit;
  Vector3 world = UICamera::lastWorldPosition;
  UICamera* current = UICamera::current;
  engine::Ref<engine::Camera> currentCamera = UICamera::currentCamera;
  {
    const CamerasForTheWalk cameras;
    Walker walker{root, taps, below, out, used};
    if (below == Below::Colliders)
      walker.WalkToColliders(root, 0);
    else
      walker.WalkFrom(root, 0);
  }
  UICamera::lastHit = hit;
  UICamera::lastWorldPosition = world;
  UICamera::current = current;
  UICamera::currentCamera = currentCamera;
}

namespace {

// Touches read and written back around a walk: looking is not touching.
struct KeepTouchState {
  UICamera::RaycastHit hit = UICamera::lastHit;
  Vector3 world = UICamera::lastWorldPosition;
  UICamera* current = UICamera::current;
  engine::Ref<engine::Camera> currentCamera = UICamera::currentCamera;
  KeepTouchState() = default;
  KeepTouchState(const KeepTouchState&) = delete;
  KeepTouchState& operator=(const KeepTouchState&) = delete;
  ~KeepTouchState() {
    UICamera::lastHit = hit;
    UICamera::lastWorldPosition = world;
    UICamera::current = current;
    UICamera::currentCamera = currentCamera;
  }
};


}  // namespace

size_t RecordsHeapBytes(const std::vector<UIElement>& records) { return RecordsBytes(records); }

// One update of a kept walk: marks newer than `last` read again.
struct KeptWalk::Pass {
  Pass(KeptWalk& kept, uint64_t last) : kept(kept), last(last) {}
  KeptWalk& kept;
  uint64_t last;
  const engine::World& world = engine::World::Instance();
  const bool anyDue = world.DestroysDue() > 0;

  // As the walks tell it.
  bool Shown(const engine::GameObject* go) const {
    return go->activeInHierarchy() && !(anyDue && world.DueForDestroy(go));
  }

  struct Moved {
    ptrdiff_t nodes = 0, records = 0;
  };

  // The new records and nodes in fresh_ put over the old ones of one subtree (none for a new one).
  Moved Splice(std::vector<Node>& nodes, size_t at, size_t oldNodes, size_t recordAt, size_t oldRecords,
               size_t newRecords) {
    std::vector<UIElement>& records = kept.records_;
    std::vector<UIElement>& fresh = kept.fresh_;
    const size_t common = std::min(oldRecords, newRecords);
    kept.NoteGone(records.data() + recordAt, oldRecords);
    for (size_t i = 0; i < newRecords; ++i) fresh[i].readAt = kept.updates_;
    // Moved over the old ones: a text moved onto one with room of its own hands that room back
    // (the string's move), so it serves the next subtree read again, at a third of a swap's moves.
    // Moves keep what the records and fresh_ hold between them (kept.textBytes_).
    for (size_t i = 0; i < common; ++i) records[recordAt + i] = std::move(fresh[i]);
    const auto place = records.begin() + static_cast<ptrdiff_t>(recordAt + common);
    if (newRecords > oldRecords)
      records.insert(place, std::make_move_iterator(fresh.begin() + static_cast<ptrdiff_t>(common)),
                     std::make_move_iterator(fresh.begin() + static_cast<ptrdiff_t>(newRecords)));
    else
      EraseRecords(records, recordAt + common, oldRecords - common, kept.textBytes_);
    const std::vector<Node>& made = kept.freshNodes_;
    const auto from = nodes.begin() + static_cast<ptrdiff_t>(at);
    if (made.size() == oldNodes) {
      std::copy(made.begin(), made.end(), from);
    } else {
      nodes.erase(from, from + static_cast<ptrdiff_t>(oldNodes));
      nodes.insert(nodes.begin() + static_cast<ptrdiff_t>(at), made.begin(), made.end());
    }
    return {static_cast<ptrdiff_t>(made.size()) - static_cast<ptrdiff_t>(oldNodes),
            static_cast<ptrdiff_t>(newRecords) - static_cast<ptrdiff_t>(oldRecords)};
  }

  // `go` read again with all below it, a child of the object whose path is `path`.
  Moved Again(std::vector<Node>& nodes, size_t at, size_t oldNodes, size_t recordAt, size_t oldRecords,
              engine::GameObject* root, engine::GameObject* go, const std::string& path, int level,
              const UIPanel* above) {
    size_t used = 0;
    kept.freshNodes_.clear();
    Walker walker{root, TapTests::Skip, kept.below_, kept.fresh_, used};
    walker.nodes = &kept.freshNodes_;
    walker.before = std::span<const UIElement>(kept.records_).subspan(recordAt, oldRecords);
    walker.textBytes = &kept.textBytes_;
    if (go == root) {
      walker.WalkFrom(root, 0);
    } else {
      walker.path = path;
      walker.Walk(go, level, above);
    }
    return Splice(nodes, at, oldNodes, recordAt, oldRecords, used);
  }

  // The records of the subtrees gone from `nodes` at `at` up to `end` taken away.
  Moved Drop(std::vector<Node>& nodes, size_t at, size_t end, size_t recordAt) {
    size_t gone = 0;
    for (size_t x = at; x < end; x += nodes[x].nodes) gone += nodes[x].records;
    std::vector<UIElement>& records = kept.records_;
    kept.NoteGone(records.data() + recordAt, gone);
    EraseRecords(records, recordAt, gone, kept.textBytes_);
    nodes.erase(nodes.begin() + static_cast<ptrdiff_t>(at), nodes.begin() + static_cast<ptrdiff_t>(end));
    return {-static_cast<ptrdiff_t>(end - at), -static_cast<ptrdiff_t>(gone)};
  }

  // The object at node `i` (its records from `recordAt`; `path`, `level`, `above` as the walk
  // gives them) took no mark itself but holds one below: its own record stays, its children are
  // matched with those of the last walk, and only the marked, new or gone ones are read again.
  Moved Below(std::vector<Node>& nodes, size_t i, size_t recordAt, engine::GameObject* root, std::string& path,
              int level, const UIPanel* above) {
    engine::GameObject* go = nodes[i].object;
    const UIPanel* own = go->GetComponent<UIPanel>();
    const UIPanel* nearest = own ? own : above;
    size_t j = i + 1;
    size_t r = recordAt + (nodes[i].own ? 1 : 0);
    size_t end = i + nodes[i].nodes;
    Moved all;
    auto add = [&](Moved m) {
      all.nodes += m.nodes;
      all.records += m.records;
      end = static_cast<size_t>(static_cast<ptrdiff_t>(end) + m.nodes);
    };
    for (const auto& owned : go->children()) {
      engine::GameObject* c = owned.get();
      if (!Shown(c)) continue;
      size_t m = j;
      while (m < end && nodes[m].object != c) m += nodes[m].nodes;
      if (m == end) {
        // New here (or moved back among its fellows): read whole.
        add(Again(nodes, j, 0, r, 0, root, c, path, level + 1, nearest));
      } else {
        if (m > j) add(Drop(nodes, j, m, r));
        if (c->drawnMark() > last) {
          add(Again(nodes, j, nodes[j].nodes, r, nodes[j].records, root, c, path, level + 1, nearest));
        } else if (c->drawnMarkBelow() > last) {
          const size_t length = path.size();
          path.append("/").append(c->name());
          add(Below(nodes, j, r, root, path, level + 1, nearest));
          path.resize(length);
        }
      }
      // Past what the child has now.
      if (j < nodes.size() && j < end) {
        r += nodes[j].records;
        j += nodes[j].nodes;
      }
    }
    if (j < end) add(Drop(nodes, j, end, r));
    nodes[i].nodes = static_cast<size_t>(static_cast<ptrdiff_t>(nodes[i].nodes) + all.nodes);
    nodes[i].records = static_cast<size_t>(static_cast<ptrdiff_t>(nodes[i].records) + all.records);
    return all;
  }

  // True when anything under the root at `k` was read again.
  bool Root(size_t k) {
    engine::GameObject* root = kept.roots_[k];
    if (!root) return false;
    bool whole = root->drawnMark() > last;
    // Above the root the walk reads the panel it draws in and where it stands.
    for (const engine::GameObject* up = root->parentObject(); up && !whole; up = up->parentObject())
      whole = up->drawnMark() > last;
    std::vector<Node>& nodes = kept.nodes_[k];
    if (!whole && root->drawnMarkBelow() <= last) return false;
    const size_t at = kept.starts_[k];
    const size_t had = kept.starts_[k + 1] - at;
    Moved moved;
    if (whole || nodes.empty()) {
      moved = Again(nodes, 0, nodes.size(), at, had, root, root, {}, 0, nullptr);
    } else {
      std::string path = root->name();
      engine::Transform* up = root->transform()->parent();
      moved = Below(nodes, 0, at, root, path, 0, up ? UIPanel::Find(up) : nullptr);
    }
    for (size_t later = k + 1; later < kept.starts_.size(); ++later)
      kept.starts_[later] = static_cast<size_t>(static_cast<ptrdiff_t>(kept.starts_[later]) + moved.records);
    return true;
  }
};

bool KeptWalk::Update(const std::vector<engine::GameObject*>& roots, bool whole) {
  const uint64_t last = mark_;
  mark_ = engine::StartDrawnMark();
  ++updates_;
  if (!taken_ || roots != roots_) whole = true;
  taken_ = true;
  const KeepTouchState touches;
  const CamerasForTheWalk cameras;
  if (whole) {
    // What went before is not told: a look that read an earlier update reads all again.
    gone_.clear();
    goneFrom_ = updates_;
    roots_ = roots;
    nodes_.resize(roots.size());
    starts_.clear();
    size_t used = 0;
    for (size_t k = 0; k < roots.size(); ++k) {
      starts_.push_back(used);
      nodes_[k].clear();
      if (!roots[k]) continue;
      Walker walker{roots[k], TapTests::Skip, below_, records_, used};
      walker.nodes = &nodes_[k];
      walker.inPlace = true;
      walker.WalkFrom(roots[k], 0);
    }
    records_.resize(used);
    for (UIElement& e : records_) e.readAt = updates_;
    textBytes_ = TextBytes(records_) + TextBytes(fresh_);
    starts_.push_back(used);
    return true;
  }
  Pass pass(*this, last);
  bool read = false;
  for (size_t k = 0; k < roots_.size(); ++k) read = pass.Root(k) || read;
  return read;
}

std::span<const UIElement> KeptWalk::Of(size_t index) const {
  if (index + 1 >= starts_.size()) return {};
  return std::span<const UIElement>(records_).subspan(starts_[index], starts_[index + 1] - starts_[index]);
}

void KeptWalk::NoteGone(const UIElement* from, size_t count) {
  // A few updates' worth: past it the oldest half of the updates kept is let go.
  constexpr size_t kKept = 4096;
  if (gone_.size() + count > kKept && !gone_.empty()) {
    const uint64_t cut = gone_[gone_.size() / 2].update;
    std::erase_if(gone_, [cut](const Gone& g) { return g.update <= cut; });
    goneFrom_ = std::max(goneFrom_, cut);
    if (gone_.size() + count > kKept) {
      gone_.clear();
      goneFrom_ = updates_;
      return;
    }
  }
  for (size_t i = 0; i < count; ++i) gone_.push_back({updates_, from[i].screenRect});
}

bool KeptWalk::GoneSince(uint64_t since, std::vector<engine::Rect>& boxes) const {
  if (!taken_ || since < goneFrom_) return false;
  for (const Gone& g : gone_)
    if (g.update > since) boxes.push_back(g.box);
  return true;
}

size_t KeptWalk::RecountedTextBytes() const { return TextBytes(records_) + TextBytes(fresh_); }

size_t KeptWalk::HeldBytes() const {
  size_t bytes = (records_.capacity() + fresh_.capacity()) * sizeof(UIElement) + textBytes_ +
                 gone_.capacity() * sizeof(Gone) +
                 starts_.capacity() * sizeof(size_t) +
                 freshNodes_.capacity() * sizeof(Node) + roots_.capacity() * sizeof(engine::GameObject*) +
                 nodes_.capacity() * sizeof(std::vector<Node>);
  for (const std::vector<Node>& n : nodes_) bytes += n.capacity() * sizeof(Node);
  return bytes;
}

std::string DescribeLine(const UIElement& e) {
  std::string s = e.path + " " + e.kind;
  if (e.widget || e.panel) s += " depth=" + std::to_string(e.depth);
  if (e.widget) {
    s += " rect=" + RectText(e.screenRect);
    if (!e.drawn) s += " hidden";
    if (e.clipped && !e.visibleArea.Overlaps(e.screenRect)) s += " clipped-out";
  }
  if (e.widget || e.panel) s += " alpha=" + Num(e.alpha);
  if (e.widget) s += " color=" + UIText::EncodeAlpha(e.color);
  if (!e.sprite.empty() || !e.atlas.empty()) {
    s += " atlas=" + (e.atlas.empty() ? std::string("none") : e.atlas) + " sprite=" + e.sprite;
    if (!e.spriteFound) s += " (missing)";
  }
  if (e.widget && !e.texture.empty()) s += " texture=" + e.texture;
  if (e.isLabel) {
    s += " text=" + Quoted(e.text) + " printed=" + Num(e.printedSize.x) + "x" + Num(e.printedSize.y) +
         " size=" + std::to_string(e.fontSize);
  }
  if (e.panel) s += e.clips ? " clip=" + RectText(e.clipRect) + " soft=" + Num(e.clipSoftness.x) + "," +
                                  Num(e.clipSoftness.y)
                            : std::string(" clip=none");
  if (const engine::Camera* c = e.ownCamera) {
    s += " depth=" + Num(c->depth) + " viewport=" + RectText(c->pixelRect());
    s += c->orthographic ? " orthographic size=" + Num(c->orthographicSize) : " perspective fov=" + Num(c->fieldOfView);
    s += " clip=" + Num(c->nearClipPlane) + ".." + Num(c->farClipPlane);
    if (c->cullingMask != -1) s += " mask=" + std::to_string(static_cast<unsigned>(c->cullingMask));
    if (c->targetTexture) s += " target=" + c->targetTexture->name();
    if (!c->isActiveAndEnabled()) s += " off";
  }
  if (!e.renderer.empty()) {
    if (e.kind != e.renderer) s += " renderer=" + e.renderer;
    s += " rect=" + RectText(e.screenRect);
    if (!e.drawn) s += " hidden";
    s += " mesh=" + (e.mesh.empty() ? std::string("none") : e.mesh) +
         " material=" + (e.material.empty() ? std::string("none") : e.material);
    if (!e.texture.empty()) s += " texture=" + e.texture;
    s += " color=" + UIText::EncodeAlpha(e.color);
  }
  if (e.hasCollider) {
    s += " collider=" + RectText(e.colliderRect);
    if (!e.colliderEnabled) s += " off";
    s += " tap=" + std::string(e.tapReaches ? "yes" : e.tapTaker.empty() ? "none" : "no(" + e.tapTaker + ")");
  }
  const bool placed = e.widget || e.panel || !e.renderer.empty() || e.hasCollider;
  if (e.camera && placed) s += " camera=" + e.camera->name() + " dist=" + Num(e.distance);
  return s;
}

std::string DescribeUI(engine::GameObject* root) {
  std::string out;
  for (const UIElement& e : CollectUI(root)) out += DescribeLine(e) + "\n";
  return out;
}

}  // namespace uikit
