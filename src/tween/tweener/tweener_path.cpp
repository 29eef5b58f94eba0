/*
 * Moves an object along a curve and hands out tweens that only wait.
 */
#include "tween/tweener/tweener_path.h"

TweenerBezier* TweenerBezier::Move(engine::GameObject* go, float duration, const Bezier& bezier) {
  TweenerBezier* t = Begin<TweenerBezier>(go, duration);
  // Set before Launch, which may already apply a value.
  t->bezier = bezier;
  return Launch(t, duration);
}

void TweenerBezier::onProgress(float p) { trans()->set_localPosition(bezier.getPointAt(p)); }

TweenerDelay* TweenerDelay::Delay(engine::GameObject* go, float seconds) {
  if (seconds <= 0) return nullptr;
  return BeginInstance<TweenerDelay>(go, seconds);
}
