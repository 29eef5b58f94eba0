/*
 * Checks the default gradient, then blending and holding with colour and alpha keys at different
 * times.
 */
#include "engine/gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GradientTest, BlendsBetweenKeysAndHoldsOutside) {
  Gradient plain;
  EXPECT_EQ(plain.Evaluate(0.3f), Color::white()) << "the default is white and opaque";

  Gradient g;
  // Colour keys come latest first, so the rows below hold only if SetKeys sorts them.
  g.SetKeys({{Color(1, 0, 0), 1}, {Color(0, 0, 1), 0}}, {{1, 0}, {0, 0.5f}});
  struct Row {
    float t;
    Color expected;
  };
  // At 0.25, red is a quarter in, while alpha is halfway from 1 to 0.
  const Row rows[] = {
      {-1, Color(0, 0, 1, 1)},           // before the first key
      {0.25f, Color(0.25f, 0, 0.75f, 0.5f)},
      {0.5f, Color(0.5f, 0, 0.5f, 0)},
      {2, Color(1, 0, 0, 0)},            // after the last key
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    EXPECT_EQ(g.Evaluate(r.t), r.expected);
  }
}

}  // namespace
}  // namespace engine
