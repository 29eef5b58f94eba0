/*
 * Plays one attack as a chain of timers. Update reads the two flags and calls StartEffect, which
 * starts the attacker effect and places the waiting projectile. After a delay a timer starts the
 * flight, the end of the flight calls ShowAttacked, and further timers park the projectile and,
 * where needed, the hit effect. The steps share the component's public fields, so a later step
 * checks the references it uses again.
 */
#include "debug/tests/effect_preview.h"

#include <stdexcept>

#include "battle_view/effects/effect_manager.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/renderer.h"
#include "tween/tweener/f_timer.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"

namespace {

// Moves the object far away but keeps its z, because ShowAttacked reads the hit effect's z back on
// the next play.
void Park(engine::GameObject* go) {
  const engine::Vector3 p = go->transform()->localPosition();
  go->transform()->set_localPosition({EffectTest::kParkX, EffectTest::kParkY, p.z});
}

// Plays the first particle system of `go` or its children from the start.
void Restart(engine::GameObject* go, const char* what) {
  engine::ParticleSystem* ps = go->GetComponentInChildren<engine::ParticleSystem>();
  if (!ps) throw std::runtime_error(std::string(what) + " holds no particle system");
  ps->Stop();
  ps->Play();
}

void StopAll(engine::GameObject* go) {
  for (engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop();
}

// The attacker effect's own timer ends without anything to do.
void SelfEffectDone() {}

}  // namespace

// While repeating, state 1 holds back a new play until the repeat timer sets 2.
void EffectTest::Update() {
  try {
    if (mRepeatPlay) {
      if (isPlayOver == 0 || isPlayOver == 2) StartEffect();
      // The flag is used up here too, so switching repeat off later does not set off one more
      // play.
      if (mStartEffect) mStartEffect = false;
    } else if (mStartEffect) {
      // Cleared before the call, so a play that throws is logged once and not tried again every
      // frame.
      mStartEffect = false;
      StartEffect();
    }
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void EffectTest::StartEffect() {
  if (!mStartPos || !mEndPos) {
    engine::Debug::LogError("please check satrt pos or end pos!!!");
    return;
  }
  if (!mMoveEffect) {
    engine::Debug::LogError("mMoveEffect is missing!!!");
    return;
  }
  if (!mSelfEffect) {
    engine::Debug::LogError("mSelfEffect is missing!!!");
    return;
  }
  // The state and its timer are set before anything below can throw, so a failing play is tried
  // again after mRepeatTime and not on the next frame.
  if (mRepeatPlay) {
    isPlayOver = 1;
    FTimer::addTimer(mRepeatTime, engine::Bind(this, [](EffectTest* self) { self->isPlayOver = 2; }));
  }
  const engine::Vector3 start = mStartPos->localPosition();
  // Half a unit less in z than the start: a start at z 5 puts the effect at 4.5.
  mSelfEffect->transform()->set_localPosition({start.x, start.y, start.z - 0.5f});
  Restart(mSelfEffect.get(), "the attacker effect");
  FTimer::addTimer(mSelfEffectTime, SelfEffectDone);
  mMoveEffect->transform()->set_localPosition(start);
  StopAll(mMoveEffect.get());
  FTimer::addTimer(
      mMoveEffectDelayTime, engine::Bind(this, [](EffectTest* test) {
        // The delay has passed since StartEffect made its checks, and the objects may be gone by
        // now.
        if (!test->mMoveEffect || !test->mEndPos) return;
        for (engine::ParticleSystem* ps : test->mMoveEffect->GetComponentsInChildren<engine::ParticleSystem>()) {
          ps->Stop();
          ps->Play();
        }
        uikit::TweenPosition* tween =
            uikit::TweenPosition::Begin(test->mMoveEffect.get(), test->mMoveEffectTime, test->mEndPos->localPosition());
        tween->method = test->mTweenMethod;
        // Drops callbacks left on this tween by an earlier flight, so one landing does not call
        // ShowAttacked several times.
        tween->onFinished.clear();
        uikit::EventDelegate::Add(tween->onFinished,
                                  engine::Bind(test,
                                               [](EffectTest* self) {
                                                 // This callback runs from the tween, outside the try
                                                 // block in Update, so it needs its own.
                                                 try {
                                                   self->ShowAttacked();
                                                 } catch (const std::exception& e) {
                                                   engine::Debug::LogException(e);
                                                 }
                                               }),
                                  true);
      }));
}

void EffectTest::ShowAttacked() {
  if (!mAttackedEffect) throw std::runtime_error("the hit effect is missing");
  // Without an end position the hit effect is shown at x 0, y 0.
  const engine::Vector3 end = mEndPos ? mEndPos->localPosition() : engine::Vector3{};
  const float z = mAttackedEffect->transform()->localPosition().z;
  if (BaseEffect* effect = mAttackedEffect->GetComponent<BaseEffect>()) {
    // The effect's own behaviour decides when it ends.
    effect->ResetStatus();
    mAttackedEffect->transform()->set_localPosition({end.x, end.y, z});
  } else {
    mAttackedEffect->transform()->set_localPosition({end.x, end.y, z});
    Restart(mAttackedEffect.get(), "the hit effect");
    // Only an effect without a BaseEffect is parked by this timer.
    FTimer::addTimer(mAttackedEffectTime, engine::Bind(this, [](EffectTest* self) {
                       if (self->mAttackedEffect) Park(self->mAttackedEffect.get());
                     }));
  }
  // The projectile stays for 0.2 s after landing. With the default times it is parked about 0.2 +
  // 0.3 + 0.2 = 0.7 s after the start.
  FTimer::addTimer(0.2f, engine::Bind(this, [](EffectTest* self) {
                     if (!self->mMoveEffect) return;
                     StopAll(self->mMoveEffect.get());
                     Park(self->mMoveEffect.get());
                   }));
}
