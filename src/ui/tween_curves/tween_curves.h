#pragma once
// Feeds the UI framework's transitions and the button tweens with the curves
// that the game tweener's easing equations give. Start-up calls Install once.
#include "engine/animation_curve.h"
#include "tween/tweener/animation_curve_manager.h"
#include "ui/transition_curves.h"

class TweenCurves {
 public:
  // Installs the transition provider and the button curve provider.
  static void Install();
  // Back to the kit's own eases and linear button curves.
  static void Uninstall();

  static AnimationCurveManager::Method MethodOf(TransitionEase ease);
  // The unit curve of a transition ease.
  static engine::AnimationCurve TransitionCurve(TransitionEase ease);
  // The unit curve of a button's easing code (codes outside 1..40 are linear).
  static engine::AnimationCurve ButtonCurveOf(int method);
};
