#include "tween/tweener/tweener_base.h"

#include <algorithm>

#include "engine/scratch_list.h"
#include "engine/time.h"

engine::Transform* TweenerBase::trans() {
  if (!mTrans) mTrans = transform();
  return mTrans.get();
}

float TweenerBase::progress() const { return std::clamp(mProgress, 0.0f, 1.0f); }

void TweenerBase::set_ease(Ease e) {
  mEase = e;
  mEaseFunc = getEase(e);
}

void TweenerBase::Update() { Advance(engine::Time::deltaTime()); }

void TweenerBase::Finish() {
  delay = 0;
  mStarted = true;
  mProgress = mForward ? 1.0f : 0.0f;
  Advance(engine::Time::deltaTime());
}

void TweenerBase::Advance(float dt) {
  float start = mForward ? 0.0f : 1.0f;
  if (!mStarted) {
    mStarted = true;
    mProgress = delay > 0 ? -delay : start;
  }
  if (mProgress < 0) {
    mProgress += dt;
    if (mProgress < 0) return;
    mProgress = start;  // the rest of this frame beyond the delay is dropped
  }
  if (duration <= 0) {
    set_enabled(false);
    return;
  }
  float step = dt / duration;
  mProgress = std::clamp(mForward ? mProgress + step : mProgress - step, 0.0f, 1.0f);
  onProgress(mEaseFunc(mProgress));
  bool at_end = mForward ? mProgress >= 1 : mProgress <= 0;
  if (at_end) EndRun();
}

void TweenerBase::EndRun() {
  switch (loop) {
    case LoopStyle::PingPong:
      mProgress = mForward ? 1.0f : 0.0f;
      mForward = !mForward;
      return;
    case LoopStyle::Loop:
      mProgress = mForward ? 0.0f : 1.0f;
      return;
    default:
      break;
  }
  set_enabled(false);
  isFinished = true;
  // A copy, so that callbacks may change the list or restart this tween; in a list lent
  // across frames, so that ending a run allocates nothing. A tween made for one run (or kept
  // for the next one-shot run) empties its own list, keeping its room.
  static thread_local engine::ScratchPool<std::vector<CallbackDelegate>> kept;
  engine::Scratch lent(kept);
  std::vector<CallbackDelegate>& callbacks = lent.list();
  callbacks.assign(mOnFinish->begin(), mOnFinish->end());
  bool oneShot = mIsInstance || mKeptForReuse;
  if (oneShot) mOnFinish->clear();
  engine::Ref<TweenerBase> self(this);
  for (auto& cb : callbacks) {
    if (cb) cb(this);
  }
  if (self && mIsInstance && !mKeptForReuse) engine::Object::DestroyImmediate(this);
}
