/*
 * Pins the numeric rules of the maths types against literal results and, for bytes and matrix
 * products, against a plain computation done in the test. Many cases are tables of rows run
 * through one function, with the input or a name added to the failure message. Rounding, bytes,
 * rect intersections and matrix products are compared exactly, while rotated and transformed
 * vectors use the types' tolerant equality. The tests share no state, so their order does not
 * matter.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "engine/color32.h"
#include "engine/rounding.h"

namespace engine {
namespace {

// The halves tell this rule from adding 0.5 and taking the floor, which would turn 2.5 into 3.
TEST(MathfTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
  struct Row {
    float in;
    int out;
  } rows[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
  for (const auto& r : rows) EXPECT_EQ(Mathf::RoundToInt(r.in), r.out) << r.in;
}

// Both named rules over the same inputs: they part only at the exact halves.
TEST(RoundingTest, NamedRulesAtTheHalvesAndBelowZero) {
  // 0.49999997f is the largest float below one half: adding 0.5 in single precision rounds up to
  // 1, so a rule built that way would fail the row. 1e6f + 0.5f is still an exact half, because
  // floats of that size are 0.0625 apart.
  struct Row {
    float in;
    int even;
    int away;
  } rows[] = {{0.0f, 0, 0},    {-0.0f, 0, 0},   {0.5f, 0, 1},        {1.5f, 2, 2},
              {2.5f, 2, 3},    {3.5f, 4, 4},    {-0.5f, 0, -1},      {-1.5f, -2, -2},
              {-2.5f, -2, -3}, {-3.5f, -4, -4}, {0.49999997f, 0, 0}, {2.4f, 2, 2},
              {2.6f, 3, 3},    {-2.4f, -2, -2}, {-2.6f, -3, -3},     {1e6f + 0.5f, 1000000, 1000001},
              {-7.0f, -7, -7}};
  for (const auto& r : rows) {
    EXPECT_EQ(RoundHalfToEvenToInt(r.in), r.even) << r.in;
    EXPECT_EQ(RoundHalfAwayFromZeroToInt(r.in), r.away) << r.in;
    // The float forms must land on the same whole numbers. A result of -0.0 for -0.5 would pass
    // too, as it compares equal to 0.
    EXPECT_EQ(RoundHalfToEven(r.in), static_cast<float>(r.even)) << r.in;
    EXPECT_EQ(RoundHalfAwayFromZero(r.in), static_cast<float>(r.away)) << r.in;
    EXPECT_EQ(Mathf::RoundToInt(r.in), r.even) << "the engine's rule is halves to even: " << r.in;
  }
  EXPECT_EQ(RoundHalfToEven(0.3f), 0.0f);
  EXPECT_EQ(RoundHalfAwayFromZero(-1.25f), -1.0f);
}

TEST(Color32Test, BytesRoundHalvesAwayFromZeroAfterClamping) {
  // Out-of-range channels are clamped before scaling, so 7 and infinity both give 255. NaN is
  // expected to give 0; it needs a rule because casting NaN to an integer is undefined.
  struct Row {
    float channel;
    uint8_t byte;
  } rows[] = {{0.0f, 0},   {1.0f, 255},  {-0.5f, 0}, {7.0f, 255}, {0.5f, 128} /* 127.5 */, {0.25f, 64} /* 63.75 */,
              {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 255}};
  for (const Row& row : rows) EXPECT_EQ(Color32::FromColor({row.channel, 0, 0, 0}).r, row.byte) << row.channel;
  // Every step of a fine sweep agrees with the library's rounding of the scaled channel.
  for (int i = -1000; i <= 300000; ++i) {
    // The sweep runs from about -0.0033 to just above 1, so both ends of the clamp are crossed.
    const float v = static_cast<float>(i) / 299999.0f;
    // lround sends halves away from zero whatever the current rounding mode, which makes it a fair
    // reference.
    const auto expected = static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    // ASSERT stops at the first mismatch; EXPECT could report up to 301001 of them.
    ASSERT_EQ(Color32::FromColor({v, v, v, v}).g, expected) << v;
  }
}

TEST(MathfTest, ClampLerpAndRepeatFollowTheEngine) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  // Equal ends leave no span to divide by; the answer is 0 instead of infinity.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 15), 0);
  // A negative input wraps up into the range, -1 + 3 = 2, where fmod would give -1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  // Four steps over a length of 3 go up to 3 and one back, to 2.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // The step of 3 is cut to the remaining 1, so the target is not overshot.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // 1.0f + 1e-7f rounds to the next float after 1, so the two sides really differ.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  // Angles are written within 0..360, the range eulerAngles returns: 350 stands for -10, which
  // would fail the per-angle checks.
  Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 180, 0}, {45, 0, 0}, {350, 10, 270}, {0, 0, 90}, {30, 300, 0}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    // Same rotation, whatever the representation.
    EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << ToString(e) << " -> " << ToString(back);
    // Angles come back unchanged only while x is within 90 degrees of level; beyond that another
    // triple describes the same rotation, and at exactly 90 the y and z turns share an axis. The
    // present rows all qualify, but a new one may not.
    if (e.x < 90 || e.x > 270) {
      EXPECT_NEAR(back.x, e.x, 1e-3) << ToString(e);
      EXPECT_NEAR(back.y, e.y, 1e-3) << ToString(e);
      EXPECT_NEAR(back.z, e.z, 1e-3) << ToString(e);
    }
  }
}

TEST(QuaternionTest, RotatesVectorsZThenXThenY) {
  EXPECT_TRUE(Quaternion::Euler(0, 90, 0) * Vector3::forward() == Vector3::right());
  EXPECT_TRUE(Quaternion::Euler(90, 0, 0) * Vector3::forward() == Vector3::down());
  EXPECT_TRUE(Quaternion::Euler(0, 0, 90) * Vector3::right() == Vector3::up());
  // z first, then y: right -> up (z) -> still up (y)
  EXPECT_TRUE(Quaternion::Euler(0, 90, 90) * Vector3::right() == Vector3::up());
  Quaternion q = Quaternion::FromToRotation(Vector3::up(), Vector3::right());
  EXPECT_TRUE(q * Vector3::up() == Vector3::right());
  // Opposite vectors have a zero cross product, which gives no axis, so this case needs some
  // perpendicular axis chosen for it.
  Quaternion opposite = Quaternion::FromToRotation(Vector3::up(), Vector3::down());
  EXPECT_TRUE(opposite * Vector3::up() == Vector3::down());
}

TEST(MatrixTest, InverseUndoesTrs) {
  // Three different scales and three non-zero angles make a mix-up of axes or of the order of
  // steps show.
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Vector3 p{5, -6, 7};
  EXPECT_TRUE(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)) == p);
  // A zero scale on x flattens space and cannot be undone; the all-zero inverse sends any point to
  // the origin.
  Matrix4x4 singular = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {0, 1, 1});
  EXPECT_TRUE(singular.inverse().MultiplyPoint3x4(p) == Vector3::zero());
}

TEST(VectorTest, AnglesDistancesAndText) {
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, 1}), 90);
  // A zero vector has no direction; the angle is defined as 0 instead of NaN.
  EXPECT_FLOAT_EQ(Vector2::Angle({0, 0}, {0, 1}), 0);
  EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5);
  EXPECT_TRUE(Vector3(3, 4, 0).normalized() == Vector3(0.6f, 0.8f, 0));
  EXPECT_TRUE(Vector3::zero().normalized() == Vector3::zero());
  // 2.25 is exact in binary, so it is a true half at one decimal and goes to the even digit, 2.2.
  EXPECT_EQ(ToString(Vector3(1, 2.25f, -3)), "(1.0, 2.2, -3.0)");
  EXPECT_TRUE(Rect(0, 0, 10, 10).Contains({0, 0}));
  EXPECT_FALSE(Rect(0, 0, 10, 10).Contains({10, 5}));
}

// What two rects share, as the looks and the pictures measure it: a rect that shares nothing is
// empty where the two would meet, and an empty one has no area.
TEST(RectTest, IntersectAndArea) {
  const struct {
    const char* name;
    Rect a, b, shared;
  } rows[] = {
      {"one inside the other", {0, 0, 100, 50}, {10, 10, 20, 20}, {10, 10, 20, 20}},
      {"a corner over a corner", {0, 0, 10, 10}, {5, -5, 10, 10}, {5, 0, 5, 5}},
      {"side by side, touching", {0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}},
      {"apart", {0, 0, 10, 10}, {20, 30, 5, 5}, {20, 30, 0, 0}},
      {"the same", {-3, 4, 6, 2}, {-3, 4, 6, 2}, {-3, 4, 6, 2}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Both orders are checked, since the shared part must not depend on which rect asks. Equality
    // is exact, which suits the small whole numbers in the rows.
    EXPECT_EQ(r.a.Intersect(r.b), r.shared);
    EXPECT_EQ(r.b.Intersect(r.a), r.shared);
    EXPECT_FLOAT_EQ(r.a.Intersect(r.b).Area(), r.shared.width * r.shared.height);
  }
  EXPECT_FLOAT_EQ(Rect(0, 0, 4, 5).Area(), 20);
  // A plain product would give -4 * -5 = 20, which is why Area looks at the signs first.
  EXPECT_FLOAT_EQ(Rect(0, 0, -4, -5).Area(), 0) << "a rect turned inside out holds nothing";
}

// The product sums each entry from zero over k in order: the same bits as the plain
// row-by-column sum, which pictures and stored positions were made with.
TEST(Matrix4x4Test, TheProductIsThePlainRowByColumnSumBitForBit) {
  // The set includes a zero scale, a mirrored one, a negative zero and an inverse; the loops
  // multiply each matrix by each, itself included, 49 products in all.
  const Matrix4x4 mats[] = {
      Matrix4x4::identity(),
      Matrix4x4::TRS({-412.75f, 3.5f, 0}, Quaternion::Euler({0, 0, 0}), {1, 1, 1}),
      Matrix4x4::TRS({10, -20, 0.25f}, Quaternion::Euler({0, 0, 33.3f}), {1.05f, 0.9731f, 1}),
      Matrix4x4::TRS({1.5f, 2.5f, -3}, Quaternion::Euler({25, -40, 10}), {0.5f, 2, 1}),
      Matrix4x4::TRS({5, 5, 0}, Quaternion::Euler({0, 0, 0}), {0, 1, 1}),
      Matrix4x4::TRS({-0.0f, 1e6f, 7}, Quaternion::Euler({0, 180, 0}), {-1, 1e-3f, 3}),
      Matrix4x4::TRS({3, -7, 0}, Quaternion::Euler({0, 0, -90}), {0.00260417f, 0.00260417f, 0.00260417f}).inverse(),
  };
  for (size_t i = 0; i < std::size(mats); ++i)
    for (size_t j = 0; j < std::size(mats); ++j) {
      const Matrix4x4& a = mats[i];
      const Matrix4x4& b = mats[j];
      Matrix4x4 want;
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
          float sum = 0;
          // Float addition depends on the order of the terms, so k must run from 0 to 3, starting
          // at zero, for the bits to match.
          for (int k = 0; k < 4; ++k) sum += a.get(row, k) * b.get(k, col);
          want.set(row, col, sum);
        }
      const Matrix4x4 got = a * b;
      // Comparing bytes tells -0.0 from 0.0, which == would not.
      EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << i << " * " << j;
    }
}

// The game's grey moves a colour towards its luma by the widget's saturation, alpha kept;
// a saturation of 1 or more leaves it, one below 0 greys it whole.
TEST(ColorTest, DesaturatedMovesTowardsTheLumaKeepingAlpha) {
  EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
  // Alpha is 0.5, not 1, so that a result with alpha reset to opaque would fail.
  const Color orange(1, 0.5f, 0, 0.5f);
  const float luma = 0.299f + 0.587f * 0.5f;
  struct Row {
    float saturation;
    Color expected;
  };
  // Here the luma is 0.299 + 0.2935 = 0.5925, so a saturation of 0.5 gives red 0.79625, green
  // 0.54625 and blue 0.29625.
  for (const Row& row : {Row{1, orange}, Row{2, orange}, Row{0, Color(luma, luma, luma, 0.5f)},
                         Row{-1, Color(luma, luma, luma, 0.5f)},
                         Row{0.5f, Color((1 + luma) / 2, (0.5f + luma) / 2, luma / 2, 0.5f)}}) {
    const Color c = orange.Desaturated(row.saturation);
    EXPECT_NEAR(c.r, row.expected.r, 1e-6) << row.saturation;
    EXPECT_NEAR(c.g, row.expected.g, 1e-6) << row.saturation;
    EXPECT_NEAR(c.b, row.expected.b, 1e-6) << row.saturation;
    EXPECT_EQ(c.a, 0.5f) << row.saturation;
  }
}

}  // namespace
}  // namespace engine
