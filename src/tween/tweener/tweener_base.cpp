#include "tween/tweener/tweener_base.h"

#include <algorithm>

#include "engine/scratch_list.h"
#include "engine/time.h"
#include "engine/world.h"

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
  // across frames, so that ending a run allocates nothing. An instance empties its own
  // list, keeping its room.
  static thread_local engine::ScratchPool<std::vector<CallbackDelegate>> kept;
  engine::Scratch lent(kept);
  std::vector<CallbackDelegate>& callbacks = lent.list();
  callbacks.assign(mOnFinish->begin(), mOnFinish->end());
  if (mIsInstance) mOnFinish->clear();
  // Idle before the callbacks, so that one starting the next tween of this kind here takes it.
  bool parked = mIsInstance && Unshared(0);
  mIdle = parked;
  engine::Ref<TweenerBase> self(this);
  for (auto& cb : callbacks) {
    if (cb) cb(this);
  }
  if (!self || !mIsInstance) return;
  // Not taken again, and a callback kept a handle to it: it goes, as it always did.
  if (!parked || (mIdle && !Unshared(1))) engine::Object::DestroyImmediate(this);
}

void TweenerBase::Cancel() {
  // Kept, stopped, when nobody else holds it: the kind's next run there takes it again (a script
  // stopped for the next one, every skill) rather than making one.
  if (Unshared(0)) {
    set_enabled(false);
    mOnFinish->clear();
    mIdle = mIsInstance;
    return;
  }
  engine::Object::DestroyImmediate(this);
}

TweenerBase* TweenerBase::TakeIdle(engine::GameObject* go, const std::type_info& type) {
  for (const auto& c : go->components()) {
    const engine::Component& component = *c;
    if (typeid(component) != type) continue;
    auto* t = static_cast<TweenerBase*>(c.get());
    if (!t->mIdle || t->enabled() || !t->alive() || t->pending_destroy()) continue;
    t->mIdle = false;
    t->mStarted = false;
    t->mProgress = 0;
    t->mForward = true;
    t->isFinished = false;
    t->delay = 0;
    t->loop = LoopStyle::Once;
    t->set_ease(Ease::Linear);
    t->mOnFinish->clear();
    t->ClearForReuse();
    // Updated after the tweens started before it, and not within the walk under way.
    engine::World::Instance().RequeueLast(t);
    return t;
  }
  return nullptr;
}
