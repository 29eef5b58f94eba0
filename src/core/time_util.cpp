#include "core/time_util.h"

#include <cmath>
#include <string>

#include "engine/debug.h"
#include "engine/time.h"

void TimeUtil::init(int64_t timeBase) {
  mTimeBase = timeBase;
  mTimeLocal = engine::WallClock::NowUtcMs();
  engine::Debug::Log("server time base : " + std::to_string(timeBase));
}

void TimeUtil::init(uint64_t timeBase) { init(static_cast<int64_t>(timeBase)); }

int64_t TimeUtil::getUTCTimeNow() { return WrapAdd(mTimeBase, WrapSub(engine::WallClock::NowUtcMs(), mTimeLocal)); }

DateTime TimeUtil::convertToLocal(DateTime datetime) {
  // The offset of that instant, not today's: a date across a daylight-saving change has its own.
  const int64_t offset = int64_t{engine::WallClock::TimeZoneOffsetMinutesAt(datetime.UnixMs())} * 60000;
  int64_t local = 0;
  if (__builtin_add_overflow(datetime.UnixMs(), offset, &local)) return datetime;  // cannot convert: as it is
  return DateTime::FromUnixMs(local);
}

namespace {
// Whole seconds, rounded up, of a millisecond count taken through single precision.
int CeilSeconds(int64_t ms) {
  const double seconds = std::ceil(static_cast<double>(static_cast<float>(ms) / 1000.0f));
  // Beyond the int range (a timestamp far off) the nearest end of it.
  if (seconds >= 2147483647.0) return 2147483647;
  if (seconds <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(seconds);
}
}  // namespace

int TimeUtil::getTimeDeltaSec(int64_t targetTime) { return CeilSeconds(WrapSub(targetTime, getUTCTimeNow())); }

int TimeUtil::getPassTimeDeltaSec(int64_t beginTime) { return CeilSeconds(WrapSub(getUTCTimeNow(), beginTime)); }

int64_t TimeUtil::UnixTimeStamp() { return engine::WallClock::NowUtcMs(); }

void TimeUtil::Reset() {
  mTimeBase = 0;
  mTimeLocal = 0;
}
