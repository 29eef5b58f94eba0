#include <gtest/gtest.h>

#include <vector>

#include "engine/player.h"

namespace {

using engine::FrameClock;
using namespace std::chrono_literals;

// A clock that moves only when the pacer sleeps or the test says work took time.
struct FakeTime {
  FrameClock::Clock::time_point t{};
  std::vector<FrameClock::Clock::time_point> sleeps;
  FrameClock::TimeSource Source() {
    return {[this] { return t; },
            [this](FrameClock::Clock::time_point until) {
              sleeps.push_back(until);
              if (until > t) t = until;
            }};
  }
};

TEST(FrameClockTest, SleepsToEachFrameAndReportsTheRealStep) {
  FakeTime time;
  FrameClock clock(10, time.Source());
  const auto start = time.t;
  EXPECT_FLOAT_EQ(clock.WaitNextFrame(), 0.1f);
  time.t += 30ms;  // the frame's own work
  EXPECT_FLOAT_EQ(clock.WaitNextFrame(), 0.1f);
  ASSERT_EQ(time.sleeps.size(), 2u);
  EXPECT_EQ(time.sleeps[0], start + 100ms);
  EXPECT_EQ(time.sleeps[1], start + 200ms);
}

TEST(FrameClockTest, ALateFrameCatchesUpWithoutSleeping) {
  FakeTime time;
  FrameClock clock(10, time.Source());
  time.t += 150ms;  // one slow frame, less than the stall bound
  EXPECT_FLOAT_EQ(clock.WaitNextFrame(), 0.15f);
  EXPECT_TRUE(time.sleeps.empty());
  // The schedule holds: the next frame is due at 200 ms, not 250 ms.
  EXPECT_FLOAT_EQ(clock.WaitNextFrame(), 0.05f);
}

TEST(FrameClockTest, AfterAStallItDoesNotRushToCatchUp) {
  FakeTime time;
  FrameClock clock(10, time.Source());
  const auto start = time.t;
  time.t += 2s;  // far behind
  EXPECT_FLOAT_EQ(clock.WaitNextFrame(), 2.0f);
  // The frames after it are a full period apart again.
  EXPECT_FLOAT_EQ(clock.WaitNextFrame(), 0.1f);
  EXPECT_FLOAT_EQ(clock.WaitNextFrame(), 0.1f);
  ASSERT_EQ(time.sleeps.size(), 2u);
  EXPECT_EQ(time.sleeps[1], start + 2s + 200ms);
}

TEST(FrameClockTest, ANonPositiveRateFallsBackToThirty) {
  FakeTime time;
  FrameClock clock(0, time.Source());
  EXPECT_NEAR(clock.WaitNextFrame(), 1.0f / 30, 1e-6);
}

}  // namespace
