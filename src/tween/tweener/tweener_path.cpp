#include "tween/tweener/tweener_path.h"

TweenerBezier* TweenerBezier::Move(engine::GameObject* go, float duration, const Bezier& bezier) {
  TweenerBezier* t = Begin<TweenerBezier>(go, duration);
  t->bezier = bezier;
  return Launch(t, duration);
}

void TweenerBezier::onProgress(float p) { trans()->set_localPosition(bezier.getPointAt(p)); }

TweenerDelay* TweenerDelay::Delay(engine::GameObject* go, float seconds) {
  TweenerDelay* t = BeginInstance<TweenerDelay>(go, seconds);
  if (seconds <= 0) {
    engine::Object::DestroyImmediate(t);
    return nullptr;
  }
  return t;
}
