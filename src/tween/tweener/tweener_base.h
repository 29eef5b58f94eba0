#pragma once
// The game's own tween: a behaviour that moves a progress value from 0 to 1
// (or back) over `duration` seconds of scaled frame time after `delay`, eases
// it and hands the eased value to the concrete kind's onProgress.
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/not_copied.h"
#include "engine/transform.h"

class TweenerBase : public engine::Behaviour {
 public:
  enum class LoopStyle : int32_t { Once = 0, Loop = 1, PingPong = 2 };

  // code = 1 + 4 * family + variant, variants In, Out, InOut, OutIn.
  enum class Ease : int32_t {
    Linear = 0,
    QuadIn, QuadOut, QuadInOut, QuadOutIn,
    CubicIn, CubicOut, CubicInOut, CubicOutIn,
    QuartIn, QuartOut, QuartInOut, QuartOutIn,
    QuintIn, QuintOut, QuintInOut, QuintOutIn,
    ExpoIn, ExpoOut, ExpoInOut, ExpoOutIn,
    CircIn, CircOut, CircInOut, CircOutIn,
    SineIn, SineOut, SineInOut, SineOutIn,
    ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn,
    BounceIn, BounceOut, BounceInOut, BounceOutIn,
    BackIn, BackOut, BackInOut, BackOutIn,
  };

  using CallbackDelegate = std::function<void(TweenerBase* tween)>;
  using EaseDelegate = float (*)(float t);

  LoopStyle loop = LoopStyle::Once;
  float delay = 0;
  float duration = 1;
  bool mIsInstance = false;
  // An instance whose one-shot run has ended: disabled on its object until
  // BeginInstance takes it again.
  bool mIdle = false;
  bool mStarted = false;
  // Minus the delay still to wait while waiting, else 0..1.
  float mProgress = 0;
  bool mForward = true;
  bool isFinished = false;

  // The kind's component on the object (added when missing), restarted. A
  // restarted run always goes forward, whatever direction a ping-pong left.
  template <class T>
  static T* Begin(engine::GameObject* go, float duration);
  // A component of its own for each run, so that several run side by side.
  // When its one-shot run ends it stays on the object, disabled and idle, and
  // a later call takes it again, as clean as a new one (and updated after the
  // tweens started before it, as a new one is). One that another code holds a
  // handle to (engine::Ref) when its run ends is destroyed instead, so that
  // the handle never sees a later run as its own.
  template <class T>
  static T* BeginInstance(engine::GameObject* go, float duration);
  // Leaves an idle instance of the kind on `go`, with room for its callback, so that
  // the first BeginInstance there makes nothing: for objects built while loading.
  template <class T>
  static void PrepareInstance(engine::GameObject* go);
  // Leaves the kind's component on `go`, stopped, so that the first Begin there makes nothing.
  template <class T>
  static void Prepare(engine::GameObject* go);
  // Ends the tween at once and calls nothing back: a tween nobody else holds a
  // handle to stays on its object, stopped (an instance idle), for the kind's
  // next run there; any other is destroyed.
  void Cancel();

  engine::Transform* trans();
  std::vector<CallbackDelegate>& onFinish() { return mOnFinish; }
  // 0 while the delay runs.
  float progress() const;
  Ease ease() const { return mEase; }
  void set_ease(Ease e);
  // Codes outside 1..40 give the linear function.
  static EaseDelegate getEase(Ease e);

  // Ends the current run at once: the end value of the current direction is
  // applied and the loop style's end step taken (a one-shot run calls back).
  void Finish();
  void Update() override;
  // The cached transform, so that a copied tween drives its own object.
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTrans); }

  // The starters' common end: a run of no length applies its end value now
  // and stops, so that no callback added afterwards is ever called.
  template <class T>
  static T* Launch(T* tween, float duration) {
    if (duration <= 0) {
      tween->onProgress(1);
      tween->set_enabled(false);
    }
    return tween;
  }

  // The eased progress, applied by the concrete kind.
  virtual void onProgress(float progress) = 0;

  static float easeLinear(float t);
  static float easeInQuad(float t);
  static float easeOutQuad(float t);
  static float easeInOutQuad(float t);
  static float easeOutInQuad(float t);
  static float easeInCubic(float t);
  static float easeOutCubic(float t);
  static float easeInOutCubic(float t);
  static float easeOutInCubic(float t);
  static float easeInQuart(float t);
  static float easeOutQuart(float t);
  static float easeInOutQuart(float t);
  static float easeOutInQuart(float t);
  static float easeInQuint(float t);
  static float easeOutQuint(float t);
  static float easeInOutQuint(float t);
  static float easeOutInQuint(float t);
  static float easeInExpo(float t);
  static float easeOutExpo(float t);
  static float easeInOutExpo(float t);
  static float easeOutInExpo(float t);
  static float easeInCirc(float t);
  static float easeOutCirc(float t);
  static float easeInOutCirc(float t);
  static float easeOutInCirc(float t);
  static float easeInSine(float t);
  static float easeOutSine(float t);
  static float easeInOutSine(float t);
  static float easeOutInSine(float t);
  static float easeInElastic(float t);
  static float easeOutElastic(float t);
  static float easeInOutElastic(float t);
  static float easeOutInElastic(float t);
  static float easeInBounce(float t);
  static float easeOutBounce(float t);
  static float easeInOutBounce(float t);
  static float easeOutInBounce(float t);
  static float easeInBack(float t);
  static float easeOutBack(float t);
  static float easeInOutBack(float t);
  static float easeOutInBack(float t);

 protected:
  // One frame of `dt` seconds of scaled time.
  void Advance(float dt);
  // A kind's own fields (targets, values) back to their defaults when an idle
  // instance is taken again.
  virtual void ClearForReuse() {}

 private:
  void EndRun();
  // An idle instance of exactly `type` on `go`, made clean and queued as a new one; null when none.
  static TweenerBase* TakeIdle(engine::GameObject* go, const std::type_info& type);
  // Nobody but the tween itself (and `own` handles of the caller) holds a handle to it.
  bool Unshared(long own) const { return holders() <= 1 + own; }

  Ease mEase = Ease::Linear;
  EaseDelegate mEaseFunc = &TweenerBase::easeLinear;
  engine::NotCopied<std::vector<CallbackDelegate>> mOnFinish;
  engine::Ref<engine::Transform> mTrans;
};

template <class T>
T* TweenerBase::Begin(engine::GameObject* go, float duration) {
  T* t = go->GetComponent<T>();
  if (!t) t = go->AddComponent<T>();
  t->mStarted = false;
  t->mProgress = 0;
  t->mForward = true;
  t->duration = duration;
  t->loop = LoopStyle::Once;
  t->mIsInstance = false;
  t->mIdle = false;
  t->set_enabled(true);
  return t;
}

template <class T>
void TweenerBase::PrepareInstance(engine::GameObject* go) {
  // Always a new one: taking an idle one here would only hand the same one back.
  T* t = go->AddComponent<T>();
  t->mIsInstance = true;
  t->mOnFinish->reserve(2);
  t->Cancel();
}

template <class T>
void TweenerBase::Prepare(engine::GameObject* go) {
  if (go->GetComponent<T>() != nullptr) return;
  T* t = go->AddComponent<T>();
  t->mOnFinish->reserve(2);
  t->set_enabled(false);
}

template <class T>
T* TweenerBase::BeginInstance(engine::GameObject* go, float duration) {
  T* t = static_cast<T*>(TakeIdle(go, typeid(T)));
  if (!t) t = go->AddComponent<T>();
  t->mStarted = false;
  t->duration = duration;
  t->loop = LoopStyle::Once;
  t->mIsInstance = true;
  t->set_enabled(true);
  return t;
}
