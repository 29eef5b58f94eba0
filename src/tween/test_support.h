#pragma once
// Shared by the folder's tests.
#include <gtest/gtest.h>

#include "engine/math.h"

namespace tween_test {

inline void ExpectVec(engine::Vector3 got, engine::Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

}  // namespace tween_test
