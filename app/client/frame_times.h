#pragma once
// What each frame cost the main thread, kept in a fixed-size record so that
// keeping it costs nothing a frame: the mean and the worst exactly, the 99th
// percentile from a histogram of 1 % wide steps, and the few slowest frames with
// the screen each ended on. Read at the end of a run, it makes every run its own benchmark.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "resident_memory.h"

namespace client {

class FrameTimes {
 public:
  // Names the screen shown now; asked only when a frame joins the slowest so far.
  using ScreenNamer = std::function<std::string()>;
  explicit FrameTimes(ScreenNamer namer = {});

  void Add(double ms);

  int frames() const { return frames_; }
  double meanMs() const { return frames_ ? sum_ms_ / frames_ : 0; }
  // The least time at least 99 % of the frames took no longer than (nearest rank),
  // rounded up to its histogram step and never past the worst.
  double p99Ms() const;
  double worstMs() const { return slowest_[0].ms; }
  int worstFrame() const { return slowest_[0].frame; }  // 1-based; 0 before any frame
  const std::string& worstScreen() const { return slowest_[0].screen; }

  // The slowest frames, slowest first (an earlier frame before a later one of the same time).
  struct Slow {
    double ms = 0;
    int frame = 0;
    std::string screen;
  };
  static constexpr int kSlowest = 5;
  int slowestCount() const { return std::min(frames_, kSlowest); }
  const Slow& slowest(int i) const { return slowest_[i]; }

 private:
  static int Bucket(double ms);
  static double BucketTop(int bucket);
  // Steps of 1 % from a tenth of a microsecond: the last ends past half an hour.
  static constexpr double kFirstMs = 1e-4;
  static constexpr double kStep = 1.01;
  static constexpr int kBuckets = 2400;

  ScreenNamer namer_;
  std::array<uint32_t, kBuckets> counts_{};
  int frames_ = 0;
  double sum_ms_ = 0;
  std::array<Slow, kSlowest> slowest_{};
};

// "slowest frames: .. ms (frame N, on S), .." for each frame kept, slowest first; empty before any frame.
std::string DescribeSlowest(const FrameTimes& times);
// "frames N, main thread CPU a frame: mean .. ms, p99 .. ms, worst .. ms (frame N, on S); peak resident memory .. MB",
// with what is resident at the end known (`now`, read where the peak's readings are read)
// " (now .. MB anonymous, .. MB file-backed)", and with the game's share known
// "; of the peak, the game's .. MB and the harness's looks' .. MB (.. MB of it kept in their caches)".
struct PeakShares {
  double game_mb = 0;  // 0: not told apart
  double harness_kept_mb = 0;
};
std::string Describe(const FrameTimes& times, double peak_mb, const MemoryShares::Reading& now = {},
                     PeakShares shares = {});

}  // namespace client
