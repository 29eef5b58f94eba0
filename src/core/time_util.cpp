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

int64_t TimeUtil::getUTCTimeNow() { return mTimeBase + (engine::WallClock::NowUtcMs() - mTimeLocal); }

DateTime TimeUtil::convertToLocal(DateTime datetime) {
  return datetime.AddMilliseconds(int64_t{engine::WallClock::TimeZoneOffsetMinutes()} * 60000);
}

int TimeUtil::getTimeDeltaSec(int64_t targetTime) {
  float ms = static_cast<float>(targetTime - getUTCTimeNow());
  return static_cast<int>(std::ceil(ms / 1000.0f));
}

int TimeUtil::getPassTimeDeltaSec(int64_t beginTime) {
  float ms = static_cast<float>(getUTCTimeNow() - beginTime);
  return static_cast<int>(std::ceil(ms / 1000.0f));
}

int64_t TimeUtil::UnixTimeStamp() { return engine::WallClock::NowUtcMs(); }

void TimeUtil::Reset() {
  mTimeBase = 0;
  mTimeLocal = 0;
}
