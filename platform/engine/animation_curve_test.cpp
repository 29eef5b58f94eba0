/*
 * Checks curve values against numbers worked out by hand, then the upkeep of key order and
 * tangents as keys are added, removed and moved.
 */
#include "engine/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(AnimationCurveTest, EmptyAndSingleKey) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
  AnimationCurve one({Keyframe(1, 4)});
  EXPECT_EQ(one.Evaluate(-5), 4.0f);
  EXPECT_EQ(one.Evaluate(7), 4.0f);
}

TEST(AnimationCurveTest, HeldOutsideTheKeys) {
  AnimationCurve c = AnimationCurve::Linear(1, 2, 3, 6);
  EXPECT_FLOAT_EQ(c.Evaluate(0), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(10), 6);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 4);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3);
}

TEST(AnimationCurveTest, HermiteBetweenFlatKeys) {
  struct Row {
    float t, expected;
  } rows[] = {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}};
  // With zero tangents and values 0 and 1 only -2s^3 + 3s^2 is left, which at 0.25 is -0.03125 +
  // 0.1875 = 0.15625.
  AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
  for (const Row& r : rows) EXPECT_NEAR(c.Evaluate(r.t), r.expected, 1e-6) << r.t;
}

TEST(AnimationCurveTest, TangentsScaleWithTheSpan) {
  // Out tangent 2 over a span of 2 seconds: value 0 -> 0 with slope 2 at the start.
  AnimationCurve c({Keyframe(0, 0, 0, 2), Keyframe(2, 0, 0, 0)});
  // h10(s) * span * tangent at s = 0.5: 0.125 * 2 * 2.
  EXPECT_NEAR(c.Evaluate(1), 0.5f, 1e-6);
  // Near the start the curve follows the tangent.
  EXPECT_NEAR(c.Evaluate(0.001f) / 0.001f, 2.0f, 0.01f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValue) {
  float inf = std::numeric_limits<float>::infinity();
  AnimationCurve c({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
  // The hold ends exactly on the next key, which gives its own value.
  EXPECT_EQ(c.Evaluate(1), 5.0f);
}

TEST(AnimationCurveTest, SmoothKeysOnALineStayOnIt) {
  AnimationCurve c;
  for (int i = 0; i <= 4; ++i) c.AddKey(i * 0.25f, i * 0.5f);
  ASSERT_EQ(c.length(), 5);
  for (float t = 0; t <= 1; t += 0.05f) EXPECT_NEAR(c.Evaluate(t), 2 * t, 1e-5) << t;
  EXPECT_FLOAT_EQ(c[0].outTangent, 2);
  EXPECT_FLOAT_EQ(c[4].inTangent, 2);
}

TEST(AnimationCurveTest, SmoothKeysFollowASampledCurve) {
  AnimationCurve c;
  for (int i = 0; i <= 30; ++i) {
    float t = i / 30.0f;
    c.AddKey(t, t * t);
  }
  // Inner keys get the exact slope 2t. The end keys are off by 1/30, which over a span of 1/30
  // bends the curve by at most about 1.6e-4, so the tolerance can't be much tighter.
  for (float t = 0; t <= 1; t += 0.013f) EXPECT_NEAR(c.Evaluate(t), t * t, 2e-4) << t;
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1, 1), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(0.5f, 3), 1);
  EXPECT_EQ(c.AddKey(0.5f, 9), -1);  // a key already sits there
  EXPECT_FLOAT_EQ(c[1].value, 3);
  // Adding a key between two smooth keys updates their tangents.
  EXPECT_GT(c[0].outTangent, 0);
  // The last key now slopes from (0.5, 3) to (1, 1), which is -4.
  EXPECT_LT(c[2].inTangent, 0);
  c.RemoveKey(1);
  ASSERT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c[0].outTangent, 1);
  // Removing key 0 first leaves the key at time 1 as index 0, so the one placed at time 2 lands at
  // index 1.
  EXPECT_EQ(c.MoveKey(0, Keyframe(2, 7, 0, 0)), 1);
  EXPECT_FLOAT_EQ(c[1].value, 7);
  EXPECT_EQ(c.MoveKey(5, Keyframe(2, 7)), -1);
}

TEST(AnimationCurveTest, ExplicitTangentsAreKept) {
  AnimationCurve c;
  c.AddKey(Keyframe(0, 0, 5, 5));
  // This insert refreshes key 0 as a neighbour too, but key 0 is Free and must keep its 5.
  c.AddKey(1, 1);
  EXPECT_FLOAT_EQ(c[0].outTangent, 5);
  c.SmoothTangents(0);
  EXPECT_FLOAT_EQ(c[0].outTangent, 1);
}

}  // namespace
}  // namespace engine
