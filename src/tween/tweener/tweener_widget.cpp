/*
 * Starts and steps the tweens of a widget's whole-unit height or width and of a panel's clip
 * region. The To and By starters pass through a helper that begins a tweener, finds the UI
 * component, reads its current value as the start and launches. Each onProgress then blends
 * between the two stored ends and writes the result to the component.
 */
#include "tween/tweener/tweener_widget.h"

#include <cmath>

#include "engine/rounding.h"

namespace {

// `read` picks the dimension, so height and width share one starter. Returns null when the object
// has no widget.
template <class T, class Read>
T* StartSize(engine::GameObject* go, float duration, int32_t value, bool relative, Read read) {
  T* t = TweenerBase::Begin<T>(go, duration);
  t->widget = go->GetComponent<uikit::UIWidget>();
  if (!t->widget) {
    // Begin has already put the tweener on the object, so it has to be removed when there is
    // nothing to drive.
    engine::Object::Destroy(t);
    return nullptr;
  }
  t->from = read(*t->widget);
  // From 100 with value 50, By ends at 150 and To ends at 50.
  t->to = relative ? t->from + value : value;
  return TweenerBase::Launch(t, duration);
}

TweenerPanelClip* StartClip(engine::GameObject* go, float duration, engine::Vector4 value, bool relative) {
  auto* t = TweenerBase::Begin<TweenerPanelClip>(go, duration);
  t->panel = go->GetComponent<uikit::UIPanel>();
  if (!t->panel) {
    engine::Object::Destroy(t);
    return nullptr;
  }
  t->from = t->panel->baseClipRegion();
  const engine::Vector4& f = t->from;
  // By adds part by part: (0, 0, 0, 40) leaves centre and width alone and makes the region 40
  // higher.
  t->to = relative ? engine::Vector4(f.x + value.x, f.y + value.y, f.z + value.z, f.w + value.w) : value;
  return TweenerBase::Launch(t, duration);
}

int32_t HeightOf(const uikit::UIWidget& w) { return w.height(); }
int32_t WidthOf(const uikit::UIWidget& w) { return w.width(); }

}  // namespace

// From 10 to 15 at p = 0.5 gives 12.5, hence 13. p is not clamped, so an easing that goes past 1
// overshoots `to`.
int32_t TweenerWidgetSize::sizeAt(float p) const {
  float v = static_cast<float>(from) + p * static_cast<float>(to - from);
  return engine::RoundHalfAwayFromZeroToInt(v);
}

TweenerWightHeight* TweenerWightHeight::To(engine::GameObject* go, float duration, int32_t to) {
  return StartSize<TweenerWightHeight>(go, duration, to, false, HeightOf);
}
TweenerWightHeight* TweenerWightHeight::By(engine::GameObject* go, float duration, int32_t by) {
  return StartSize<TweenerWightHeight>(go, duration, by, true, HeightOf);
}
void TweenerWightHeight::onProgress(float p) {
  if (widget) widget->set_height(sizeAt(p));
}

TweenerWightWidth* TweenerWightWidth::To(engine::GameObject* go, float duration, int32_t to) {
  return StartSize<TweenerWightWidth>(go, duration, to, false, WidthOf);
}
TweenerWightWidth* TweenerWightWidth::By(engine::GameObject* go, float duration, int32_t by) {
  return StartSize<TweenerWightWidth>(go, duration, by, true, WidthOf);
}
void TweenerWightWidth::onProgress(float p) {
  if (widget) widget->set_width(sizeAt(p));
}

TweenerPanelClip* TweenerPanelClip::To(engine::GameObject* go, float duration, engine::Vector4 to) {
  return StartClip(go, duration, to, false);
}
TweenerPanelClip* TweenerPanelClip::By(engine::GameObject* go, float duration, engine::Vector4 by) {
  return StartClip(go, duration, by, true);
}
void TweenerPanelClip::onProgress(float p) {
  if (!panel) return;
  auto lerp = [p](float a, float b) { return a + p * (b - a); };
  panel->set_baseClipRegion(
      engine::Vector4(lerp(from.x, to.x), lerp(from.y, to.y), lerp(from.z, to.z), lerp(from.w, to.w)));
}
