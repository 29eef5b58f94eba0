#include "engine/time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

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
    EXPECT_NEAR(Time::timeAsDouble(), scaled, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), real, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), real, 1e-6);
    EXPECT_EQ(Time::frameCount(), frame);
  }
  EXPECT_EQ(Time::timeScale(), 0);  // a negative scale reads as 0
}

TEST_F(TimeTest, ANegativeFrameIsAnEmptyOneAndResetStartsOver) {
  Time::BeginFrame(0.5f);
  Time::BeginFrame(-1);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_EQ(Time::frameCount(), 2);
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
  Time::Reset();
}

TEST_F(WallClockTest, TheRealClockFollowsTheSystemAndIgnoresAdvance) {
  WallClock::SetFixedUtcMs(5);
  WallClock::UseRealClock();
  EXPECT_FALSE(WallClock::IsFixed());
  using namespace std::chrono;
  int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  WallClock::AdvanceMs(1'000'000'000);
  int64_t now = WallClock::NowUtcMs();
  int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
}

TEST_F(WallClockTest, TheTimeZoneIsTheSystemsUnlessFixed) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  int system_minutes = static_cast<int>(local.tm_gmtoff / 60);
  EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), system_minutes);
  for (int minutes : {8 * 60, -5 * 60, 5 * 60 + 45, 0}) {
    WallClock::SetTimeZoneOffsetMinutes(minutes);
    EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), minutes);
  }
  WallClock::UseSystemTimeZone();
  EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), system_minutes);
}

}  // namespace
}  // namespace engine
