#pragma once
// A calendar date and time to the millisecond, without a zone of its own:
// it means UTC or local time as its holder says. Counted as milliseconds
// since 1970-01-01 00:00:00 of that same reckoning.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

class DateTime {
 public:
  constexpr DateTime() = default;
  static constexpr DateTime FromUnixMs(int64_t ms) { return DateTime(ms); }
  // Month 1..12, day 1..31.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);

  int64_t UnixMs() const { return ms_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  int DayOfYear() const;

  DateTime AddMilliseconds(int64_t ms) const { return DateTime(ms_ + ms); }
  DateTime AddSeconds(int64_t s) const { return DateTime(ms_ + s * 1000); }
  DateTime AddDays(int64_t d) const { return DateTime(ms_ + d * 86400000); }
  // Midnight of the same day.
  DateTime Date() const;

  // Custom date and time format of the invariant culture: "yyyy-MM-dd HH:mm:ss",
  // "yyyyMMddHHmmss", "yyyy年MM月dd日 HH:mm"; y M d H h m s f t, "MMM"/"ddd" names,
  // quoted '...' text and \\x escapes; anything else is copied.
  std::string ToString(std::string_view format) const;
  // Milliseconds from b to a.
  friend constexpr int64_t operator-(DateTime a, DateTime b) { return a.ms_ - b.ms_; }

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ms_ == b.ms_; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ms_ <=> b.ms_; }

 private:
  constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
  void Civil(int& year, int& month, int& day) const;
  int64_t MsOfDay() const;

  int64_t ms_ = 0;
};
