#include "uikit/ui_panel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/cast_by_class.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "uikit/instance_list.h"
#include "uikit/spring_position.h"
#include "uikit/ui_root.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_changes.h"

namespace uikit {

// Depth first; equal depths keep one material together so they batch. By the
// keys the widgets were placed with (a key changes the order when its widget
// says so), then by when they were placed: the order a stable sort after each
// addition or change would give.
bool UIPanel::DrawsBefore(const UIWidget* a, const UIWidget* b) {
  if (a->sort_depth_ != b->sort_depth_) return a->sort_depth_ < b->sort_depth_;
  if (a->sort_material_ != b->sort_material_) return a->sort_material_ < b->sort_material_;
  return a->sort_seq_ < b->sort_seq_;
}

bool UIPanel::TakeSortKey(UIWidget* w) {
  const int depth = w->depth();
  engine::Material* m = w->material();
  const int material = m ? m->GetInstanceID() : 0;
  const bool same = depth == w->sort_depth_ && material == w->sort_material_;
  w->sort_depth_ = depth;
  w->sort_material_ = material;
  return !same;
}

namespace {

std::vector<UIPanel*>& Panels() { return InstanceList<UIPanel>::items(); }


// Set when the panels, their order or a batch list changed since queues were handed out.
bool g_queues_stale = true;

// Set when a panel joined, left or took another depth since the panels were put in order;
// with the parentage version they were ordered at.
bool g_panel_order_stale = true;
uint64_t g_panel_order_shape = 0;

// The tidy-up's merge goes through it; kept for its room.
thread_local std::vector<UIWidget*> g_merged;

// The panels that kept batches a rebuild left over, disabled ones too. Never destroyed: panels
// the world frees at the process's exit still leave it.
std::vector<UIPanel*>& PanelsWithSpares() {
  static auto* panels = new std::vector<UIPanel*>;
  return *panels;
}

UIPanel* PanelOn(engine::GameObject* go) {
  for (const auto& c : go->components())
    if (auto* p = engine::CastByClass<UIPanel>(c.get()); p && c->alive()) return p;
  return nullptr;
}

bool SameKey(const UIDrawCall& dc, const UIWidget* w) {
  return dc.baseMaterial == w->material() && dc.mainTexture == w->mainTexture() && dc.shader == w->shader();
}

// Room in `dc` for the run of widgets from `first` that it takes, counted as the fill takes
// them: a new batch's buffers are sized once instead of growing through every doubling, each
// copying what it held (a screen's first fill of a list of cells). Each ends as large as its
// doublings would have left it, so that a later frame fits in it as before.
void ReserveRun(UIDrawCall& dc, const std::vector<UIWidget*>& widgets, size_t first) {
  struct Grown {
    size_t size = 0, room;
    // As a vector's insert of `n` grows it.
    void Add(size_t n) {
      if (size + n > room) room = size + std::max(size, n);
      size += n;
    }
  };
  Grown verts{0, dc.verts.capacity()}, uvs{0, dc.uvs.capacity()}, uvs2{0, dc.uvs2.capacity()},
      cols{0, dc.cols.capacity()};
  size_t count = 0, listed = dc.widgets.capacity();
  for (size_t i = first; i < widgets.size(); ++i) {
    const UIWidget* w = widgets[i];
    if (!w || !w->geometry().hasVertices()) continue;
    if (!SameKey(dc, w)) break;
    const UIGeometry& g = w->geometry();
    if (count > 0 && static_cast<int>(verts.size + g.panelVerts.size()) >= UIDrawCall::kMaxVertices) break;
    verts.Add(g.panelVerts.size());
    uvs.Add(g.uvs.size());
    uvs2.Add(g.uvs2.size());
    cols.Add(g.cols.size());
    if (count == listed) listed = std::max<size_t>(1, 2 * count);
    ++count;
  }
  dc.verts.reserve(verts.room);
  dc.uvs.reserve(uvs.room);
  dc.uvs2.reserve(uvs2.room);
  dc.cols.reserve(cols.room);
  dc.widgets.reserve(listed);
}

}  // namespace

UIPanel::UIPanel(const UIPanel& other)
    : UIRect(other),
      renderQueue(other.renderQueue),
      startingRenderQueue(other.startingRenderQueue),
      sortingOrder(other.sortingOrder),
      generateNormals(other.generateNormals),
      cullWhileDragging(other.cullWhileDragging),
      onChange(other.onChange),
      onClipMove(other.onClipMove),
      depth_(other.depth_),
      alpha_(other.alpha_),
      clipping_(other.clipping_),
      base_clip_(other.base_clip_),
      clip_offset_(other.clip_offset_),
      clip_softness_(other.clip_softness_) {}

UIPanel::~UIPanel() {
  InstanceList<UIPanel>::Remove(this);
  if (spares_listed_) std::erase(PanelsWithSpares(), this);
  g_queues_stale = true;
  g_panel_order_stale = true;
}

const std::vector<UIPanel*>& UIPanel::list() { return Panels(); }

UIPanel* UIPanel::Find(engine::Transform* t) {
  // Asked by every widget that is enabled: the class check is the cached one.
  for (; t; t = t->parent())
    if (UIPanel* p = PanelOn(t->gameObject())) return p;
  return nullptr;
}

bool UIPanel::PanelDrawsBefore(const UIPanel* a, const UIPanel* b) {
  if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
  if (a == b) return false;
  // Of equal depths, as a walk of their nesting: a panel right after the one it is in,
  // before that one's later fellows; fellows by their places in the list.
  const UIPanel* x = a;
  const UIPanel* y = b;
  while (x->nest_level_ > y->nest_level_) {
    x = x->nest_parent_;
    if (x == y) return false;
  }
  while (y->nest_level_ > x->nest_level_) {
    y = y->nest_parent_;
    if (y == x) return true;
  }
  while (x->nest_parent_ != y->nest_parent_) {
    x = x->nest_parent_;
    y = y->nest_parent_;
  }
  return x->list_rank_ < y->list_rank_;
}

void UIPanel::SortPanels() {
  auto& l = Panels();
  const uint64_t shape = engine::GameObject::parentageVersion();
  if (!g_panel_order_stale && shape == g_panel_order_shape) return;
  g_panel_order_stale = false;
  g_panel_order_shape = shape;
  for (size_t i = 0; i < l.size(); ++i) l[i]->list_rank_ = i;
  // Each panel with the panels of its depth above it: a popup's strip shares the
  // popup's depth (depths are set for a whole prefab at once) and draws over its ground.
  for (UIPanel* p : l) {
    p->nest_parent_ = nullptr;
    p->nest_level_ = 0;
    engine::Transform* t = p->transform();
    for (t = t ? t->parent() : nullptr; t; t = t->parent()) {
      const UIPanel* above = PanelOn(t->gameObject());
      if (!above || !above->listed_ || above->depth_ != p->depth_) continue;
      if (!p->nest_parent_) p->nest_parent_ = above;
      ++p->nest_level_;
    }
  }
  // Few panels, nearly always in order already: an insertion sort that allocates nothing.
  for (size_t i = 1; i < l.size(); ++i) {
    for (size_t j = i; j > 0 && PanelDrawsBefore(l[j], l[j - 1]); --j) {
      std::swap(l[j], l[j - 1]);
      g_queues_stale = true;
    }
  }
}

void UIPanel::SetDirty() {
  rebuild_ = true;
  NoteWidgetChange(gameObject());
}

void UIPanel::Redraws(const UIWidget* w) {
  rebuild_ = true;
  // What the panel's other widgets show stays: a walk reads again only this one's record.
  NoteWidgetChange(w->gameObject());
}

void UIPanel::set_depth(int d) {
  if (d == depth_) return;
  depth_ = d;
  g_panel_order_stale = true;
  SortPanels();
  SetDirty();
}

void UIPanel::set_alpha(float a) {
  a = engine::Mathf::Clamp01(a);
  if (a == alpha_) return;
  alpha_ = a;
  AlphaChanged();
  SetDirty();
}

void UIPanel::set_clipping(Clipping c) {
  if (c == clipping_) return;
  clipping_ = c;
  SetDirty();
}

bool UIPanel::hasCumulativeClipping() const {
  for (const UIRect* r = this; r; r = r->parentRect()) {
    if (auto* p = dynamic_cast<const UIPanel*>(r); p && p->hasClipping()) return true;
  }
  return false;
}

void UIPanel::set_baseClipRegion(Vector4 r) {
  if (r == base_clip_) return;
  base_clip_ = r;
  SetDirty();
  if (onClipMove) onClipMove.get()(this);
}

void UIPanel::set_clipOffset(Vector2 o) {
  if (o == clip_offset_) return;
  clip_offset_ = o;
  SetDirty();
  if (onClipMove) onClipMove.get()(this);
}

void UIPanel::set_clipSoftness(Vector2 s) {
  if (s == clip_softness_) return;
  clip_softness_ = s;
  SetDirty();
}

Vector4 UIPanel::finalClipRegion() const {
  if (clipping_ == Clipping::None) {
    UIRoot* root = gameObject() ? gameObject()->GetComponentInParent<UIRoot>(true) : nullptr;
    float adjust = root ? root->pixelSizeAdjustment() : 1.0f;
    return {clip_offset_.x, clip_offset_.y, engine::Screen::width() * adjust, engine::Screen::height() * adjust};
  }
  return {base_clip_.x + clip_offset_.x, base_clip_.y + clip_offset_.y, base_clip_.z, base_clip_.w};
}

std::array<Vector3, 4> UIPanel::localCorners() const {
  Vector4 r = finalClipRegion();
  float x0 = r.x - r.z * 0.5f, y0 = r.y - r.w * 0.5f, x1 = r.x + r.z * 0.5f, y1 = r.y + r.w * 0.5f;
  return {Vector3(x0, y0), Vector3(x0, y1), Vector3(x1, y1), Vector3(x1, y0)};
}

UIDrawCall* UIPanel::FindDrawCall(const UIWidget* w) const {
  if (!w || w->panel() != this) return nullptr;
  return w->drawCall();
}

bool UIPanel::Lists(const UIWidget* w) const {
  return w && w->panel_slot_ < widgets_.size() && widgets_[w->panel_slot_] == w;
}

void UIPanel::AddWidget(UIWidget* w) {
  if (!w || Lists(w)) return;
  CatchUpMaterials();
  w->panel_ = this;
  w->changed_ = true;
  w->has_matrix_ = false;
  TakeSortKey(w);
  // After every widget it does not draw before: where a stable sort of the list with
  // it appended puts it. Placed at the next tidy-up.
  w->sort_seq_ = ++last_seq_;
  w->panel_slot_ = widgets_.size();
  widgets_.push_back(w);
  // The queues hold each widget once at most: room for every widget listed, taken as the
  // list grows, so that moving them all later (floating numbers) allocates nothing.
  for (std::vector<UIWidget*>* list : {&queued_, &visiting_, &refilled_, &g_merged})
    if (list->capacity() < widgets_.capacity()) list->reserve(widgets_.capacity());
  if (engine::Transform* t = w->transform()) w->Watch(t);
  Queue(w);
  Redraws(w);
}

void UIPanel::ReserveLists(size_t widgets) {
  // The list keeps the gaps of those leaving until its next tidy-up: as many may leave in the
  // frame the others join.
  if (widgets_.capacity() < 2 * widgets) widgets_.reserve(2 * widgets);
  for (std::vector<UIWidget*>* list : {&queued_, &visiting_, &refilled_, &g_merged})
    if (list->capacity() < widgets_.capacity()) list->reserve(widgets_.capacity());
}

void UIPanel::ReserveRoom(const UIWidget* like, size_t widgets, size_t quads) {
  if (!like) return;
  Tidy();
  widget_room_ = std::max(widget_room_, widgets_.size()) + widgets;
  ReserveLists(widget_room_);
  auto room = std::find_if(batch_room_.begin(), batch_room_.end(), [like](const BatchRoom& r) {
    return r.material == like->material() && r.texture == like->mainTexture() && r.shader == like->shader();
  });
  if (room == batch_room_.end()) {
    // From what the widgets of that look draw now.
    BatchRoom first{like->material(), like->mainTexture(), like->shader(), 0, 0};
    for (const UIWidget* w : widgets_)
      if (w->material() == first.material && w->mainTexture() == first.texture && w->shader() == first.shader) {
        first.verts += w->geometry().panelVerts.size();
        ++first.widgets;
      }
    batch_room_.push_back(first);
    room = batch_room_.end() - 1;
  }
  room->verts += quads * 4;
  room->widgets += widgets;
  // A later batch of that look may start from any of them; the widgets shown may make one more.
  bool spare = false;
  for (auto* calls : {&draw_calls_, &spare_calls_})
    for (auto& dc : *calls)
      if (SameKey(*dc, like)) {
        RoomIn(*dc, *room);
        spare |= calls == &spare_calls_;
      }
  if (!spare) {
    auto dc = std::make_unique<UIDrawCall>();
    dc->baseMaterial = like->material();
    dc->mainTexture = like->mainTexture();
    dc->shader = like->shader();
    RoomIn(*dc, *room);
    const size_t all = draw_calls_.size() + spare_calls_.size() + 1;
    if (draw_calls_.capacity() < all) draw_calls_.reserve(all);
    if (spare_calls_.capacity() < all) spare_calls_.reserve(all);
    spare_calls_.push_back(std::move(dc));
    ListSpares();
  }
}

void UIPanel::ListSpares() {
  if (spares_listed_ || spare_calls_.empty()) return;
  PanelsWithSpares().push_back(this);
  spares_listed_ = true;
}

void UIPanel::ReleaseSpareCalls() {
  // The batches drawn keep their room while a screen shows (a fight's frames grow none);
  // when one closes, a batch that holds under half of its room lets the rest go.
  for (UIPanel* p : Panels())
    for (auto& dc : p->draw_calls_) p->FitBuffers(*dc, dc->verts.size(), dc->widgets.size());
  auto& panels = PanelsWithSpares();
  std::erase_if(panels, [](UIPanel* p) {
    // Those kept for a look's room stay, so that the widgets they were kept for find it.
    std::erase_if(p->spare_calls_, [p](const auto& dc) { return !p->HasRoom(*dc); });
    p->spares_listed_ = !p->spare_calls_.empty();
    return !p->spares_listed_;
  });
}

void UIPanel::FitBuffers(UIDrawCall& dc, size_t verts, size_t widgets) const {
  for (const BatchRoom& r : batch_room_)
    if (r.material == dc.baseMaterial && r.texture == dc.mainTexture && r.shader == dc.shader) {
      verts = std::max(verts, r.verts);
      widgets = std::max(widgets, r.widgets);
    }
  // Let go when it holds under half of it (a list that emptied), so that a batch does not
  // keep the room of its largest fill.
  auto fit = [](auto& buffer, size_t n) {
    if (buffer.capacity() > 2 * n + 64) {
      std::remove_reference_t<decltype(buffer)> tight;
      tight.reserve(n);
      tight.assign(buffer.begin(), buffer.end());
      buffer.swap(tight);
    }
  };
  fit(dc.verts, verts);
  fit(dc.uvs, verts);
  fit(dc.uvs2, verts);
  fit(dc.cols, verts);
  fit(dc.widgets, widgets);
}

bool UIPanel::HasRoom(const UIDrawCall& dc) const {
  return std::any_of(batch_room_.begin(), batch_room_.end(), [&dc](const BatchRoom& r) {
    return r.material == dc.baseMaterial && r.texture == dc.mainTexture && r.shader == dc.shader;
  });
}

void UIPanel::RoomIn(UIDrawCall& dc, const BatchRoom& room) {
  dc.verts.reserve(room.verts);
  dc.uvs.reserve(room.verts);
  dc.uvs2.reserve(room.verts);
  dc.cols.reserve(room.verts);
  dc.widgets.reserve(room.widgets);
}

UIDrawCall* UIPanel::TakeDrawCall(const UIWidget* w) {
  std::unique_ptr<UIDrawCall> dc;
  auto same = std::find_if(spare_calls_.begin(), spare_calls_.end(), [w](const auto& c) { return SameKey(*c, w); });
  // Else one kept for no look's room, so that the widgets it was kept for find theirs.
  for (auto it = spare_calls_.rbegin(); same == spare_calls_.end() && it != spare_calls_.rend(); ++it)
    if (!HasRoom(**it)) same = std::prev(it.base());
  if (same == spare_calls_.end() && !spare_calls_.empty()) same = spare_calls_.end() - 1;
  if (same != spare_calls_.end()) {
    dc = std::move(*same);
    spare_calls_.erase(same);
  } else {
    dc = std::make_unique<UIDrawCall>();
    // Both lists may come to hold every batch made.
    const size_t all = draw_calls_.size() + 1;
    if (draw_calls_.capacity() < all) draw_calls_.reserve(std::max(all, draw_calls_.capacity() * 2));
    if (spare_calls_.capacity() < draw_calls_.capacity()) spare_calls_.reserve(draw_calls_.capacity());
  }
  for (const BatchRoom& r : batch_room_)
    if (r.material == w->material() && r.texture == w->mainTexture() && r.shader == w->shader()) RoomIn(*dc, r);
  draw_calls_.push_back(std::move(dc));
  return draw_calls_.back().get();
}

void UIPanel::RemoveWidget(UIWidget* w) {
  if (!Lists(w)) return;
  widgets_[w->panel_slot_] = nullptr;
  ++holes_;
  Unqueue(w);
  w->Unwatch();
  if (UIDrawCall* dc = w->draw_call_) {
    // Until the next rebuild the batch still lists what it drew, a gap where this widget was.
    if (w->batch_slot_ < dc->widgets.size() && dc->widgets[w->batch_slot_] == w) dc->widgets[w->batch_slot_] = nullptr;
  }
  w->draw_call_ = nullptr;
  Redraws(w);
}

void UIPanel::Tidy() const {
  if (holes_ == 0 && sorted_count_ == widgets_.size()) return;
  if (holes_ > 0) {
    const size_t sorted_holes =
        static_cast<size_t>(std::count(widgets_.begin(), widgets_.begin() + static_cast<std::ptrdiff_t>(sorted_count_), nullptr));
    sorted_count_ -= sorted_holes;
    std::erase(widgets_, nullptr);
    holes_ = 0;
  }
  const auto mid = widgets_.begin() + static_cast<std::ptrdiff_t>(sorted_count_);
  if (mid != widgets_.end()) {
    // A frame's few new widgets (a floating number) are sorted and merged without a
    // temporary buffer: through a kept list, back into the panel's own.
    if (widgets_.end() - mid <= 16) {
      for (auto it = mid + 1; it < widgets_.end(); ++it)
        std::rotate(std::upper_bound(mid, it, *it, DrawsBefore), it, it + 1);
    } else {
      std::stable_sort(mid, widgets_.end(), DrawsBefore);
    }
    if (mid != widgets_.begin()) {
      std::vector<UIWidget*>& merged = g_merged;
      merged.clear();
      std::merge(widgets_.begin(), mid, mid, widgets_.end(), std::back_inserter(merged), DrawsBefore);
      std::copy(merged.begin(), merged.end(), widgets_.begin());
      merged.clear();
    }
  }
  sorted_count_ = widgets_.size();
  for (size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->panel_slot_ = i;
}

void UIPanel::Queue(UIWidget* w) {
  if (w->queued_ || w->panel_.raw() != this) return;
  w->queued_ = true;
  w->queue_slot_ = queued_.size();
  queued_.push_back(w);
}

void UIPanel::Unqueue(UIWidget* w) {
  if (!w->queued_) return;
  w->queued_ = false;
  const size_t at = w->queue_slot_;
  if (at < queued_.size() && queued_[at] == w) {
    queued_[at] = queued_.back();
    queued_[at]->queue_slot_ = at;
    queued_.pop_back();
  } else if (at < visiting_.size() && visiting_[at] == w) {
    visiting_[at] = nullptr;  // an update is visiting the queue just taken out
  }
}

void UIPanel::StableSortByKeys() const {
  std::stable_sort(widgets_.begin(), widgets_.end(), [](const UIWidget* a, const UIWidget* b) {
    if (a->sort_depth_ != b->sort_depth_) return a->sort_depth_ < b->sort_depth_;
    return a->sort_material_ < b->sort_material_;
  });
  first_seq_ = 0;
  last_seq_ = static_cast<int64_t>(widgets_.size());
  for (size_t i = 0; i < widgets_.size(); ++i) {
    widgets_[i]->panel_slot_ = i;
    widgets_[i]->sort_seq_ = static_cast<int64_t>(i) + 1;
  }
}

void UIPanel::CatchUpMaterials() const {
  const uint64_t count = MaterialChangeCount();
  if (count == seen_materials_) return;
  seen_materials_ = count;
  // Rare (an atlas or font given its material, the fallback atlas answered): the
  // widgets are placed as they stand first, then by what they draw with now.
  Tidy();
  bool moved = false;
  for (UIWidget* w : widgets_) moved = TakeSortKey(w) || moved;
  if (!moved) return;
  StableSortByKeys();
  rebuild_ = true;
}

void UIPanel::SortWidgets() {
  Tidy();
  seen_materials_ = MaterialChangeCount();
  for (UIWidget* w : widgets_) TakeSortKey(w);
  StableSortByKeys();
  SetDirty();
}

void UIPanel::SortWidgets(UIWidget* changed) {
  if (!Lists(changed)) {
    SortWidgets();
    return;
  }
  CatchUpMaterials();
  const int old_depth = changed->sort_depth_, old_material = changed->sort_material_;
  if (!TakeSortKey(changed)) {
    SetDirty();
    return;
  }
  // Only this widget's order moved. A stable sort would keep it where it stood among
  // the widgets now equal to it: a widget whose key rose stood before all of them, one
  // whose key fell after all of them. It leaves a gap and is placed again at the next tidy-up.
  const bool rose =
      old_depth != changed->sort_depth_ ? old_depth < changed->sort_depth_ : old_material < changed->sort_material_;
  changed->sort_seq_ = rose ? --first_seq_ : ++last_seq_;
  widgets_[changed->panel_slot_] = nullptr;
  ++holes_;
  changed->panel_slot_ = widgets_.size();
  widgets_.push_back(changed);
  SetDirty();
}

void UIPanel::Invalidate(bool includeChildren) {
  for (UIWidget* w : widgets_)
    if (w) w->changed_ = true;
  visit_all_ = true;
  if (includeChildren && gameObject()) {
    for (UIPanel* p : gameObject()->GetComponentsInChildren<UIPanel>()) {
      if (p != this) p->Invalidate(false);
    }
  }
  SetDirty();
}

bool UIPanel::IsVisible(Vector3 worldPos) const {
  if (!hasClipping()) return true;
  engine::Transform* t = transform();
  Vector3 p = t ? t->InverseTransformPoint(worldPos) : worldPos;
  Vector4 r = finalClipRegion();
  return std::fabs(p.x - r.x) <= r.z * 0.5f && std::fabs(p.y - r.y) <= r.w * 0.5f;
}

bool UIPanel::IsVisible(const UIWidget* w) const {
  if (!w || !w->isVisible()) return false;
  if (!hasClipping()) return true;
  auto corners = w->worldCorners();
  engine::Transform* t = transform();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto c : corners) {
    Vector3 p = t ? t->InverseTransformPoint(c) : c;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Vector4 r = finalClipRegion();
  return x1 >= r.x - r.z * 0.5f && x0 <= r.x + r.z * 0.5f && y1 >= r.y - r.w * 0.5f && y0 <= r.y + r.w * 0.5f;
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
  Vector4 r = finalClipRegion();
  Vector2 area_min(r.x - r.z * 0.5f, r.y - r.w * 0.5f);
  Vector2 area_max(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  if (clipping_ == Clipping::SoftClip) {
    area_min = area_min + clip_softness_;
    area_max = area_max - clip_softness_;
  }
  auto axis = [](float lo, float hi, float alo, float ahi) {
    if (hi - lo > ahi - alo) {
      // Larger than the area: must cover it.
      if (lo > alo) return alo - lo;
      if (hi < ahi) return ahi - hi;
      return 0.0f;
    }
    if (lo < alo) return alo - lo;
    if (hi > ahi) return ahi - hi;
    return 0.0f;
  };
  return {axis(min.x, max.x, area_min.x, area_max.x), axis(min.y, max.y, area_min.y, area_max.y), 0};
}

bool UIPanel::ConstrainTargetToBounds(engine::Transform* target, Vector3 boundsMin, Vector3 boundsMax,
                                      bool immediate) {
  if (!target) return false;
  Vector3 offset = CalculateConstrainOffset(boundsMin, boundsMax);
  if (offset.sqrMagnitude() <= 0) return false;
  Vector3 to = target->localPosition() + offset;
  if (immediate) {
    target->set_localPosition(to);
    if (auto* sp = target->gameObject()->GetComponent<SpringPosition>()) sp->set_enabled(false);
  } else {
    SpringPosition* sp = SpringPosition::Begin(target->gameObject(), to, 13);
    sp->ignoreTimeScale = true;
    sp->worldSpace = false;
  }
  return true;
}

void UIPanel::UpdateAll() {
  SortPanels();
  // By index: a callback may enable or disable panels.
  for (size_t i = 0; i < Panels().size(); ++i) Panels()[i]->UpdateSelf();
  AssignRenderQueues();
}

void UIPanel::AssignRenderQueues() {
  g_queues_stale = false;
  int queue = 3000;
  for (UIPanel* p : Panels()) {
    p->assigned_mode_ = p->renderQueue;
    p->assigned_start_ = p->startingRenderQueue;
    if (p->renderQueue == RenderQueue::Automatic) {
      for (auto& dc : p->draw_calls_) dc->renderQueue = queue++;
    } else if (p->renderQueue == RenderQueue::StartAt) {
      queue = p->startingRenderQueue;
      for (auto& dc : p->draw_calls_) dc->renderQueue = queue++;
    } else {
      for (auto& dc : p->draw_calls_) dc->renderQueue = p->startingRenderQueue;
    }
  }
}

void UIPanel::Refresh() { UpdateAll(); }

void UIPanel::UpdateSelf() {
  engine::Transform* t = transform();
  if (!t) return;
  CatchUpMaterials();
  Tidy();
  float fa = finalAlpha();
  if (fa != last_final_alpha_) {
    last_final_alpha_ = fa;
    rebuild_ = true;
  }
  // A widget whose world values and the panel's are as they were keeps its matrix.
  const uint64_t panel_stamp = t->worldStamp();
  // What every widget's matrix depends on: the panel's place. A widget whose rectangles above
  // changed is queued by its own lineage's change.
  if (panel_stamp != seen_panel_stamp_) {
    seen_panel_stamp_ = panel_stamp;
    visit_all_ = true;
  }
  engine::Matrix4x4 to_local;
  bool have_to_local = false;
  bool any = false;
  visit_count_ = 0;
  auto visit = [&](UIWidget* w) {
    engine::Transform* wt = w->transform();
    if (!wt) return;
    ++visit_count_;
    const uint64_t widget_stamp = wt->worldStamp();
    const bool kept = w->has_matrix_ && w->world_stamp_ == widget_stamp && w->panel_stamp_ == panel_stamp;
    if (!kept && !have_to_local) {
      to_local = t->worldToLocalMatrix();
      have_to_local = true;
    }
    bool flat = w->flat_;  // a kept matrix keeps the widget as flat as it was
    engine::Matrix4x4 to_panel;
    if (!kept) {
      const engine::Matrix4x4& to_world = wt->localToWorldMatrix();
      flat = UIWidget::IsFlat(to_world);
      to_panel = to_local * to_world;
    }
    if (w->UpdateGeometry(kept ? w->last_to_panel_ : to_panel, flat)) {
      any = true;
      if (!rebuild_) refilled_.push_back(w);
    }
    // The stamps of the matrix just used (a call from elsewhere forgets them).
    w->world_stamp_ = widget_stamp;
    w->panel_stamp_ = panel_stamp;
  };
  // Taken out before the visits: what they change is looked at next update.
  visiting_.swap(queued_);
  if (visit_all_) {
    visit_all_ = false;
    for (UIWidget* w : visiting_) w->queued_ = false;
    visiting_.clear();
    // By index, skipping gaps: a callback may add or remove widgets.
    for (size_t i = 0; i < widgets_.size(); ++i)
      if (UIWidget* w = widgets_[i]) visit(w);
  } else {
    // A widget removed by an earlier visit's callback leaves a gap here (Unqueue).
    for (size_t i = 0; i < visiting_.size(); ++i) {
      UIWidget* w = visiting_[i];
      if (!w) continue;
      w->queued_ = false;
      visit(w);
    }
    visiting_.clear();
  }
  if (any || rebuild_) {
    // Worked out once: with no clipping it is the screen in the root's units, found above.
    const Vector4 clip = finalClipRegion();
    if (rebuild_ || !RefillInPlace(clip)) FillAllDrawCalls(clip);
    rebuild_ = false;
    refilled_.clear();
    ++rebuild_count_;
    if (onChange) onChange.get()();
  }
}

bool UIPanel::RefillInPlace(Vector4 clip) {
  if (!draw_calls_.empty() && draw_calls_.front()->clipRange != clip) return false;
  for (UIWidget* w : refilled_) {
    // A widget a visit's callback took away leaves its batch to be made again.
    if (!Lists(w)) return false;
    const UIGeometry& g = w->geometry();
    UIDrawCall* dc = w->draw_call_;
    if (!dc) {
      if (g.hasVertices()) return false;
      continue;
    }
    const size_t n = g.panelVerts.size();
    const size_t at = w->batch_first_;
    if (n == 0 || n != w->batch_verts_ || g.uvs.size() != n || g.uvs2.size() != n || g.cols.size() != n) return false;
    if (at + n > dc->verts.size() || at + n > dc->uvs.size() || at + n > dc->uvs2.size() || at + n > dc->cols.size())
      return false;
    if (!SameKey(*dc, w)) return false;
    // Only what the widget redid: a move writes its vertices, a fade its colours.
    const auto first = static_cast<std::ptrdiff_t>(at);
    const bool all = w->redone_ == UIWidget::kRedoneAll;
    if (all || (w->redone_ & UIWidget::kRedoneVerts))
      std::copy(g.panelVerts.begin(), g.panelVerts.end(), dc->verts.begin() + first);
    if (all) {
      std::copy(g.uvs.begin(), g.uvs.end(), dc->uvs.begin() + first);
      std::copy(g.uvs2.begin(), g.uvs2.end(), dc->uvs2.begin() + first);
    }
    if (all || (w->redone_ & UIWidget::kRedoneColors))
      std::copy(g.cols.begin(), g.cols.end(), dc->cols.begin() + first);
  }
  return true;
}

void UIPanel::FillAllDrawCalls(Vector4 clip) {
  Tidy();  // a visit's callback may have added or re-sorted widgets
  // The batches made before are taken again, each by a batch of its own look first.
  for (auto& call : draw_calls_) spare_calls_.push_back(std::move(call));
  draw_calls_.clear();
  UIDrawCall* dc = nullptr;
  for (size_t i = 0; i < widgets_.size(); ++i) {
    UIWidget* w = widgets_[i];
    if (!w) continue;
    w->draw_call_ = nullptr;
    const UIGeometry& g = w->geometry();
    if (!g.hasVertices()) continue;
    if (!dc || !SameKey(*dc, w) ||
        static_cast<int>(dc->verts.size() + g.panelVerts.size()) >= UIDrawCall::kMaxVertices) {
      dc = TakeDrawCall(w);
      dc->baseMaterial = w->material();
      dc->mainTexture = w->mainTexture();
      dc->shader = w->shader();
      dc->panel = this;
      dc->depthStart = w->depth();
      dc->widgetCount = 0;
      dc->widgets.clear();
      dc->verts.clear();
      dc->uvs.clear();
      dc->uvs2.clear();
      dc->cols.clear();
      dc->clipRange = clip;
      dc->clipSoftness = clip_softness_;
      dc->clipped = hasClipping();
      ReserveRun(*dc, widgets_, i);
    }
    dc->depthEnd = w->depth();
    w->batch_slot_ = dc->widgets.size();
    const size_t n = g.panelVerts.size();
    const bool even = g.uvs.size() == n && g.uvs2.size() == n && g.cols.size() == n;
    w->batch_first_ = dc->verts.size();
    w->batch_verts_ = even ? n : static_cast<size_t>(-1);
    dc->widgets.push_back(w);
    ++dc->widgetCount;
    dc->verts.insert(dc->verts.end(), g.panelVerts.begin(), g.panelVerts.end());
    dc->uvs.insert(dc->uvs.end(), g.uvs.begin(), g.uvs.end());
    dc->uvs2.insert(dc->uvs2.end(), g.uvs2.begin(), g.uvs2.end());
    dc->cols.insert(dc->cols.end(), g.cols.begin(), g.cols.end());
    w->draw_call_ = dc;
  }
  for (auto& call : draw_calls_) call->ApplyCheck();
  ListSpares();
  g_queues_stale = true;
}

void UIPanel::ClearDrawCalls() {
  for (UIWidget* w : widgets_)
    if (w) w->draw_call_ = nullptr;
  // Kept as spares with their room: a panel hidden and shown again (a pooled effect's) takes
  // them back; a screen closing lets go of those no room was asked for.
  for (auto& call : draw_calls_) spare_calls_.push_back(std::move(call));
  draw_calls_.clear();
  ListSpares();
  g_queues_stale = true;
}

namespace {
// The active widgets under `go`, walked in place: a panel shown again adopts them in a frame that
// makes nothing.
void AdoptUnder(UIPanel* panel, engine::GameObject* go) {
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components())
    if (c->alive())
      if (auto* w = c->As<UIWidget>(); w && w->panel() != panel && w->isActiveAndEnabled() && UIPanel::Find(w->transform()) == panel)
        w->ParentHasChanged();
  for (const auto& child : go->children()) AdoptUnder(panel, child.get());
}
}  // namespace

void UIPanel::AdoptChildWidgets() {
  if (!gameObject()) return;
  AdoptUnder(this, gameObject());
}

void UIPanel::Awake() {}

void UIPanel::OnEnable() {
  InstanceList<UIPanel>::Add(this);
  listed_ = true;
  g_queues_stale = true;
  g_panel_order_stale = true;
  SortPanels();
  UIRect::OnEnable();
  AdoptChildWidgets();
  visit_all_ = true;
  SetDirty();
}

void UIPanel::OnDisable() {
  InstanceList<UIPanel>::Remove(this);
  listed_ = false;
  g_panel_order_stale = true;
  ClearDrawCalls();
}

void UIPanel::OnDestroy() {
  for (UIWidget* w : widgets_) {
    if (!w) continue;
    w->PanelGone();
    w->draw_call_ = nullptr;
    w->queued_ = false;
    w->Unwatch();
  }
  widgets_.clear();
  sorted_count_ = holes_ = 0;
  queued_.clear();
  std::fill(visiting_.begin(), visiting_.end(), nullptr);
  draw_calls_.clear();
  g_queues_stale = true;
}

void UIPanel::LateUpdate() {
  // Queues follow every panel's batch count: handed out again after any change. Each panel
  // looks at its own queue settings, once a frame. The first panel of a frame puts them in
  // order again when they nest otherwise (a strip moved into a popup after it was enabled).
  SortPanels();
  UpdateSelf();
  if (g_queues_stale || QueueSettingsChanged()) AssignRenderQueues();
}

void UIPanel::OnAnchor(float left, float bottom, float right, float top, std::array<bool, 4> anchored) {
  engine::Transform* t = transform();
  if (!t || !hasClipping()) return;
  Vector3 pos = t->localPosition();
  Vector4 r = finalClipRegion();
  float x0 = r.x - r.z * 0.5f + pos.x, x1 = r.x + r.z * 0.5f + pos.x;
  float y0 = r.y - r.w * 0.5f + pos.y, y1 = r.y + r.w * 0.5f + pos.y;
  if (anchored[0]) x0 = left;
  if (anchored[2]) x1 = right;
  if (anchored[1]) y0 = bottom;
  if (anchored[3]) y1 = top;
  set_baseClipRegion({(x0 + x1) * 0.5f - pos.x - clip_offset_.x, (y0 + y1) * 0.5f - pos.y - clip_offset_.y,
                      x1 - x0, y1 - y0});
}

}  // namespace uikit
