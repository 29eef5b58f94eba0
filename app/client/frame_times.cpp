/*
 * Takes one time per frame through Add, which updates a frame count, a sum, a histogram bucket and
 * a sorted list of the slowest frames. The mean and the worst come straight from these, while the
 * 99th percentile is found by walking the histogram. Describe and DescribeSlowest only read the
 * record, through its public accessors, and turn it into text.
 */
#include "frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace client {

FrameTimes::FrameTimes(ScreenNamer namer) : namer_(std::move(namer)) {}

int FrameTimes::Bucket(double ms) {
  if (!(ms > kFirstMs)) return 0;  // also NaN
  // Rounding up picks the bucket whose top is at or above the time: 1 ms is 925.6 steps from
  // kFirstMs, so it goes to bucket 926, whose top is about 1.004 ms.
  const double steps = std::ceil(std::log(ms / kFirstMs) / std::log(kStep));
  // Clamped while still a double, since an infinite time would not fit an int.
  return static_cast<int>(std::min<double>(steps, kBuckets - 1));
}

double FrameTimes::BucketTop(int bucket) { return kFirstMs * std::pow(kStep, bucket); }

void FrameTimes::Add(double ms) {
  if (!(ms >= 0)) ms = 0;  // a clock that stepped back counts as a free frame
  ++counts_[Bucket(ms)];
  ++frames_;
  sum_ms_ += ms;
  // The first frames fill the list; then a frame joins only when it is slower than the list's last.
  const int kept = std::min(frames_ - 1, kSlowest);
  if (kept == kSlowest && !(ms > slowest_[kSlowest - 1].ms)) return;
  int at = std::min(kept, kSlowest - 1);  // the free place, else the last one's
  // Strictly slower, so a frame stays behind an earlier one of equal time. With 3, 0.4, 0.3, 0.2,
  // 0.1 kept, a 5 moves four down and drops the 0.1.
  while (at > 0 && ms > slowest_[at - 1].ms) {
    slowest_[at] = std::move(slowest_[at - 1]);
    --at;
  }
  slowest_[at] = {ms, frames_, namer_ ? namer_() : std::string()};
}

double FrameTimes::p99Ms() const {
  if (frames_ == 0) return 0;
  // Nearest rank: the ceil(0.99 n)-th smallest frame.
  const uint64_t rank = (static_cast<uint64_t>(frames_) * 99 + 99) / 100;
  uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += counts_[b];
    // Without the cap a single frame of 2.5 ms would read as its bucket's top, above the worst.
    if (seen >= rank) return std::min(BucketTop(b), worstMs());
  }
  return worstMs();
}

std::string Describe(const FrameTimes& times, double peak_mb, const MemoryShares::Reading& now, PeakShares shares) {
  char line[160];
  std::snprintf(line, sizeof line, "frames %d, main thread CPU a frame: mean %.3f ms, p99 %.3f ms, worst %.3f ms",
                times.frames(), times.meanMs(), times.p99Ms(), times.worstMs());
  std::string out = line;
  if (times.frames() > 0) {
    // Appended to the string, not the fixed buffer, so a long screen name is not cut.
    out += " (frame " + std::to_string(times.worstFrame()) + ", on " +
           (times.worstScreen().empty() ? std::string("no screen") : times.worstScreen()) + ")";
  }
  std::snprintf(line, sizeof line, "; peak resident memory %.1f MB", peak_mb);
  out += line;
  if (now.resident() > 0) {
    constexpr double kMb = 1024.0 * 1024.0;
    std::snprintf(line, sizeof line, " (now %.1f MB anonymous, %.1f MB file-backed)", now.anonymous / kMb, now.file / kMb);
    out += line;
  }
  if (shares.game_mb > 0) {
    std::snprintf(line, sizeof line, "; of the peak, the game's %.1f MB and the harness's looks' %.1f MB (%.1f MB of it kept in their caches)",
                  shares.game_mb, std::max(peak_mb - shares.game_mb, 0.0), shares.harness_kept_mb);
    out += line;
  }
  return out;
}

std::string DescribeSlowest(const FrameTimes& times) {
  std::string out;
  for (int i = 0; i < times.slowestCount(); ++i) {
    const FrameTimes::Slow& slow = times.slowest(i);
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f ms", slow.ms);
    out += (i ? ", " : "slowest frames: ") + std::string(ms) + " (frame " + std::to_string(slow.frame) + ", on " +
           (slow.screen.empty() ? std::string("no screen") : slow.screen) + ")";
  }
  return out;
}

}  // namespace client
