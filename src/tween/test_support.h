#pragma once
// Shared by the folder's tests.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/math.h"
#include "tween/tweener/tweener_base.h"

namespace tween_test {

inline void ExpectVec(engine::Vector3 got, engine::Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

// Tweeners of kind T on `go` that are running (ended instances stay, idle).
template <class T = TweenerBase>
size_t Running(const engine::GameObject* go) {
  size_t n = 0;
  for (T* t : go->GetComponents<T>())
    if (t->enabled()) ++n;
  return n;
}

}  // namespace tween_test
