/*
 * Checks that the zone set for a run brings local time within half a minute of noon, and that the
 * environment is as it was once the zone object dies. Times are read through the C library under
 * the process-wide TZ, which is what the class changes. The fixture therefore keeps TZ around each
 * test, while each zone object lives in an inner scope whose end triggers the restore.
 */
#include "phone_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace client {
namespace {

// Seconds since local midnight at a UTC instant, in the process's zone.
int LocalSecondOfDay(int64_t utcMs) {
  const std::time_t t = static_cast<std::time_t>(utcMs / 1000);
  std::tm local{};
  // localtime_r need not reread TZ by itself, so a reading follows a change of TZ only after
  // tzset.
  localtime_r(&t, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// Puts the TZ variable back as the test found it.
class PhoneZoneTest : public ::testing::Test {
 protected:
  PhoneZoneTest() {
    if (const char* tz = std::getenv("TZ")) before_ = tz;
  }
  // Runs even when a failed ASSERT leaves the test body early, so later tests in the process keep
  // their zone.
  ~PhoneZoneTest() override {
    if (before_) {
      setenv("TZ", before_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> before_;
};

// 2026-12-29 00:00:00 UTC.
constexpr int64_t kMidnightMs = 1'798'502'400'000;
constexpr int64_t kSecond = 1000;

TEST_F(PhoneZoneTest, TheRunStartsAtNoonWhateverTheHour) {
  struct Row {
    const char* what;
    int64_t utcMs;
  };
  const Row rows[] = {
      {"just before the evening's turn", kMidnightMs + (21 * 3600 + 59 * 60 + 40) * kSecond},
      {"just before midnight's turn", kMidnightMs + (23 * 3600 + 59 * 60 + 59) * kSecond + 999},
      {"at midnight", kMidnightMs},
      {"at noon", kMidnightMs + 12 * 3600 * kSecond},
      {"half a minute past noon", kMidnightMs + (12 * 3600 + 30) * kSecond},
      {"in the morning", kMidnightMs + (6 * 3600 + 17 * 60 + 29) * kSecond},
      {"in the afternoon", kMidnightMs + (17 * 3600 + 42 * 60 + 31) * kSecond},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Destroyed at the end of each pass, so the next row again saves the fixture's TZ and not this
    // row's.
    const PhoneZoneAtNoon zone(row.utcMs);
    const int local = LocalSecondOfDay(row.utcMs);
    // The bound is met exactly by 12:00:30 UTC: it rounds up to 12:01, the zone goes one minute
    // west, and local time reads 11:59:30.
    EXPECT_GE(local, 12 * 3600 - 30) << PhoneZoneAtNoon::ZoneFor(row.utcMs);
    EXPECT_LE(local, 12 * 3600 + 30) << PhoneZoneAtNoon::ZoneFor(row.utcMs);
    // The day's next turn (22:00:05) is more than nine hours away.
    const int later = LocalSecondOfDay(row.utcMs + 9 * 3600 * kSecond);
    // A later reading that is still larger shows that local midnight was not crossed.
    EXPECT_GT(later, local);
    EXPECT_LT(later, 22 * 3600);
  }
}

TEST_F(PhoneZoneTest, TheZoneBeforeIsPutBack) {
  // The null entry stands for TZ being unset, which must come back as unset and not as an empty
  // value.
  for (const char* before : {"UTC0", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(before ? before : "no TZ");
    if (before) {
      setenv("TZ", before, 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    const int64_t at = kMidnightMs + 22 * 3600 * kSecond;
    // Under UTC0 this is 22:00:00, or 79200; inside the scope below the same instant reads 43200.
    const int outside = LocalSecondOfDay(at);
    {
      const PhoneZoneAtNoon zone(at);
      EXPECT_NE(LocalSecondOfDay(at), outside);
    }
    const char* after = std::getenv("TZ");
    if (before) {
      ASSERT_NE(after, nullptr);
      EXPECT_EQ(std::string(after), before);
    } else {
      EXPECT_EQ(after, nullptr);
    }
    EXPECT_EQ(LocalSecondOfDay(at), outside);
  }
}

}  // namespace
}  // namespace client
