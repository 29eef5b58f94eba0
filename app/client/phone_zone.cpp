#include "phone_zone.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace client {

namespace {

constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kDayMinutes = 24 * 60;
constexpr int64_t kNoon = 12 * 60;

}  // namespace

std::string PhoneZoneAtNoon::ZoneFor(int64_t utcMs) {
  // Rounded to the nearest minute: the engine reads a zone's offset in whole minutes.
  const int64_t minute = ((utcMs + kMinuteMs / 2) / kMinuteMs % kDayMinutes + kDayMinutes) % kDayMinutes;
  const int64_t east = kNoon - minute;  // -11:59 .. +12:00
  // The variable counts hours west of Greenwich: east is written negative.
  const int64_t west = -east;
  const int64_t size = west < 0 ? -west : west;
  char text[32];
  std::snprintf(text, sizeof(text), "PHONE%c%02lld:%02lld", west < 0 ? '-' : '+', static_cast<long long>(size / 60),
                static_cast<long long>(size % 60));
  return text;
}

PhoneZoneAtNoon::PhoneZoneAtNoon(int64_t utcMs) {
  if (const char* tz = std::getenv("TZ")) saved_ = tz;
  setenv("TZ", ZoneFor(utcMs).c_str(), 1);
  tzset();
}

PhoneZoneAtNoon::~PhoneZoneAtNoon() {
  if (saved_) {
    setenv("TZ", saved_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace client
