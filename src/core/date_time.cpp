/*
 * Converts between one count of milliseconds since 1970-01-01 and calendar fields, and writes
 * dates through a format string. FromParts reaches the count through DaysFromCivil; Civil is the
 * inverse, run afresh by the year, month and day getters because only the count is stored. Clock
 * fields come from MsOfDay. Days are split from time with FloorDiv, so dates before 1970 follow
 * the same path as later ones.
 */
#include "core/date_time.h"

#include <algorithm>

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Rounds towards minus infinity where plain / rounds towards zero: FloorDiv(-1, kMsPerDay) is -1,
// so the last millisecond before 1970 falls on the day before it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // Five months from March hold 153 days, and the division gives the days before each month.
  // January is month 10 here: (1530 + 2) / 5 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days. For 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  int64_t days = DaysFromCivil(year, month, day);
  // Nothing is range-checked, so surplus time carries over: hour 24 is midnight of the next day.
  return DateTime(days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * int64_t{1000} + millisecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
  int64_t z = FloorDiv(ms_, kMsPerDay) + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365; otherwise the last day of a leap year would
  // count as the next year.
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
  // % keeps the sign of days, hence the + 7; the 4 is Thursday. Day -1 gives (-1 + 7 + 4) % 7 = 3,
  // Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int DateTime::DayOfYear() const {
  int y, m, d;
  Civil(y, m, d);
  return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay); }

namespace {

std::string Padded(int64_t value, size_t digits) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

std::string DateTime::ToString(std::string_view f) const {
  int year, month, day;
  Civil(year, month, day);
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    size_t run = 1;
    while (i + run < f.size() && f[i + run] == c) ++run;
    switch (c) {
      case 'y':
        out += run <= 2 ? Padded(year % 100, run) : Padded(year, run);
        break;
      case 'M':
        out += run >= 4 ? kMonths[month - 1] : run == 3 ? std::string(kMonths[month - 1]).substr(0, 3) : Padded(month, run);
        break;
      case 'd':
        out += run >= 4 ? kDays[DayOfWeek()] : run == 3 ? std::string(kDays[DayOfWeek()]).substr(0, 3) : Padded(day, run);
        break;
      case 'H':
        out += Padded(Hour(), std::min<size_t>(run, 2));
        break;
      case 'h':
        out += Padded(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min<size_t>(run, 2));
        break;
      case 'm':
        out += Padded(Minute(), std::min<size_t>(run, 2));
        break;
      case 's':
        out += Padded(Second(), std::min<size_t>(run, 2));
        break;
      case 'f':
      case 'F': {
        // Digits are cut, not rounded: 250 ms is "2500000", so "f" gives "2". F also drops
        // trailing zeros, so "FFF" gives "25".
        std::string fraction = Padded(Millisecond(), 3) + "0000";
        fraction.resize(std::min<size_t>(run, 7));
        if (c == 'F') {
          while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        }
        out += fraction;
        break;
      }
      case 't': {
        std::string designator = Hour() < 12 ? "AM" : "PM";
        out += run == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      case '\'':
      case '"': {
        size_t close = f.find(c, i + 1);
        if (close == std::string_view::npos) close = f.size();
        out.append(f.substr(i + 1, close - i - 1));
        // Moves past the closing quote instead of by run; an unclosed quote takes the rest of the
        // format.
        i = std::min(close + 1, f.size());
        continue;
      }
      case '\\':
        if (i + 1 < f.size()) out += f[i + 1];
        // Uses up two characters whatever the run, so a doubled backslash writes one.
        i += 2;
        continue;
      default:
        out.append(f.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}
