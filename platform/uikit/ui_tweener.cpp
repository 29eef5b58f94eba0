#include "uikit/ui_tweener.h"

#include <cmath>

#include "engine/scratch_list.h"
#include "engine/time.h"

namespace uikit {
namespace {
// Float sums of frame times fall a hair short of round durations.
constexpr float kEndSlack = 1e-5f;

engine::ScratchPool<EventDelegate::List> Roomy() {
  engine::ScratchPool<EventDelegate::List> pool;
  pool.list.reserve(4);
  return pool;
}
// The finishes' kept lists (tweens run on the main thread), made with the program: the first
// tween to finish, whenever that is, allocates nothing for them.
engine::ScratchPool<EventDelegate::List> g_keptRunning = Roomy();
engine::ScratchPool<EventDelegate::List> g_keptAdded = Roomy();
}  // namespace

const engine::AnimationCurve& UITweener::DefaultCurve() {
  // One shared copy: a tween restarted on it takes its keys into the room it already has.
  static const engine::AnimationCurve curve({engine::Keyframe(0, 0, 0, 1), engine::Keyframe(1, 1, 1, 0)});
  return curve;
}

UITweener::UITweener() : animationCurve(DefaultCurve()) {}

float UITweener::amountPerDelta() {
  if (duration == 0) return 1000;
  if (cached_duration_ != duration) {
    cached_duration_ = duration;
    amount_per_delta_ = std::fabs(1.0f / duration) * (amount_per_delta_ < 0 ? -1.0f : 1.0f);
  }
  return amount_per_delta_;
}

void UITweener::set_tweenFactor(float f) { factor_ = engine::Mathf::Clamp01(f); }

UITweener::Direction UITweener::direction() { return amountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }

void UITweener::Update() {
  float delta = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  float time = ignoreTimeScale ? engine::Time::unscaledTime() : engine::Time::time();
  if (!started_) {
    delta = 0;
    started_ = true;
    start_time_ = time + delay;
  }
  if (time < start_time_) return;
  float step = amountPerDelta();
  factor_ += duration == 0 ? (step < 0 ? -1.0f : 1.0f) : step * delta;

  if (style == Style::Loop) {
    if (factor_ > 1) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1) {
      factor_ = 1 - (factor_ - std::floor(factor_));
      amount_per_delta_ = -amount_per_delta_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amount_per_delta_ = -amount_per_delta_;
    }
  }

  if (style == Style::Once) {
    bool done = duration == 0 || (step < 0 ? factor_ <= kEndSlack : factor_ >= 1 - kEndSlack);
    if (done) {
      factor_ = step < 0 ? 0.0f : 1.0f;
      Sample(factor_, true);
      Finish();
      return;
    }
  }
  Sample(factor_, false);
}

void UITweener::Finish() {
  set_enabled(false);
  UITweener* before = current;
  current = this;
  // Callbacks added while these run wait for the next finish. The lists are swapped
  // with kept ones, so a tween that loops through its callbacks allocates nothing.
  // Each starts with room for a few, so a callback that sets the next finish (a card's fall
  // played back for a revival) adds it without allocating.
  engine::Scratch lentRunning(g_keptRunning), lentAdded(g_keptAdded);
  EventDelegate::List& running = lentRunning.list();
  EventDelegate::List& added = lentAdded.list();
  running.swap(onFinished);
  EventDelegate::Execute(running);
  added.swap(onFinished);
  onFinished.swap(running);
  for (auto& d : added) EventDelegate::Add(onFinished, std::move(d));
  if (engine::GameObject* r = eventReceiver.get(); r && !callWhenFinished.empty()) {
    r->SendMessage(callWhenFinished, this);
  }
  current = before;
}

float UITweener::BounceLogic(float v) {
  if (v < 0.363636f) return 7.5685f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.90909f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

void UITweener::Sample(float factor, bool isFinished) {
  float val = engine::Mathf::Clamp01(factor);
  constexpr float pi = engine::Mathf::PI;
  switch (method) {
    case Method::Linear: break;
    case Method::EaseIn:
      val = 1 - std::sin(0.5f * pi * (1 - val));
      if (steeperCurves) val *= val;
      break;
    case Method::EaseOut:
      val = std::sin(0.5f * pi * val);
      if (steeperCurves) {
        val = 1 - val;
        val = 1 - val * val;
      }
      break;
    case Method::EaseInOut:
      if (steeperCurves) {
        val = val * 2 - 1;
        float sign = val < 0 ? -1.0f : 1.0f;
        val = 1 - std::fabs(val);
        val = 1 - val * val;
        val = sign * val * 0.5f + 0.5f;
      } else {
        val = val - std::sin(val * 2 * pi) / (2 * pi);
      }
      break;
    case Method::BounceIn: val = BounceLogic(val); break;
    case Method::BounceOut: val = 1 - BounceLogic(1 - val); break;
  }
  OnUpdate(animationCurve.length() > 0 ? animationCurve.Evaluate(val) : val, isFinished);
}

void UITweener::Play(bool forward) {
  amount_per_delta_ = std::fabs(amountPerDelta());
  if (!forward) amount_per_delta_ = -amount_per_delta_;
  if (!enabled()) set_enabled(true);
  Update();
}

void UITweener::Toggle() {
  if (factor_ > 0) amount_per_delta_ = -amountPerDelta();
  else amount_per_delta_ = std::fabs(amountPerDelta());
  if (!enabled()) set_enabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = amountPerDelta() < 0 ? 1.0f : 0.0f;
  Sample(factor_, false);
}

}  // namespace uikit
