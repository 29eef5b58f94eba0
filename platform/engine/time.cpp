#include "engine/time.h"

#include <chrono>
#include <ctime>

namespace engine {

void Time::setTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

void Time::BeginFrame(float real_dt) {
  if (real_dt < 0) real_dt = 0;
  unscaled_delta_ = real_dt;
  delta_time_ = real_dt * time_scale_;
  time_ += delta_time_;
  unscaled_time_ += real_dt;
  realtime_ += real_dt;
  ++frame_count_;
}

void Time::Reset() {
  delta_time_ = 0;
  unscaled_delta_ = 0;
  time_scale_ = 1;
  time_ = 0;
  unscaled_time_ = 0;
  realtime_ = 0;
  frame_count_ = 0;
  fixed_delta_ = 0.02f;
}

int64_t WallClock::NowUtcMs() {
  if (fixed_) return fixed_ms_;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetFixedUtcMs(int64_t ms) {
  fixed_ = true;
  fixed_ms_ = ms;
}

void WallClock::AdvanceMs(int64_t ms) {
  if (fixed_) fixed_ms_ += ms;
}

void WallClock::UseRealClock() { fixed_ = false; }

int WallClock::TimeZoneOffsetMinutes() {
  if (zone_fixed_) return zone_minutes_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

void WallClock::SetTimeZoneOffsetMinutes(int minutes) {
  zone_fixed_ = true;
  zone_minutes_ = minutes;
}

void WallClock::UseSystemTimeZone() { zone_fixed_ = false; }

}  // namespace engine
