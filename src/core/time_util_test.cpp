/*
 * Checks the server-following clock and the calendar type it returns. The clock tests pin the
 * device time and zone, give TimeUtil a server time through init, move the device clock by hand
 * and compare exact milliseconds. TimeUtil keeps its base in static fields, so the fixture resets
 * it around each test. The calendar tests at the end use fixed instants and need no fixture.
 */
#include "core/time_util.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/debug.h"
#include "engine/time.h"

namespace {

constexpr int64_t kDeviceNow = 1700000000000;  // 2023-11-14 22:13:20 UTC

// Gives each test a device clock that stands still, a zone of UTC+8 and a TimeUtil that was never
// synchronised.
class TimeUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetEchoToStderr(false);
    engine::WallClock::SetFixedUtcMs(kDeviceNow);
    engine::WallClock::SetTimeZoneOffsetMinutes(8 * 60);
    TimeUtil::Reset();
  }
  // These settings are not tied to the fixture object, so they are put back here or later tests
  // would run on the fixed clock.
  void TearDown() override {
    TimeUtil::Reset();
    engine::WallClock::UseRealClock();
    engine::WallClock::UseSystemTimeZone();
    engine::Debug::SetEchoToStderr(true);
  }
};

// Before init both stored times are 0, so now is 0 + (device - 0), the device time itself.
TEST_F(TimeUtilTest, StartsOnTheDeviceClock) {
  EXPECT_FALSE(TimeUtil::isInited());
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), kDeviceNow);
  // The capture has to exist before init, which writes the log line checked below.
  engine::LogCapture capture;
  TimeUtil::init(TimeUtil::UnixTimeStamp());
  EXPECT_TRUE(TimeUtil::isInited());
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), kDeviceNow);
  EXPECT_TRUE(capture.Contains("server time base : 1700000000000"));
}

TEST_F(TimeUtilTest, FollowsTheServerBasePlusDeviceElapsed) {
  const int64_t server = kDeviceNow - 3 * 3600 * 1000;  // device clock set hours wrong
  TimeUtil::init(server);
  engine::WallClock::AdvanceMs(2500);
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), server + 2500);
  EXPECT_EQ(TimeUtil::getTimeDeltaMS(server + 3000), 500);
  // All 64 bits set read as -1 when signed. This init also takes the device time anew, so the 2500
  // ms already run no longer count and now is exactly -1.
  TimeUtil::init(uint64_t{0xFFFFFFFFFFFFFFFFull});
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), -1);
}

TEST_F(TimeUtilTest, SecondsRoundUp) {
  // The type is spelled out because a plain int would fit the signed and unsigned overloads
  // equally well and not compile.
  TimeUtil::init(int64_t{5000000});
  const int64_t now = TimeUtil::getUTCTimeNow();
  struct Case {
    int64_t target;
    int seconds;
  } cases[] = {{now + 1500, 2}, {now - 1500, -1}, {now, 0}, {now + 1, 1}, {now + 60000, 60}};
  // Up means towards positive infinity: 1.5 s gives 2, but -1.5 s gives -1.
  for (const auto& c : cases) EXPECT_EQ(TimeUtil::getTimeDeltaSec(c.target), c.seconds) << c.target - now;
  EXPECT_EQ(TimeUtil::getPassTimeDeltaSec(now - 1500), 2);
  EXPECT_EQ(TimeUtil::getPassTimeDeltaSec(now + 1500), -1);
}

TEST_F(TimeUtilTest, TimesNearTheLimitsWrapInsteadOfOverflowing) {
  // A server that sends a time near the 64-bit limit: the sums wrap, the
  // seconds stay within int, and a date that cannot move to the device zone
  // stays as it is.
  constexpr int64_t kMax = INT64_MAX;
  TimeUtil::init(kMax - 10);
  engine::WallClock::AdvanceMs(100);
  // The base is 10 below the maximum and 100 ms have run, so the sum passes the maximum by 90; the
  // first step lands on INT64_MIN, leaving 89.
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), INT64_MIN + 89);
  EXPECT_EQ(TimeUtil::getTimeDeltaMS(INT64_MIN + 100), 11);
  EXPECT_EQ(TimeUtil::getTimeDeltaSec(INT64_MIN + 100), 1);
  // 2^50 ms is about 1.1e12 seconds, far beyond int, so the result stops at the upper end, and at
  // the lower end for the opposite difference.
  EXPECT_EQ(TimeUtil::getTimeDeltaSec(INT64_MIN + 89 + (int64_t{1} << 50)), INT32_MAX);
  EXPECT_EQ(TimeUtil::getPassTimeDeltaSec(INT64_MIN + 89 + (int64_t{1} << 50)), INT32_MIN);
  // Adding the 28,800,000 ms of the zone would overflow, so convertToLocal returns its input.
  EXPECT_EQ(TimeUtil::getDateTime(kMax), DateTime::FromUnixMs(kMax));
}

TEST_F(TimeUtilTest, DatesInTheDeviceZone) {
  DateTime epoch_local = TimeUtil::getDateTime(0);
  EXPECT_EQ(epoch_local, DateTime::FromParts(1970, 1, 1, 8, 0, 0));
  EXPECT_EQ(TimeUtil::getUTCDateTime(0), DateTime::FromParts(1970, 1, 1));
  TimeUtil::init(kDeviceNow);
  EXPECT_EQ(TimeUtil::getUTCDateTimeNow(), DateTime::FromParts(2023, 11, 14, 22, 13, 20));
  // Eight hours after 22:13:20 is past midnight, so the day changes too.
  EXPECT_EQ(TimeUtil::getDateTimeNow(), DateTime::FromParts(2023, 11, 15, 6, 13, 20));
}

TEST_F(TimeUtilTest, EachDateTakesTheOffsetOfItsOwnSideOfADaylightSavingChange) {
  // Central European time, 2024: +1 h, then +2 h from 31 March 01:00 UTC to
  // 27 October 01:00 UTC. The device's "now" is in winter throughout, so only
  // the dates themselves can pick the summer offset.
  const int64_t spring = DateTime::FromParts(2024, 3, 31, 1, 0, 0).UnixMs();
  const int64_t autumn = DateTime::FromParts(2024, 10, 27, 1, 0, 0).UnixMs();
  // Replaces the fixture's fixed offset with one that depends on the instant asked about. Summer
  // includes its first millisecond and excludes its last bound, so the autumn change itself is
  // already +1 h.
  engine::WallClock::SetTimeZone(
      [=](int64_t utc_ms) { return utc_ms >= spring && utc_ms < autumn ? 120 : 60; });
  engine::WallClock::SetFixedUtcMs(DateTime::FromParts(2024, 1, 15, 12, 0, 0).UnixMs());
  // UTC date and time, then the local one: (y, M, d, H, m, s) each.
  struct Row {
    const char* name;
    int utc[6];
    int local[6];
  };
  const Row rows[] = {
      {"a second before spring", {2024, 3, 31, 0, 59, 59}, {2024, 3, 31, 1, 59, 59}},
      {"spring change", {2024, 3, 31, 1, 0, 0}, {2024, 3, 31, 3, 0, 0}},
      {"summer", {2024, 7, 15, 12, 0, 0}, {2024, 7, 15, 14, 0, 0}},
      {"a second before autumn", {2024, 10, 27, 0, 59, 59}, {2024, 10, 27, 2, 59, 59}},
      {"autumn change", {2024, 10, 27, 1, 0, 0}, {2024, 10, 27, 2, 0, 0}},
      {"winter", {2024, 12, 1, 12, 0, 0}, {2024, 12, 1, 13, 0, 0}},
  };
  auto at = [](const int (&p)[6]) { return DateTime::FromParts(p[0], p[1], p[2], p[3], p[4], p[5]); };
  for (const Row& row : rows) {
    // Across the autumn change UTC moves on one second while local time falls from 02:59:59 to
    // 02:00:00.
    EXPECT_EQ(TimeUtil::convertToLocal(at(row.utc)), at(row.local)) << row.name;
    EXPECT_EQ(TimeUtil::getDateTime(at(row.utc).UnixMs()), at(row.local)) << row.name;
  }
  // Now, moved into summer, converts with the summer offset too.
  TimeUtil::init(DateTime::FromParts(2024, 7, 15, 12, 0, 0).UnixMs());
  // The device clock still says January; the +2 h can only come from the July server time.
  EXPECT_EQ(TimeUtil::getDateTimeNow(), DateTime::FromParts(2024, 7, 15, 14, 0, 0));
}

// Days of the week count from Sunday as 0, so 1 January 1970, a Thursday, is 4. One millisecond
// before the epoch must borrow from every field, giving 23:59:59.999 of the day before and no
// negative parts.
TEST(DateTimeTest, CalendarFields) {
  struct Case {
    int64_t ms;
    int y, mo, d, h, mi, s, milli, dow;
  } cases[] = {
      {0, 1970, 1, 1, 0, 0, 0, 0, 4},
      {951782400000, 2000, 2, 29, 0, 0, 0, 0, 2},
      {1425719102123, 2015, 3, 7, 9, 5, 2, 123, 6},
      {-1, 1969, 12, 31, 23, 59, 59, 999, 3},
  };
  for (const auto& c : cases) {
    DateTime t = DateTime::FromUnixMs(c.ms);
    EXPECT_EQ(t.Year(), c.y) << c.ms;
    EXPECT_EQ(t.Month(), c.mo) << c.ms;
    EXPECT_EQ(t.Day(), c.d) << c.ms;
    EXPECT_EQ(t.Hour(), c.h) << c.ms;
    EXPECT_EQ(t.Minute(), c.mi) << c.ms;
    EXPECT_EQ(t.Second(), c.s) << c.ms;
    EXPECT_EQ(t.Millisecond(), c.milli) << c.ms;
    EXPECT_EQ(t.DayOfWeek(), c.dow) << c.ms;
    // Building the date again from its fields must give the same instant, which checks both
    // directions.
    EXPECT_EQ(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.milli), t) << c.ms;
  }
  EXPECT_EQ(DateTime::FromParts(2016, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime::FromParts(2015, 3, 7, 9, 5).Date(), DateTime::FromParts(2015, 3, 7));
}

// Quoted text and a character after a backslash are copied as they are. In "d \\at" the backslash
// covers only the a, and the single t that is left gives the first letter of PM.
TEST(DateTimeTest, CustomFormats) {
  DateTime t = DateTime::FromParts(2015, 3, 7, 21, 5, 2, 45);
  struct Case {
    const char* format;
    std::string expected;
  } cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2015-03-07 21:05:02"},
      {"yyyyMMddHHmmss", "20150307210502"},
      {"yyyy年MM月dd日 HH:mm", "2015年03月07日 21:05"},
      {"yy/M/d h:m tt", "15/3/7 9:5 PM"},
      {"HH:mm:ss.fff", "21:05:02.045"},
      {"ss.FFF", "02.045"},
      {"ddd, dd MMM yyyy", "Sat, 07 Mar 2015"},
      {"dddd MMMM", "Saturday March"},
      {"'day' d \\a\\t H", "day 7 at 21"},
      {"d \\at", "7 aP"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.expected) << c.format;
  // The twelve-hour clock has no hour 0: half past midnight shows 12.
  EXPECT_EQ(DateTime::FromParts(2015, 3, 7, 0, 30).ToString("h tt"), "12 AM");
  // Subtracting dates gives milliseconds: 2 s and 45 ms are 2045.
  EXPECT_EQ(t - DateTime::FromParts(2015, 3, 7, 21, 5), 2045);
}

}  // namespace
