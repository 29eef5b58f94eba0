/*
 * Checks the bounds of both kinds of range, then that equal seeds give equal sequences and that
 * separate generators share no state. Fixed seeds make each run draw the same numbers.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(RandomTest, RangesKeepTheirBounds) {
  RandomGenerator g(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = g.Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    seen.insert(v);
    float f = g.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    int r = g.Range(5, 1);  // reversed: (1, 5]
    ASSERT_GT(r, 1);
    ASSERT_LE(r, 5);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(g.Range(7, 7), 7);
  EXPECT_EQ(g.Range(-3, -2), -3);
  // The span here is 4294967295, which fits because the subtraction is done in 64 bits and the
  // result kept unsigned.
  int wide = g.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, SameSeedSameSequenceAndGeneratorsAreIndependent) {
  RandomGenerator a(7), b(7);
  Random::InitState(7);
  for (int i = 0; i < 50; ++i) {
    int x = a.Range(0, 10000);
    EXPECT_EQ(x, b.Range(0, 10000));
    EXPECT_EQ(x, Random::Range(0, 10000));
  }
  RandomGenerator c(8);
  RandomGenerator::State before = Random::state();
  c.Range(0, 100);
  EXPECT_EQ(Random::state(), before);  // drawing from c leaves the shared one alone
  Random::set_state(before);
  int next = Random::Range(0, 10000);
  // Putting the saved state back rewinds the sequence, so the next draw repeats.
  Random::set_state(before);
  EXPECT_EQ(Random::Range(0, 10000), next);
}

}  // namespace
}  // namespace engine
