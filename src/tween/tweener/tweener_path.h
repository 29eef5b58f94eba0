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

// Several delays can run on one object at once; each is an instance (see
// BeginInstance): after its callbacks it waits, idle, for the next delay there.
class TweenerDelay final : public TweenerBase {
 public:
  // Nothing for 0 seconds or less (no component is added): callers then call
  // their callback themselves.
  static TweenerDelay* Delay(engine::GameObject* go, float seconds);
  void onProgress(float) override {}
};
