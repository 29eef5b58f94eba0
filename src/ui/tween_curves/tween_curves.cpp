/*
 * Maps transition eases and button easing codes to AnimationCurveManager's curves and plugs both
 * lookups into the providers that popups and buttons read. Installing or uninstalling changes the
 * two together.
 */
#include "ui/tween_curves/tween_curves.h"

#include "widgets/controls/button_common.h"

AnimationCurveManager::Method TweenCurves::MethodOf(TransitionEase ease) {
  using M = AnimationCurveManager::Method;
  switch (ease) {
    case TransitionEase::CubicIn:
      return M::CubicEaseIn;
    case TransitionEase::CubicOut:
      return M::CubicEaseOut;
    case TransitionEase::BackIn:
      return M::BackEaseIn;
    case TransitionEase::BackOut:
      return M::BackEaseOut;
  }
  // Reached only by a value cast from outside the enum, since the four named eases return above.
  return M::Linear;
}

engine::AnimationCurve TweenCurves::TransitionCurve(TransitionEase ease) {
  return AnimationCurveManager::Instance().GetAnimationCurve(MethodOf(ease));
}

engine::AnimationCurve TweenCurves::ButtonCurveOf(int method) {
  // Checked before the cast, so the manager is asked only for codes from 1 to BackEaseOutIn; 0 and
  // 99 both become Linear.
  if (method < 1 || method > static_cast<int>(AnimationCurveManager::Method::BackEaseOutIn))
    method = static_cast<int>(AnimationCurveManager::Method::Linear);
  return AnimationCurveManager::Instance().GetAnimationCurve(static_cast<AnimationCurveManager::Method>(method));
}

void TweenCurves::Install() {
  SetTransitionCurveProvider([](TransitionEase e) -> std::optional<engine::AnimationCurve> { return TransitionCurve(e); });
  SetButtonCurveProvider(&TweenCurves::ButtonCurveOf);
}

void TweenCurves::Uninstall() {
  // Null empties the stored function, so ApplyTransitionEase falls back to the kit's eases.
  SetTransitionCurveProvider(nullptr);
  SetButtonCurveProvider(nullptr);
}
