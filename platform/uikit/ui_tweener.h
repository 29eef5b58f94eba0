#pragma once
// The kit's tweens. A tween moves a factor from 0 to 1 over `duration`
// seconds after `delay`, shapes it by its method and curve, and hands the
// result to the concrete tween. By default it runs on real time (a paused
// game still animates its UI); ignoreTimeScale = false puts it on game time.
//
// Timing: a tween counts from the frame it starts in (its first update after
// it was added, begun or reset); a Once tween finishes in the first frame in
// which its counted time reaches the duration, samples its end value, turns
// itself off and runs its finish callbacks with `current` pointing at it.
#include <string>
#include <type_traits>

#include "engine/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "uikit/event_delegate.h"

namespace uikit {

class UITweener : public engine::Behaviour {
 public:
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
  enum class Style { Once, Loop, PingPong };
  enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

  UITweener();
  UITweener(const UITweener&) = default;

  // The tween whose finish callbacks are running.
  static inline UITweener* current = nullptr;
  static const engine::AnimationCurve& DefaultCurve();

  Method method = Method::Linear;
  Style style = Style::Once;
  engine::AnimationCurve animationCurve;
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  bool steeperCurves = false;
  int tweenGroup = 0;
  EventDelegate::List onFinished;
  // Also told by name when the tween finishes (the tween is the argument).
  engine::Ref<engine::GameObject> eventReceiver;
  std::string callWhenFinished;

  float amountPerDelta();
  float tweenFactor() const { return factor_; }
  void set_tweenFactor(float f);
  Direction direction();

  // Applies the value at factor `factor` (shaped by method and curve).
  void Sample(float factor, bool isFinished);
  void Play(bool forward = true);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Plays the other way from where it stands.
  void Toggle();
  // Back to the start of the current direction (value sampled there); the
  // next update starts counting again.
  void ResetToBeginning();
  // A duration of 0 or less: the end value now, and off (no callbacks).
  void FinishIfInstant() {
    if (duration > 0) return;
    Sample(1, true);
    set_enabled(false);
  }
  // Whether its run starts where it ends: it changes nothing however long it plays (a tween
  // restarted from its own end towards the value it holds plays so for ever).
  virtual bool changesNothing() const { return false; }
  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  // Gets (or adds) the tween of type T on `go` and restarts it as a Once
  // tween of `duration` seconds on the default curve. A duration of 0 or less
  // applies the end value at once and leaves the tween off, without callbacks.
  template <class T>
  static T* Begin(engine::GameObject* go, float duration);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(eventReceiver);
    onFinished.VisitRefs(v);
  }

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  void Start() override { Update(); }
  void Update() override;

 private:
  void Finish();
  static float BounceLogic(float v);

  bool started_ = false;
  float start_time_ = 0;
  float cached_duration_ = 0;
  float amount_per_delta_ = 1000;
  float factor_ = 0;
};

template <class T>
T* UITweener::Begin(engine::GameObject* go, float duration) {
  static_assert(std::is_base_of_v<UITweener, T>);
  T* comp = go->GetComponent<T>();
  if (comp && comp->tweenGroup != 0) {
    comp = nullptr;
    for (T* t : go->GetComponents<T>()) {
      if (t->tweenGroup == 0) {
        comp = t;
        break;
      }
    }
  }
  if (!comp) comp = go->AddComponent<T>();
  comp->started_ = false;
  comp->duration = duration;
  comp->factor_ = 0;
  comp->amount_per_delta_ = std::abs(comp->amountPerDelta());
  comp->style = Style::Once;
  comp->animationCurve = DefaultCurve();
  comp->eventReceiver = nullptr;
  comp->callWhenFinished.clear();
  comp->set_enabled(true);
  comp->FinishIfInstant();
  return comp;
}

}  // namespace uikit
