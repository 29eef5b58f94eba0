#include "uikit/ui_rect.h"

#include "engine/cast_by_class.h"
#include "engine/game_object.h"
#include "uikit/ui_panel.h"

namespace uikit {

// Added to an object, it may stand above rectangles already there: the object tells them
// (ShapesLineage).
UIRect::UIRect() = default;

float UIRect::finalAlpha() const {
  if (above_.alpha_fresh) return above_.final_alpha;
  UIRect* p = parentRect();
  // The parent's first: a fresh final alpha always has fresh ones above it.
  above_.final_alpha = p ? p->finalAlpha() * alpha() : alpha();
  above_.alpha_fresh = true;
  return above_.final_alpha;
}

void UIRect::LineageChanged() {
  above_.Forget();
  FinalAlphaStale();
}

namespace {
// Every live rectangle on `go` and below it, the rectangles of dead objects left out.
template <class Fn>
void ForRectsBelow(engine::GameObject* go, Fn& fn) {
  for (const auto& c : go->components()) {
    if (c.get() == go->transform() || !c->alive()) continue;
    if (auto* r = c->As<UIRect>()) fn(r);
  }
  for (const auto& child : go->children())
    if (child->alive()) ForRectsBelow(child.get(), fn);
}
}  // namespace

void UIRect::AlphaChanged() {
  engine::GameObject* go = gameObject();
  if (!go) {
    above_.alpha_fresh = false;
    FinalAlphaStale();
    return;
  }
  auto stale = [](UIRect* r) {
    r->above_.alpha_fresh = false;
    r->FinalAlphaStale();
  };
  ForRectsBelow(go, stale);
}

UIRect* UIRect::parentRect() const {
  if (above_.parent_known) return above_.parent;
  UIRect* found = nullptr;
  engine::Transform* t = transform();
  // Asked of every widget after each change of lineage: the class check is the cached one.
  for (engine::Transform* p = t ? t->parent() : nullptr; p && !found; p = p->parent()) {
    for (const auto& c : p->gameObject()->components()) {
      if (c.get() == p || !c->alive()) continue;  // the transform is never one
      if ((found = c->As<UIRect>())) break;
    }
  }
  above_.parent = found;
  // A rectangle on no object is asked again: nothing would tell it of a change.
  above_.parent_known = t != nullptr;
  return found;
}

UIPanel* UIRect::panelAbove() const {
  if (above_.panel_known) return above_.panel;
  UIPanel* found = nullptr;
  if (engine::GameObject* go = gameObject()) {
    for (const auto& c : go->components())
      if (auto* p = engine::CastByClass<UIPanel>(c.get()); p && c->alive()) {
        found = p;
        break;
      }
  }
  // Objects between here and the rectangle above hold none, and a panel is a rectangle.
  if (!found)
    if (const UIRect* r = parentRect()) found = r->panelAbove();
  above_.panel = found;
  above_.panel_known = gameObject() != nullptr;
  return found;
}

std::array<Vector3, 4> UIRect::worldCorners() const {
  auto c = localCorners();
  engine::Transform* t = transform();
  if (t) {
    engine::Matrix4x4 m = t->localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
  }
  return c;
}

std::array<Vector3, 4> UIRect::GetSides(const engine::Transform* relativeTo) const {
  auto w = worldCorners();
  std::array<Vector3, 4> s = {(w[0] + w[1]) * 0.5f, (w[1] + w[2]) * 0.5f, (w[2] + w[3]) * 0.5f,
                              (w[3] + w[0]) * 0.5f};
  if (relativeTo) {
    for (auto& p : s) p = relativeTo->InverseTransformPoint(p);
  }
  return s;
}

void UIRect::SetAnchor(engine::Transform* target, int left, int bottom, int right, int top) {
  leftAnchor.Set(target, 0, left);
  rightAnchor.Set(target, 1, right);
  bottomAnchor.Set(target, 0, bottom);
  topAnchor.Set(target, 1, top);
  anchors_updated_ = false;
  RestUpdate(false);  // a widget at rest applies them at its next update
}

void UIRect::ResetAnchors() {
  leftAnchor = rightAnchor = bottomAnchor = topAnchor = AnchorPoint{};
}

void UIRect::UpdateAnchors() {
  if (!isAnchored()) return;
  engine::Transform* parent = transform() ? transform()->parent() : nullptr;
  float edge[4] = {0, 0, 0, 0};
  std::array<bool, 4> set = {false, false, false, false};
  AnchorPoint* points[4] = {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor};
  for (int i = 0; i < 4; ++i) {
    engine::Transform* target = points[i]->target.get();
    if (!target) continue;
    bool horizontal = i % 2 == 0;
    float lo = 0, hi = 0;
    if (auto* rect = target->gameObject()->GetComponent<UIRect>(); rect && rect != this) {
      auto sides = rect->GetSides(parent);
      lo = horizontal ? sides[0].x : sides[3].y;
      hi = horizontal ? sides[2].x : sides[1].y;
    } else {
      Vector3 p = parent ? parent->InverseTransformPoint(target->position()) : target->position();
      lo = hi = horizontal ? p.x : p.y;
    }
    edge[i] = lo + (hi - lo) * points[i]->relative + static_cast<float>(points[i]->absolute);
    set[i] = true;
  }
  OnAnchor(edge[0], edge[1], edge[2], edge[3], set);
  anchors_updated_ = true;
}

void UIRect::VisitRefs(engine::RefVisitor& v) {
  v.Visit(leftAnchor.target);
  v.Visit(rightAnchor.target);
  v.Visit(bottomAnchor.target);
  v.Visit(topAnchor.target);
}

void UIRect::OnEnable() {
  if (updateAnchors == AnchorUpdate::OnEnable) UpdateAnchors();
}

void UIRect::Start() {
  if (updateAnchors == AnchorUpdate::OnStart) UpdateAnchors();
}

void UIRect::Update() {
  // Other modes still apply anchors that were set after their moment passed.
  if (updateAnchors == AnchorUpdate::OnUpdate || !anchors_updated_) UpdateAnchors();
}

}  // namespace uikit
