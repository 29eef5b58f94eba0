#pragma once
// Frame time as the game reads it. The player advances it once per frame;
// tests drive the player, so every value here is deterministic.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
 public:
  static float deltaTime() { return delta_time_; }            // scaled, this frame
  static float unscaledDeltaTime() { return unscaled_delta_; }
  static float timeScale() { return time_scale_; }
  static void setTimeScale(float scale);
  static float time() { return static_cast<float>(time_); }   // scaled, since start
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaled_time_); }
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static int frameCount() { return frame_count_; }
  static float fixedDeltaTime() { return fixed_delta_; }
  static void setFixedDeltaTime(float dt) { fixed_delta_ = dt; }

  // Called by the player at the start of a frame: dt is real time elapsed.
  static void BeginFrame(float real_dt);
  // Back to the state of a fresh process (tests, a new player).
  static void Reset();

 private:
  static inline float delta_time_ = 0;
  static inline float unscaled_delta_ = 0;
  static inline float time_scale_ = 1;
  static inline double time_ = 0;
  static inline double unscaled_time_ = 0;
  static inline double realtime_ = 0;
  static inline int frame_count_ = 0;
  static inline float fixed_delta_ = 0.02f;
};

// The device's wall clock, independent of frame time: UTC milliseconds and
// the local time zone. The client follows the real clock; tests fix it.
class WallClock {
 public:
  static int64_t NowUtcMs();
  static void SetFixedUtcMs(int64_t ms);   // freeze at a value (tests)
  static void AdvanceMs(int64_t ms);       // move a frozen clock on
  static void UseRealClock();
  static bool IsFixed() { return fixed_; }

  // Offset of local time from UTC, in minutes (east positive), at NowUtcMs().
  static int TimeZoneOffsetMinutes();
  // The offset in force at a UTC instant. Across a daylight-saving change it
  // differs from today's, so dates are converted with their own offset.
  static int TimeZoneOffsetMinutesAt(int64_t utc_ms);
  // The same offset all year.
  static void SetTimeZoneOffsetMinutes(int minutes);
  // A zone given by its offset (minutes) at each UTC instant, e.g. a
  // daylight-saving rule. An empty function logs an error and leaves the
  // system's zone in use.
  using ZoneOffsetFn = std::function<int(int64_t utc_ms)>;
  static void SetTimeZone(ZoneOffsetFn offset_minutes_at);
  static void UseSystemTimeZone();

 private:
  static inline bool fixed_ = false;
  static inline int64_t fixed_ms_ = 0;
  static inline ZoneOffsetFn zone_;  // empty: the system's zone
};

}  // namespace engine
