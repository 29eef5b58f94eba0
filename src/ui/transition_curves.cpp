/*
 * Holds one process-wide curve provider and eases a tween with its curve, or with the kit's own
 * method when the provider is unset, returns nothing or returns a curve without keys.
 */
#include "ui/transition_curves.h"

#include <utility>

namespace {
TransitionCurveProvider& Provider() {
  static TransitionCurveProvider provider;
  return provider;
}

bool IsOut(TransitionEase e) { return e == TransitionEase::CubicOut || e == TransitionEase::BackOut; }
}  // namespace

void SetTransitionCurveProvider(TransitionCurveProvider provider) { Provider() = std::move(provider); }

bool HasTransitionCurveProvider() { return static_cast<bool>(Provider()); }

void ApplyTransitionEase(uikit::UITweener& tween, TransitionEase ease) {
  if (Provider()) {
    if (std::optional<engine::AnimationCurve> curve = Provider()(ease); curve && curve->length() > 0) {
      // The curve carries the whole easing, so any other method would ease it a second time.
      tween.method = uikit::UITweener::Method::Linear;
      tween.animationCurve = std::move(*curve);
      return;
    }
  }
  tween.method = IsOut(ease) ? uikit::UITweener::Method::EaseOut : uikit::UITweener::Method::EaseIn;
  // Clears a curve left by an earlier call, which would otherwise bend the kit's ease.
  tween.animationCurve = uikit::UITweener::DefaultCurve();
}
