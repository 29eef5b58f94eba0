#pragma once
// Anonymous one-shot delayed calls after a number of seconds of scaled frame
// time, each a delay tween on the "FTimer" object (kept across scene loads).
#include <functional>

#include "engine/game_object.h"

using FCallBack = std::function<void()>;

class FTimer {
 public:
  // A delay of 0 or less calls the callback now. Calls cannot be cancelled.
  static void addTimer(float delay, FCallBack callback);
  // Finishes every running delay at once (their callbacks run); returns how many.
  static int Finish();

 private:
  static engine::GameObject* Host();
  static inline engine::Ref<engine::GameObject> _go;
};
