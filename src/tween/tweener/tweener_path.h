#pragma once
// A tween along a Bezier curve, and the tween that only waits.
#include "tween/tweener/bezier.h"
#include "tween/tweener/tweener_base.h"

class TweenerBezier final : public TweenerBase {
 public:
  Bezier bezier;

  static TweenerBezier* Move(engine::GameObject* go, float duration, const Bezier& bezier);
  void onProgress(float p) override;
};

// Several delays can run on one object at once; each goes after its callbacks.
class TweenerDelay final : public TweenerBase {
 public:
  // Nothing for 0 seconds or less (no component is left behind): callers
  // then call their callback themselves.
  static TweenerDelay* Delay(engine::GameObject* go, float seconds);
  // A delay that stays on its object, disabled, when it ends: started again
  // here (`idle`, when given, is such a delay that has ended) rather than made anew.
  static TweenerDelay* Kept(engine::GameObject* go, float seconds, TweenerDelay* idle);
  void onProgress(float) override {}
};
