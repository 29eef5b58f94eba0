#pragma once
// Anonymous one-shot delayed calls after a number of seconds of scaled frame
// time, each a delay tween on the "FTimer" object (kept across scene loads).
// The delays and the records of the calls are taken again once ended, so a
// call added after the first few allocates nothing here.
#include <cstdint>
#include <functional>

#include "engine/game_object.h"

using FCallBack = std::function<void()>;

class FTimer {
 public:
  struct Call;  // a pending call
  // A delay of 0 or less calls the callback now. Calls cannot be cancelled.
  static void addTimer(float delay, FCallBack callback);
  // Readies room for `count` calls pending at once (their delays and records), so that
  // adding them later allocates nothing: for a scene that is about to need them.
  static void Prepare(int count);
  // Finishes every running delay at once (their callbacks run); returns how many.
  static int Finish();

 private:
  static engine::GameObject* Host();
  static void Fire(Call* call, uint64_t generation);
  static inline engine::Ref<engine::GameObject> _go;
};
