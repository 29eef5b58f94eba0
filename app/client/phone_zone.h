#pragma once
// The demo phone's time zone for one run. The game turns its day at 00:00:05
// and 22:00:05 local time: it drops its activities and asks for them again,
// and hall pages that share a place in the order come back in another order.
// A road plays a stretch of one day, so the run puts the phone's local time at
// noon when it starts, whatever the hour: no turn of the day falls inside it,
// and every run sees the same time of day. The zone is the process's, so that
// the in-process peers read times of day in it too; it is put back at the end.
#include <cstdint>
#include <optional>
#include <string>

namespace client {

class PhoneZoneAtNoon {
 public:
  explicit PhoneZoneAtNoon(int64_t utcMs);
  ~PhoneZoneAtNoon();
  PhoneZoneAtNoon(const PhoneZoneAtNoon&) = delete;
  PhoneZoneAtNoon& operator=(const PhoneZoneAtNoon&) = delete;

  // The zone, in the TZ variable's form, whose local time is within half a
  // minute of 12:00 at `utcMs`.
  static std::string ZoneFor(int64_t utcMs);

 private:
  std::optional<std::string> saved_;  // the TZ variable before, when it was set
};

}  // namespace client
