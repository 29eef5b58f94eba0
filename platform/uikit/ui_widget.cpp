#include "uikit/ui_widget.h"

#include <cmath>
#include <cstring>

#include "engine/game_object.h"
#include "engine/box_collider.h"
#include "engine/drawn_changes.h"
#include "uikit/ui_panel.h"
#include "uikit/widget_changes.h"

namespace uikit {

namespace {
uint64_t g_widget_changes = 1;
uint64_t g_sprite_changes = 1;
uint64_t g_material_changes = 1;
uint64_t g_unplaced_changes = 1;
}  // namespace

uint64_t WidgetChangeCount() { return g_widget_changes; }
void NoteWidgetChange() {
  ++g_widget_changes;
  ++g_unplaced_changes;
}
void NoteWidgetChange(const engine::GameObject* go) {
  ++g_widget_changes;
  engine::MarkDrawnChange(go);
}
uint64_t UnplacedWidgetChangeCount() { return g_unplaced_changes; }
uint64_t SpriteChangeCount() { return g_sprite_changes; }
void NoteSpriteChange() {
  ++g_sprite_changes;
  ++g_unplaced_changes;
}
void NoteSpriteChange(const engine::GameObject* go) {
  ++g_sprite_changes;
  engine::MarkDrawnChange(go);
}
uint64_t MaterialChangeCount() { return g_material_changes; }
void NoteMaterialChange() { ++g_material_changes; }

UIWidget::UIWidget() = default;

// A copy belongs to no panel and no batch until it is enabled.
UIWidget::UIWidget(const UIWidget& other)
    : UIRect(other),
      engine::TransformWatcher(other),
      saturation(other.saturation),
      brighten(other.brighten),
      autoResizeBoxCollider(other.autoResizeBoxCollider),
      fillGeometry(other.fillGeometry),
      hideIfOffScreen(other.hideIfOffScreen),
      keepBuffersWhileHidden(other.keepBuffersWhileHidden),
      onPostFill(other.onPostFill),
      onChange(other.onChange),
      color_(other.color_),
      pivot_(other.pivot_),
      width_(other.width_),
      height_(other.height_),
      depth_(other.depth_),
      material_(other.material_) {}

// Only ever a panel (AddWidget sets it, copies start without): no cast is needed.
UIPanel* UIWidget::panel() const { return static_cast<UIPanel*>(panel_.raw()); }

void UIWidget::set_color(Color c) {
  if (c == color_) return;
  bool alpha_changed = c.a != color_.a;
  color_ = c;
  if (alpha_changed) {
    last_alpha_ = -1;
    AlphaChanged();
  }
  // A fade or a tint redoes no layout: the colours of the last fill are written again.
  if (recolorsInPlace()) MarkColorsChanged();
  else MarkAsChanged();
}

void UIWidget::set_alpha(float a) {
  Color c = color_;
  c.a = a;
  set_color(c);
}

bool UIWidget::isVisible() const { return finalAlpha() > 0.001f; }

void UIWidget::set_depth(int d) {
  if (d == depth_) return;
  depth_ = d;
  if (UIPanel* p = panel()) p->SortWidgets(this);
  MarkAsChanged();
}

int UIWidget::raycastDepth() const {
  // Not yet taken in by a panel: it ranks in the one it lies under, where it will be drawn.
  UIPanel* p = panel();
  if (!p) p = UIPanel::Find(transform());
  return p ? depth_ + p->depth() * 1000 : depth_;
}

void UIWidget::set_width(int w) { SetDimensions(w, height_); }
void UIWidget::set_height(int h) { SetDimensions(width_, h); }

void UIWidget::SetDimensions(int w, int h) {
  w = std::max(w, minWidth());
  h = std::max(h, minHeight());
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  OnSizeChanged();
  if (autoResizeBoxCollider) ResizeCollider();
  MarkAsChanged();
}

void UIWidget::set_pivot(Pivot p) {
  if (p == pivot_) return;
  Vector3 before = worldCorners()[0];
  pivot_ = p;
  Vector3 after = worldCorners()[0];
  if (engine::Transform* t = transform()) {
    t->set_position(t->position() + (before - after));
  }
  if (autoResizeBoxCollider) ResizeCollider();
  MarkAsChanged();
}

void UIWidget::set_rawPivot(Pivot p) {
  if (p == pivot_) return;
  pivot_ = p;
  if (autoResizeBoxCollider) ResizeCollider();
  MarkAsChanged();
}

std::array<Vector3, 4> UIWidget::localCorners() const {
  Vector2 po = pivotOffset();
  float x0 = -po.x * width_, y0 = -po.y * height_;
  float x1 = x0 + width_, y1 = y0 + height_;
  return {Vector3(x0, y0), Vector3(x0, y1), Vector3(x1, y1), Vector3(x1, y0)};
}

Vector4 UIWidget::drawingDimensions() const {
  Vector2 po = pivotOffset();
  float x0 = -po.x * width_, y0 = -po.y * height_;
  return {x0, y0, x0 + width_, y0 + height_};
}

void UIWidget::set_material(engine::Material* m) {
  if (material_.get() == m) return;
  material_ = m;
  if (UIPanel* p = panel()) p->SortWidgets(this);
  MarkAsChanged();
}

engine::Texture* UIWidget::mainTexture() const {
  engine::Material* m = material();
  return m ? m->mainTexture() : nullptr;
}

engine::Shader* UIWidget::shader() const {
  engine::Material* m = material();
  return m ? m->shader() : nullptr;
}

void UIWidget::MarkAsChanged() {
  NoteWidgetChange(gameObject());
  changed_ = true;
  // Its panel looks at it next update, and puts in its batch what it fills.
  if (UIPanel* p = panel()) p->Queue(this);
  if (onChange) onChange.get()();
}

void UIWidget::MarkColorsChanged() {
  NoteWidgetChange(gameObject());
  colors_stale_ = true;
  if (UIPanel* p = panel()) p->Queue(this);
  if (onChange) onChange.get()();
}

Color UIWidget::drawColor() const {
  Color c = color_;
  c.a = finalAlpha();
  return c;
}

void UIWidget::OnFill(std::vector<Vector3>&, std::vector<Vector2>&, std::vector<Color>&) {}

bool UIWidget::OnRecolor(std::vector<Color>&) { return false; }

bool UIWidget::IsFlat(const engine::Matrix4x4& m) {
  // The widget's x and y axes in the world (columns 0 and 1): no area when they are parallel or one is zero.
  const float cx = m.m[0][1] * m.m[1][2] - m.m[0][2] * m.m[1][1];
  const float cy = m.m[0][2] * m.m[1][0] - m.m[0][0] * m.m[1][2];
  const float cz = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
  return cx == 0 && cy == 0 && cz == 0;
}

bool UIWidget::UpdateGeometry(const engine::Matrix4x4& widgetToPanel, bool flat) {
  world_stamp_ = 0;  // the panel notes which world values this matrix came from
  redone_ = kRedoneNothing;
  bool transformMoved = !has_matrix_ || std::memcmp(&last_to_panel_, &widgetToPanel, sizeof widgetToPanel) != 0;
  last_to_panel_ = widgetToPanel;
  has_matrix_ = true;
  float fa = finalAlpha();
  if (fa != last_alpha_) {
    // Alpha from the panel or a parent rectangle changes the written colours.
    last_alpha_ = fa;
    colors_stale_ = true;
  }
  // A widget whose fill works out its own size is filled all the same: the size is read.
  if (flat && !fillsWhileEmpty()) {
    // A page kept scaled away: what it would fill goes, and comes back when it opens out.
    const bool had = geometry_.hasVertices();
    flat_ = true;
    changed_ = true;
    colors_stale_ = false;
    DropBuffers();
    redone_ = kRedoneAll;
    return had;
  }
  flat_ = false;
  if (!changed_ && colors_stale_) {
    colors_stale_ = false;
    // Still shown, and drawn by a fill that kept buffers: its colours are written over them.
    // Gone out of sight (or back), or refused, it is filled as after any other change.
    if (fillGeometry && geometry_.hasVertices() && isVisible() && !onPostFill && recolorsInPlace() &&
        OnRecolor(geometry_.cols)) {
      redone_ = kRedoneColors;
      if (transformMoved) {
        geometry_.ApplyTransform(widgetToPanel);
        redone_ = static_cast<uint8_t>(kRedoneColors | kRedoneVerts);
      }
      return true;
    }
    changed_ = true;
  }
  if (!changed_) {
    if (transformMoved && geometry_.hasVertices()) {
      geometry_.ApplyTransform(widgetToPanel);
      redone_ = kRedoneVerts;
      return true;
    }
    return false;
  }
  changed_ = false;
  colors_stale_ = false;
  redone_ = kRedoneAll;
  if (fillGeometry && isVisible() && ((width_ > 0 && height_ > 0) || fillsWhileEmpty())) {
    geometry_.Clear();
    ++fill_count_;
    OnFill(geometry_.verts, geometry_.uvs, geometry_.cols);
    if (onPostFill) onPostFill.get()(this, geometry_);
    // One pair per texture coordinate: a fill with uneven lists is refused by its batch.
    geometry_.uvs2.assign(geometry_.uvs.size(), Vector2(1 - saturation, brighten));
    geometry_.ApplyTransform(widgetToPanel);
  } else {
    // Nothing to show (fully transparent, empty, or not filled): no buffers kept for it.
    DropBuffers();
  }
  return true;
}

void UIWidget::FinalAlphaStale() {
  if (UIPanel* p = panel()) p->Queue(this);
}

void UIWidget::LineageChanged() {
  UIRect::LineageChanged();
  search_panel_ = true;
}

void UIWidget::WorldChanged() {
  if (UIPanel* p = panel()) p->Queue(this);
}

void UIWidget::ResizeCollider() {
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) return;
  Vector4 d = drawingDimensions();
  box->center = Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, box->center.z);
  // A widget's collider is flat: it lies in the widget's plane.
  box->size = Vector3(d.z - d.x, d.w - d.y, 0);
}

void UIWidget::MakePixelPerfect() {
  if (engine::Transform* t = transform()) {
    Vector3 p = t->localPosition();
    t->set_localPosition({std::round(p.x), std::round(p.y), p.z});
  }
}

void UIWidget::ParentHasChanged() {
  UIPanel* found = panelAbove();
  if (found == panel()) return;
  if (UIPanel* old = panel()) old->RemoveWidget(this);
  panel_ = nullptr;
  if (!isActiveAndEnabled()) return;  // OnEnable looks again
  if (found) found->AddWidget(this);
  RestIfIdle();
}

void UIWidget::PanelGone() {
  panel_ = nullptr;
  RestIfIdle();
}

UIPanel* UIWidget::CreatePanel() {
  if (!panel() && isActiveAndEnabled()) ParentHasChanged();
  return panel();
}

void UIWidget::OnEnable() {
  UIRect::OnEnable();
  changed_ = true;
  last_alpha_ = -1;
  has_matrix_ = false;
  CreatePanel();
  RestIfIdle();
}

void UIWidget::Update() {
  if (!panel() && search_panel_) {
    search_panel_ = false;
    CreatePanel();
  }
  UIRect::Update();
  RestIfIdle();
}

void UIWidget::OnDisable() {
  if (UIPanel* p = panel()) p->RemoveWidget(this);
  panel_ = nullptr;
  // Hidden with its object: OnEnable fills it again from scratch, so its buffers go now
  // (their room too, unless it keeps it).
  if (gameObject() && !gameObject()->activeInHierarchy()) DropBuffers();
}

void UIWidget::ReserveBuffers(size_t quads) {
  const size_t n = quads * 4;
  geometry_.verts.reserve(n);
  geometry_.uvs.reserve(n);
  geometry_.uvs2.reserve(n);
  geometry_.cols.reserve(n);
  geometry_.panelVerts.reserve(n);
}

void UIWidget::DropBuffers() {
  if (keepBuffersWhileHidden) geometry_.Clear();
  else geometry_.Release();
}

void UIWidget::OnDestroy() {
  if (UIPanel* p = panel()) p->RemoveWidget(this);
  panel_ = nullptr;
}

void UIWidget::OnAnchor(float left, float bottom, float right, float top, std::array<bool, 4> anchored) {
  engine::Transform* t = transform();
  if (!t) return;
  Vector2 po = pivotOffset();
  Vector3 pos = t->localPosition();
  float x0 = pos.x - po.x * width_, y0 = pos.y - po.y * height_;
  float x1 = x0 + width_, y1 = y0 + height_;
  if (anchored[0]) x0 = left;
  if (anchored[1]) y0 = bottom;
  if (anchored[2]) x1 = right;
  if (anchored[3]) y1 = top;
  int w = static_cast<int>(std::lround(x1 - x0));
  int h = static_cast<int>(std::lround(y1 - y0));
  SetDimensions(w, h);
  // Place the pivot inside the new edges (a minimum size grows from the left/bottom edge).
  t->set_localPosition({x0 + po.x * width_, y0 + po.y * height_, pos.z});
}

void UIWidget::VisitRefs(engine::RefVisitor& v) {
  UIRect::VisitRefs(v);
  v.Visit(material_);
}

}  // namespace uikit
