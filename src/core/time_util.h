#pragma once
// The client's "now", following the game server's clock: the server time
// taken at the last synchronisation plus what the device's UTC clock has run
// since. Elapsed time comes from the device clock, never from frame time, so
// it runs on while the application is paused. Timestamps are milliseconds
// since 1970-01-01 00:00:00 UTC.
#include <cstdint>

#include "core/date_time.h"

class TimeUtil {
 public:
  static void init(int64_t timeBase);
  // The server's unsigned field; the bits are taken as the signed value.
  static void init(uint64_t timeBase);
  static bool isInited() { return mTimeBase != 0; }

  static int64_t getUTCTimeNow();
  static DateTime getUTCDateTimeNow() { return getUTCDateTime(getUTCTimeNow()); }
  static DateTime getDateTimeNow() { return convertToLocal(getUTCDateTimeNow()); }
  static DateTime getUTCDateTime(int64_t time) { return DateTime::FromUnixMs(time); }
  static DateTime getDateTime(int64_t time) { return convertToLocal(getUTCDateTime(time)); }
  // A UTC date-time in the device's time zone, with the offset in force at that instant.
  static DateTime convertToLocal(DateTime datetime);

  static int64_t getTimeDeltaMS(int64_t targetTime) { return WrapSub(targetTime, getUTCTimeNow()); }
  // Whole seconds until/since, rounded up (through single precision).
  static int getTimeDeltaSec(int64_t targetTime);
  static int getPassTimeDeltaSec(int64_t beginTime);

  // The device's own clock, independent of the server.
  static int64_t UnixTimeStamp();

  // Timestamp sums and differences wrap: a server time near the 64-bit
  // limits gives a wrong number, never undefined behaviour.
  static int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
  }
  static int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
  }

  // Back to the state before any synchronisation (tests).
  static void Reset();

 private:
  static inline int64_t mTimeBase = 0;
  static inline int64_t mTimeLocal = 0;  // device UTC ms at the last synchronisation
};
