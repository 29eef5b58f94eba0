/*
 * Checks the lifetime rules of Singleton and the limits of ColorBuffer, which is one shared buffer
 * too. The singleton tests clear their instances before they finish, and the buffer tests rely on
 * Get() resetting the count, so neither depends on what ran earlier.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/color_buffer.h"

namespace {

struct Counter : Singleton<Counter> {
  int value = 0;
};

// Its constructor throws until `fail` is switched off, which allows a failed first creation to be
// followed by a successful one.
struct Fragile {
  static inline bool fail = true;
  Fragile() {
    if (fail) throw std::runtime_error("not yet");
  }
};

TEST(SingletonTest, CreatedOnFirstUseAndFreshAfterClear) {
  Counter::clearInstance();
  EXPECT_FALSE(Counter::isInstance());
  Counter& a = Counter::Instance();
  a.value = 5;
  EXPECT_TRUE(Counter::isInstance());
  EXPECT_EQ(&Counter::Instance(), &a);
  // Holding the shared pointer keeps the first object, with its value 5, alive through the clear,
  // while Instance() already returns a new one with value 0.
  auto held = Counter::InstancePtr();
  Counter::clearInstance();
  EXPECT_FALSE(Counter::isInstance());
  EXPECT_EQ(Counter::Instance().value, 0);
  EXPECT_EQ(held->value, 5);  // a holder keeps using the old object
  Counter::clearInstance();
}

TEST(SingletonTest, ThrowingConstructorLeavesNone) {
  Fragile::fail = true;
  EXPECT_THROW(Singleton<Fragile>::Instance(), std::runtime_error);
  EXPECT_FALSE(Singleton<Fragile>::isInstance());
  Fragile::fail = false;
  EXPECT_NO_THROW(Singleton<Fragile>::Instance());
  EXPECT_TRUE(Singleton<Fragile>::isInstance());
  Singleton<Fragile>::clearInstance();
}

TEST(ColorBufferTest, CountLimits) {
  ColorBuffer& b = ColorBuffer::Get();
  EXPECT_EQ(b.capacity(), 262144);
  // The limit is inclusive: a count equal to the capacity is accepted, one more is refused. A
  // refused SetCount or Add leaves the count as it was.
  EXPECT_NO_THROW(b.SetCount(262144));
  try {
    b.SetCount(262145);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid buffer count : 262145");
  }
  EXPECT_EQ(b.Count(), 262144);
  EXPECT_THROW(b.Add(engine::Color()), std::out_of_range);
  EXPECT_EQ(b.Count(), 262144);
  EXPECT_THROW(b.SetCount(-1), std::out_of_range);
  EXPECT_EQ(&ColorBuffer::Get(), &b);
  EXPECT_EQ(b.Count(), 0);  // Get empties it
}

TEST(ColorBufferTest, AccessWithinCountAndClear) {
  ColorBuffer& b = ColorBuffer::Get();
  b.Add(engine::Color(1, 0, 0, 1));
  b.Add(engine::Color(0, 1, 0, 1));
  EXPECT_EQ(b[1], engine::Color(0, 1, 0, 1));
  EXPECT_THROW(b[2], std::out_of_range);  // the array is larger, but not in use
  EXPECT_THROW(b[-1], std::out_of_range);
  b[0] = engine::Color(0, 0, 1, 1);
  EXPECT_EQ(b.buffer()[0], engine::Color(0, 0, 1, 1));
  // Clear(false) only resets the count. Clear(true) also zeroes the array up to its last slot,
  // beyond the part that was in use.
  b.Clear(false);
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(b.buffer()[0], engine::Color(0, 0, 1, 1));  // contents kept
  b.Clear(true);
  EXPECT_EQ(b.buffer()[0], engine::Color(0, 0, 0, 0));
  EXPECT_EQ(b.buffer()[b.capacity() - 1], engine::Color(0, 0, 0, 0));
}

}  // namespace
