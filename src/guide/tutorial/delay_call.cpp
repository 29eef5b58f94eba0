/*
 * Begin only arms the component; the first Tick fixes the due time and a later or the same Tick
 * fires.
 */
#include "guide/tutorial/delay_call.h"

#include "engine/game_object.h"
#include "engine/time.h"

DelayCall* DelayCall::Begin(engine::GameObject* go, float delay) {
  if (!go) return nullptr;
  DelayCall* call = go->GetOrAddComponent<DelayCall>();
  call->mStarted = false;
  call->mDelay = delay;
  call->set_enabled(true);
  return call;
}

void DelayCall::Tick() {
  const double now = engine::Time::timeAsDouble();
  if (!mStarted) {
    mStartTime = now + mDelay;
    mStarted = true;
  }
  if (now < mStartTime) return;
  mStarted = false;
  set_enabled(false);
  // The component is already idle and the function copied, so the callback may call Begin on it
  // again and replace itself.
  CallbackVoid run = callback;
  if (run) run();
}
