#include "tween/tweener/tweener_path.h"

#include "engine/world.h"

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

TweenerDelay* TweenerDelay::Kept(engine::GameObject* go, float seconds, TweenerDelay* idle) {
  if (seconds <= 0) return nullptr;
  if (!idle) {
    TweenerDelay* t = Delay(go, seconds);
    t->mKeptForReuse = true;
    return t;
  }
  idle->mStarted = false;
  idle->mProgress = 0;
  idle->mForward = true;
  idle->isFinished = false;
  idle->duration = seconds;
  idle->loop = LoopStyle::Once;
  idle->mIsInstance = true;
  // Updated after the tweens started before it, and not within the walk under way, as a new one would be.
  engine::World::Instance().RequeueLast(idle);
  idle->set_enabled(true);
  return idle;
}
