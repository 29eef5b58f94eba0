/*
 * Checks the frame clocks against hand-computed steps, and the wall clock against the system's own
 * clock and zone. Both classes under test hold static state, so a value set in one test would leak
 * into the next; the fixtures put the defaults back. System-dependent results are compared with a
 * fresh system query instead of a constant, which lets the tests run in whatever zone the machine
 * has.
 */
#include "engine/time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/debug.h"
#include "engine/test_support.h"

namespace engine {
namespace {

class TimeTest : public ::testing::Test {
 protected:
  TimeTest() { Time::Reset(); }
  ~TimeTest() override { Time::Reset(); }
};

TEST_F(TimeTest, FramesAdvanceScaledAndRealClocksApart) {
  struct Row {
    float scale;
    float real_dt;
    float delta;
  } rows[] = {{1, 0.1f, 0.1f}, {2, 0.1f, 0.2f}, {0.5f, 0.2f, 0.1f}, {0, 0.3f, 0}, {-1, 0.1f, 0}};
  double scaled = 0, real = 0;
  int frame = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << row.scale);
    Time::setTimeScale(row.scale);
    Time::BeginFrame(row.real_dt);
    scaled += row.delta;
    real += row.real_dt;
    ++frame;
    EXPECT_FLOAT_EQ(Time::deltaTime(), row.delta);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), row.real_dt);
    // The scaled total runs 0.1, 0.3, 0.4, 0.4, 0.4 while the real one runs 0.1, 0.2, 0.4, 0.7,
    // 0.8: scale 0 stops only the first.
    EXPECT_NEAR(Time::timeAsDouble(), scaled, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), real, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), real, 1e-6);
    EXPECT_EQ(Time::frameCount(), frame);
  }
  EXPECT_EQ(Time::timeScale(), 0);  // a negative scale reads as 0
}

TEST_F(TimeTest, ANegativeFrameIsAnEmptyOneAndResetStartsOver) {
  Time::BeginFrame(0.5f);
  // The step is taken as 0, so the total stays at 0.5, yet the frame is still counted.
  Time::BeginFrame(-1);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_EQ(Time::frameCount(), 2);
  // Scale and fixed step are moved off their defaults first, so that Reset has something to
  // restore.
  Time::setTimeScale(3);
  Time::setFixedDeltaTime(0.1f);
  Time::Reset();
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::realtimeSinceStartup(), 0);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

class WallClockTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a frozen clock or a custom zone does not outlive its
  // test.
  ~WallClockTest() override {
    WallClock::UseRealClock();
    WallClock::UseSystemTimeZone();
  }
};

TEST_F(WallClockTest, AFixedClockMovesOnlyWhenTold) {
  WallClock::SetFixedUtcMs(1'700'000'000'000);
  EXPECT_TRUE(WallClock::IsFixed());
  Time::BeginFrame(10);  // frame time does not move it
  EXPECT_EQ(WallClock::NowUtcMs(), 1'700'000'000'000);
  WallClock::AdvanceMs(1500);
  EXPECT_EQ(WallClock::NowUtcMs(), 1'700'000'001'500);
  WallClock::AdvanceMs(-500);
  EXPECT_EQ(WallClock::NowUtcMs(), 1'700'000'001'000);
  // This fixture restores only the wall clock, so the 10 seconds added above are cleared by hand.
  Time::Reset();
}

TEST_F(WallClockTest, TheRealClockFollowsTheSystemAndIgnoresAdvance) {
  WallClock::SetFixedUtcMs(5);
  WallClock::UseRealClock();
  EXPECT_FALSE(WallClock::IsFixed());
  using namespace std::chrono;
  int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Over eleven days: had the call any effect, now would land well past the upper bound taken
  // after it.
  WallClock::AdvanceMs(1'000'000'000);
  int64_t now = WallClock::NowUtcMs();
  int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
}

int SystemOffsetMinutesAt(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

TEST_F(WallClockTest, TheTimeZoneIsTheSystemsUnlessFixed) {
  int system_minutes = SystemOffsetMinutesAt(std::time(nullptr));
  EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), system_minutes);
  // 5 * 60 + 45 gives 345, an offset that is not a whole number of hours.
  for (int minutes : {8 * 60, -5 * 60, 5 * 60 + 45, 0}) {
    WallClock::SetTimeZoneOffsetMinutes(minutes);
    EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), minutes);
    EXPECT_EQ(WallClock::TimeZoneOffsetMinutesAt(0), minutes);  // a fixed offset holds all year
    EXPECT_EQ(WallClock::TimeZoneOffsetMinutesAt(1'721'044'800'000), minutes);
  }
  WallClock::UseSystemTimeZone();
  EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), system_minutes);
}

TEST_F(WallClockTest, TheSystemZoneIsAskedAboutTheInstantItself) {
  // Winter, summer and just before 1970: whatever the machine's zone, each
  // instant gets the system's offset for that instant, not for today.
  struct Row {
    int64_t utc_ms;
    std::time_t seconds;
  } rows[] = {{1'705'320'000'000, 1'705'320'000}, {1'721'044'800'000, 1'721'044'800}, {-1, -1}};
  // The last row needs rounding down: -1 ms lies in second -1, where plain division would give
  // second 0.
  for (const auto& row : rows)
    EXPECT_EQ(WallClock::TimeZoneOffsetMinutesAt(row.utc_ms), SystemOffsetMinutesAt(row.seconds)) << row.utc_ms;
}

TEST_F(WallClockTest, AZoneWithDaylightSavingGivesEachInstantItsOwnOffset) {
  // Central European rule for 2024: +1 h, +2 h from 31 March 01:00 UTC to
  // 27 October 01:00 UTC.
  constexpr int64_t kSpring = 1'711'846'800'000;
  constexpr int64_t kAutumn = 1'729'990'800'000;
  // The start is included and the end is not, so kSpring itself gives 120 and kAutumn itself gives
  // 60.
  WallClock::SetTimeZone([](int64_t utc_ms) { return utc_ms >= kSpring && utc_ms < kAutumn ? 120 : 60; });
  struct Row {
    const char* name;
    int64_t utc_ms;
    int minutes;
  } rows[] = {
      {"winter", 1'705'320'000'000, 60},     {"the last winter millisecond", kSpring - 1, 60},
      {"the change itself", kSpring, 120},   {"summer", 1'721'044'800'000, 120},
      {"the last summer millisecond", kAutumn - 1, 120}, {"back to winter", kAutumn, 60},
  };
  for (const auto& row : rows) EXPECT_EQ(WallClock::TimeZoneOffsetMinutesAt(row.utc_ms), row.minutes) << row.name;

  // "Now" follows the device clock across the change.
  WallClock::SetFixedUtcMs(kSpring - 1000);
  EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), 60);
  // Lands exactly on kSpring, the first instant with the summer offset.
  WallClock::AdvanceMs(1000);
  EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), 120);
}

TEST_F(WallClockTest, AnEmptyZoneIsRefusedAndTheSystemZoneStays) {
  // With an offset of 480 already installed, the final check also covers that an empty function
  // drops the earlier override.
  WallClock::SetTimeZoneOffsetMinutes(8 * 60);
  QuietLog quiet;
  LogCapture log;
  WallClock::SetTimeZone(nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "empty time zone"));
  EXPECT_EQ(WallClock::TimeZoneOffsetMinutesAt(1'705'320'000'000), SystemOffsetMinutesAt(1'705'320'000));
}

}  // namespace
}  // namespace engine
