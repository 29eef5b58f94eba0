#pragma once
// One callback run once, a number of seconds of game time after it is
// started, on the object it belongs to. Starting it again restarts the wait
// and the newest callback replaces the old; disabling it (or deactivating its
// object) before its time makes it count the whole delay again once enabled.
#include <functional>
#include <utility>

#include "engine/behaviour.h"
#include "engine/not_copied.h"

using CallbackVoid = std::function<void()>;

namespace engine {
class GameObject;
}

class DelayCall : public engine::Behaviour {
 public:
  DelayCall() = default;
  DelayCall(const DelayCall& o) : engine::Behaviour(o), mDelay(o.mDelay) {}

  // Takes or adds the component, clears the due time and enables it; the caller sets `callback`.
  static DelayCall* Begin(engine::GameObject* go, float delay);
  // Begin with `fn` as the callback; nothing without an object.
  static void After(engine::GameObject* go, float delay, CallbackVoid fn) {
    if (go) Begin(go, delay)->callback = std::move(fn);
  }

  engine::NotCopied<CallbackVoid> callback;

  bool started() const { return mStarted; }

 protected:
  void Start() override { Tick(); }
  void Update() override { Tick(); }
  void OnDisable() override { mStarted = false; }

 private:
  void Tick();

  bool mStarted = false;
  float mDelay = 0;
  double mStartTime = 0;
};
