#include "frame_times.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace client {

FrameTimes::FrameTimes(ScreenNamer namer) : namer_(std::move(namer)) {}

int FrameTimes::Bucket(double ms) {
  if (!(ms > kFirstMs)) return 0;  // also NaN
  const double steps = std::ceil(std::log(ms / kFirstMs) / std::log(kStep));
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
    if (seen >= rank) return std::min(BucketTop(b), worstMs());
  }
  return worstMs();
}

double ThreadCpuMs() {
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double PeakResidentMb() {
  // The threads share one memory, whose peak the calling thread's usage tells too; asked of
  // the whole process the system would first add up every thread's times, at each of the
  // harness's switches between its work and the game's.
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void MemoryShares::Sample(const Reading& now) {
  const double resident = now.resident();
  seen_peak_ = std::max(seen_peak_, resident);
  if (!in_harness_) game_peak_ = std::max(game_peak_, resident - harnessHeldBytes());
}

void MemoryShares::Switch(bool to_harness, const Reading& now) {
  if (to_harness == in_harness_) return;
  Sample(now);
  in_harness_ = to_harness;
  // What the looks' heap holds as the game's work goes on again is theirs.
  if (!to_harness) {
    looks_ = now.looks;
    Sample(now);
  }
}

namespace {

// Opened once: each frame's end and each change of kind read it. Its counts are the system's
// per-CPU ones summed when read, exact; the first two fields are pages: the whole size and what is
// resident, the third the resident pages of files (and shared memory).
int StatmFile() {
  static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

namespace {

// The faults the process's threads took so far, every thread's (-1 when unknown).
int64_t ProcessFaults() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return static_cast<int64_t>(usage.ru_minflt) + static_cast<int64_t>(usage.ru_majflt);
}

// Whether the system may make pages resident with no fault: it folds small pages into huge ones
// on its own where huge pages are on for every mapping.
bool FoldsPagesByItself() {
  static const bool folds = [] {
    std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!f) return false;  // no huge pages
    char text[128] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    return std::strstr(text, "[always]") != nullptr || n == 0;
  }();
  return folds;
}

int64_t& FaultsAtLastRead() {
  static int64_t faults = -1;
  return faults;
}

}  // namespace

bool ResidentMayHaveRisen() {
  const int64_t last = FaultsAtLastRead();
  return last < 0 || FoldsPagesByItself() || ProcessFaults() != last;
}

MemoryShares::Reading ReadResident() {
  // Counted before the read: a fault between the two makes the next ask read again.
  FaultsAtLastRead() = ProcessFaults();
  MemoryShares::Reading now;
  const int fd = StatmFile();
  char text[128];
  const ssize_t n = fd >= 0 ? ::pread(fd, text, sizeof text - 1, 0) : -1;
  if (n <= 0) return now;
  text[n] = '\0';
  long size = 0, resident = 0, shared = 0;
  if (std::sscanf(text, "%ld %ld %ld", &size, &resident, &shared) != 3) return now;
  static const double kPage = static_cast<double>(::sysconf(_SC_PAGESIZE));
  now.file = static_cast<double>(shared) * kPage;
  now.anonymous = static_cast<double>(std::max(resident - shared, 0L)) * kPage;
  return now;
}

MemoryShares& RunMemoryShares() {
  static MemoryShares shares;
  return shares;
}

double PeakResidentBytes() { return PeakResidentMb() * 1024.0 * 1024.0; }

ResidentMemory ResidentNow() {
  ResidentMemory now;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return now;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    long kb = 0;
    if (std::sscanf(line, "RssAnon: %ld kB", &kb) == 1) now.anonymous_mb = static_cast<double>(kb) / 1024.0;
    if (std::sscanf(line, "RssFile: %ld kB", &kb) == 1) now.file_mb = static_cast<double>(kb) / 1024.0;
  }
  std::fclose(status);
  return now;
}

std::string Describe(const FrameTimes& times, double peak_mb, ResidentMemory now, PeakShares shares) {
  char line[160];
  std::snprintf(line, sizeof line, "frames %d, main thread CPU a frame: mean %.3f ms, p99 %.3f ms, worst %.3f ms",
                times.frames(), times.meanMs(), times.p99Ms(), times.worstMs());
  std::string out = line;
  if (times.frames() > 0) {
    out += " (frame " + std::to_string(times.worstFrame()) + ", on " +
           (times.worstScreen().empty() ? std::string("no screen") : times.worstScreen()) + ")";
  }
  std::snprintf(line, sizeof line, "; peak resident memory %.1f MB", peak_mb);
  out += line;
  if (now.anonymous_mb > 0 || now.file_mb > 0) {
    std::snprintf(line, sizeof line, " (now %.1f MB anonymous, %.1f MB file-backed)", now.anonymous_mb, now.file_mb);
    out += line;
  }
  if (shares.game_mb > 0) {
    std::snprintf(line, sizeof line, "; of the peak, the game's %.1f MB and the harness's looks' %.1f MB (%.1f MB of it kept in their caches)",
                  shares.game_mb, std::max(peak_mb - shares.game_mb, 0.0), shares.harness_kept_mb);
    out += line;
  }
  return out;
}

namespace {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CLIENT_UNDER_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define CLIENT_UNDER_THREAD_SANITIZER 1
#endif
#if defined(CLIENT_UNDER_THREAD_SANITIZER)
constexpr const char* kNotCountedWhy = "under the thread sanitizer";
#else
constexpr const char* kNotCountedWhy = "by this program";
#endif

AllocationReader& Reader() {
  static AllocationReader reader = nullptr;
  return reader;
}
}  // namespace

void SetAllocationReader(AllocationReader reader) { Reader() = reader; }

namespace {
struct LookHeapHooks {
  LookHeapSwitch on = nullptr;
  LookHeapReader resident = nullptr;
};
LookHeapHooks& LookHooks() {
  static LookHeapHooks hooks;
  return hooks;
}
}  // namespace

void SetLookHeap(LookHeapSwitch on, LookHeapReader resident) { LookHooks() = {on, resident}; }
void LookHeapOn(bool on) {
  if (LookHooks().on) LookHooks().on(on);
}
double LookHeapResidentBytes() { return LookHooks().resident ? LookHooks().resident() : 0; }

int64_t ThreadAllocations() { return Reader() ? Reader()() : 0; }
bool AllocationsCounted() { return Reader() != nullptr; }

void FightAllocations::Add(double seconds, int64_t allocations) {
  const bool on = in_fight_ && in_fight_();
  // A frame is of play when it began and ended in one stretch of play: one where a wave ends
  // (and the next may come in) is not.
  const int64_t now = !on ? 0 : play_stretch_ ? play_stretch_() : 1;
  const int64_t before = std::exchange(stretch_, now);
  const bool touched = std::exchange(touched_, false);
  if (!on) {
    on_ = false;
    return;
  }
  if (!on_) {
    fights_.emplace_back();
    on_ = true;
    seconds_ = 0;
  }
  // The frame that reaches the set-up's end is still the set-up's (frame lengths add up with
  // rounding: thirty tenths make a little over three seconds).
  seconds_ += seconds;
  if (seconds_ <= kSetUpSeconds + 1e-6 || now == 0 || now != before || touched) return;
  Fight& fight = fights_.back();
  ++fight.frames;
  if (allocations > 0) {
    ++fight.allocating;
    fight.allocations += allocations;
  }
}

std::vector<std::string> DescribeFights(const FightAllocations& fights, bool counted) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < fights.fights().size(); ++i) {
    const FightAllocations::Fight& f = fights.fights()[i];
    char line[160];
    if (counted)
      std::snprintf(line, sizeof line, "fight %zu: %d of %d frames after its first %.0f s allocate (%lld allocations)", i + 1,
                    f.allocating, f.frames, FightAllocations::kSetUpSeconds, static_cast<long long>(f.allocations));
    else
      std::snprintf(line, sizeof line, "fight %zu: %d frames after its first %.0f s, their allocations not counted %s", i + 1,
                    f.frames, FightAllocations::kSetUpSeconds, kNotCountedWhy);
    lines.emplace_back(line);
  }
  return lines;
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
