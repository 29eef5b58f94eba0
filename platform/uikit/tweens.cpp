/*
 * Moves a property of an object from one value to another as UITweener hands each tween a factor
 * f. The static Begin methods get the tween through UITweener::Begin, read the present value into
 * from, set to, and only then call FinishIfInstant. OnUpdate mixes the two ends and writes the
 * result through set_value. Scale and size tweens also ask a table to lay itself out again.
 */
#include "uikit/tweens.h"

#include "uikit/ui_table.h"
#include "uikit/ui_widget.h"

namespace uikit {
namespace {
// Not clamped: a factor of 1.1 from 0 to 10 gives 11. At 1 the first term drops out and the result
// is b.
float Mix(float a, float b, float f) { return a * (1 - f) + b * f; }
Vector3 Mix(Vector3 a, Vector3 b, float f) { return a * (1 - f) + b * f; }
// Only raises the table's flag and does no layout here; an unset or destroyed table is skipped.
void Relayout(const engine::Ref<UITable>& table) {
  if (UITable* t = table.get()) t->repositionNow = true;
}
// Restarts T on `go` from the value it finds there towards `to`.
template <class T, class V>
T* BeginTowards(engine::GameObject* go, float duration, V to) {
  // value() reads the object through the component, so from can be taken only after Begin has
  // returned it.
  auto* comp = UITweener::Begin<T>(go, duration);
  comp->from = comp->value();
  comp->to = to;
  comp->FinishIfInstant();
  return comp;
}
}  // namespace

Vector3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }
void TweenPosition::set_value(Vector3 v) {
  if (worldSpace) transform()->set_position(v); else transform()->set_localPosition(v);
}
void TweenPosition::OnUpdate(float f, bool) { set_value(Mix(from, to, f)); }
TweenPosition* TweenPosition::Begin(engine::GameObject* go, float duration, Vector3 pos, bool world) {
  auto* comp = UITweener::Begin<TweenPosition>(go, duration);
  // Must be set before value() is read, which picks world or local position by it; this is why
  // BeginTowards is not used here.
  comp->worldSpace = world;
  comp->from = comp->value();
  comp->to = pos;
  comp->FinishIfInstant();
  return comp;
}

Vector3 TweenScale::value() const { return transform()->localScale(); }
void TweenScale::set_value(Vector3 v) { transform()->set_localScale(v); }
void TweenScale::OnUpdate(float f, bool) {
  set_value(Mix(from, to, f));
  Relayout(updateTable);
}
void TweenScale::VisitRefs(engine::RefVisitor& v) {
  // The base visits its own references; leaving this out would hide them from the visitor.
  UITweener::VisitRefs(v);
  v.Visit(updateTable);
}
TweenScale* TweenScale::Begin(engine::GameObject* go, float duration, Vector3 scale) {
  return BeginTowards<TweenScale>(go, duration, scale);
}

engine::Quaternion TweenRotation::value() const { return transform()->localRotation(); }
void TweenRotation::set_value(engine::Quaternion q) { transform()->set_localRotation(q); }
void TweenRotation::OnUpdate(float f, bool) {
  if (quaternionLerp) {
    // Turns along the arc between the two orientations, so whole turns are lost: 0 and 360 degrees
    // are the same end.
    set_value(engine::Quaternion::Slerp(engine::Quaternion::Euler(from), engine::Quaternion::Euler(to), f));
  } else {
    // Mixes each angle on its own, so 0 to 360 passes 180 halfway and makes a full turn.
    set_value(engine::Quaternion::Euler(Mix(from, to, f)));
  }
}
TweenRotation* TweenRotation::Begin(engine::GameObject* go, float duration, engine::Quaternion rot) {
  auto* comp = UITweener::Begin<TweenRotation>(go, duration);
  // The ends are Euler angles while value() is a quaternion, so both are converted here instead of
  // going through BeginTowards.
  comp->from = comp->value().eulerAngles();
  comp->to = rot.eulerAngles();
  comp->FinishIfInstant();
  return comp;
}

// Looked up at each call and not kept; null when neither the object nor its children have one, in
// which case value() gives 1 and set_value does nothing.
UIRect* TweenAlpha::Target() const {
  if (auto* r = GetComponent<UIRect>()) return r;
  return GetComponentInChildren<UIRect>(true);
}
float TweenAlpha::value() const {
  UIRect* r = Target();
  return r ? r->alpha() : 1.0f;
}
void TweenAlpha::set_value(float a) {
  if (UIRect* r = Target()) r->set_alpha(a);
}
void TweenAlpha::OnUpdate(float f, bool) { set_value(Mix(from, to, f)); }
TweenAlpha* TweenAlpha::Begin(engine::GameObject* go, float duration, float alpha) {
  return BeginTowards<TweenAlpha>(go, duration, alpha);
}

UIWidget* TweenColor::Target() const {
  if (auto* w = GetComponent<UIWidget>()) return w;
  return GetComponentInChildren<UIWidget>(true);
}
Color TweenColor::value() const {
  UIWidget* w = Target();
  return w ? w->color() : Color::white();
}
void TweenColor::set_value(Color c) {
  if (UIWidget* w = Target()) w->set_color(c);
}
void TweenColor::OnUpdate(float f, bool) { set_value(Color::Lerp(from, to, f)); }
TweenColor* TweenColor::Begin(engine::GameObject* go, float duration, Color color) {
  return BeginTowards<TweenColor>(go, duration, color);
}

void TweenWidgetSize::OnUpdate(float f, bool) {
  // Mixed as floats and rounded to whole units: from 100 to 105, a factor of 0.75 gives 103.75 and
  // so 104.
  set_value(engine::Mathf::RoundToInt(Mix(static_cast<float>(from), static_cast<float>(to), f)));
  Relayout(updateTable);
}
void TweenWidgetSize::VisitRefs(engine::RefVisitor& v) {
  UITweener::VisitRefs(v);
  v.Visit(updateTable);
}

// Only a widget on the object itself counts, unlike the colour tween, which also looks below it.
int TweenWidth::value() const {
  auto* w = GetComponent<UIWidget>();
  return w ? w->width() : 0;
}
void TweenWidth::set_value(int v) {
  if (auto* w = GetComponent<UIWidget>()) w->set_width(v);
}
// The widget must not be null: its object is read at once.
TweenWidth* TweenWidth::Begin(UIWidget* widget, float duration, int width) {
  return BeginTowards<TweenWidth>(widget->gameObject(), duration, width);
}

int TweenHeight::value() const {
  auto* w = GetComponent<UIWidget>();
  return w ? w->height() : 0;
}
void TweenHeight::set_value(int v) {
  if (auto* w = GetComponent<UIWidget>()) w->set_height(v);
}
TweenHeight* TweenHeight::Begin(UIWidget* widget, float duration, int height) {
  return BeginTowards<TweenHeight>(widget->gameObject(), duration, height);
}

}  // namespace uikit
