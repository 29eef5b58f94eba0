#include "core/date_time.h"

namespace {

constexpr int64_t kMsPerDay = 86400000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  int64_t days = DaysFromCivil(year, month, day);
  return DateTime(days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * int64_t{1000} + millisecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
  int64_t z = FloorDiv(ms_, kMsPerDay) + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t DateTime::MsOfDay() const { return ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay; }

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>(MsOfDay() / 3600000); }
int DateTime::Minute() const { return static_cast<int>(MsOfDay() / 60000 % 60); }
int DateTime::Second() const { return static_cast<int>(MsOfDay() / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(MsOfDay() % 1000); }

int DateTime::DayOfWeek() const {
  int64_t days = FloorDiv(ms_, kMsPerDay);  // 1970-01-01 was a Thursday
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int DateTime::DayOfYear() const {
  int y, m, d;
  Civil(y, m, d);
  return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay); }
