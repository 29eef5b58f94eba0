/*
 * Advances the frame clocks and answers wall-clock and time zone queries, all from static state
 * shared by the whole process. BeginFrame turns one real step into a scaled and an unscaled one
 * and adds them to running totals. WallClock keeps apart from those totals: it gives a frozen
 * value or the system clock, and takes offsets from an installed zone function before asking the
 * system's zone.
 */
#include "engine/time.h"

#include <chrono>
#include <ctime>
#include <string>
#include <utility>

#include "engine/debug.h"

namespace engine {

void Time::setTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

void Time::BeginFrame(float real_dt) {
  if (real_dt < 0) real_dt = 0;
  unscaled_delta_ = real_dt;
  // The scale is read here, so a setTimeScale call in mid-frame first shows in the next frame's
  // delta.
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

int WallClock::TimeZoneOffsetMinutes() { return TimeZoneOffsetMinutesAt(NowUtcMs()); }

int WallClock::TimeZoneOffsetMinutesAt(int64_t utc_ms) {
  if (zone_) return zone_(utc_ms);
  // Whole seconds, rounded down, so an instant just before 1970 keeps its own second.
  const int64_t seconds = utc_ms / 1000 - (utc_ms % 1000 < 0 ? 1 : 0);
  // For -1 ms the quotient is 0 and the remainder -1, which gives second -1.
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) {
    Debug::LogError("WallClock: no local time for " + std::to_string(utc_ms) + " ms, taken as UTC");
    return 0;
  }
  return static_cast<int>(local.tm_gmtoff / 60);
}

void WallClock::SetTimeZoneOffsetMinutes(int minutes) {
  zone_ = [minutes](int64_t) { return minutes; };
}

void WallClock::SetTimeZone(ZoneOffsetFn offset_minutes_at) {
  if (!offset_minutes_at) {
    Debug::LogError("WallClock: an empty time zone was given; the system's zone stays in use");
    zone_ = nullptr;
    return;
  }
  zone_ = std::move(offset_minutes_at);
}

void WallClock::UseSystemTimeZone() { zone_ = nullptr; }

}  // namespace engine
