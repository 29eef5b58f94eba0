#pragma once
// Easing of the popup and alert transitions. The framework sits below the
// game's tweener, so the curves come from a provider that start-up installs;
// without one (or when it has no curve) the kit's EaseOut / EaseIn stand in.
#include <functional>
#include <optional>

#include "engine/animation_curve.h"
#include "uikit/ui_tweener.h"

// The eases the transitions name, with the tweener's codes.
enum class TransitionEase { CubicIn = 5, CubicOut = 6, BackIn = 37, BackOut = 38 };

// The unit curve (0 at 0, 1 at 1) of an ease, or nothing.
using TransitionCurveProvider = std::function<std::optional<engine::AnimationCurve>(TransitionEase)>;

void SetTransitionCurveProvider(TransitionCurveProvider provider);
bool HasTransitionCurveProvider();

// Gives the kit tween the provider's curve (on a linear method), or the kit's
// own EaseOut / EaseIn for an Out / In ease.
void ApplyTransitionEase(uikit::UITweener& tween, TransitionEase ease);
