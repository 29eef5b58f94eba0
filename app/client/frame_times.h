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
#include <vector>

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

// The main thread's CPU time so far, in milliseconds.
double ThreadCpuMs();

// The heap allocations the calling thread made so far, as the program's own operators new count
// them (allocation_count.cpp, linked into the client and its tests); 0 where none count.
using AllocationReader = int64_t (*)();
void SetAllocationReader(AllocationReader reader);
int64_t ThreadAllocations();
// Whether the program counts them (false under the thread sanitizer, whose runtime owns the operators).
bool AllocationsCounted();

// The looks' own heap (allocation_count.cpp, where the program has it): what the main thread
// allocates while the switch is on comes from there, and what it holds resident is read.
using LookHeapSwitch = void (*)(bool on);
using LookHeapReader = double (*)();
void SetLookHeap(LookHeapSwitch on, LookHeapReader resident);
void LookHeapOn(bool on);
double LookHeapResidentBytes();

// The peak resident memory's shares, the game's and what the harness's looks add to it, told
// from what is resident at each frame's end and at each change between the game's work and a
// look's, read exactly each time. The system's own high-water mark is not read: it is kept from
// per-CPU counts folded late, and raised only when memory is unmapped, so it lags the memory a
// process's threads touched by some pages a CPU, by a different amount each run. The game's
// share is the highest the resident memory reached in the game's work, less what is resident in
// the looks' own heap then: all the main thread allocates in a weighed look comes from there.
// What else rises over a look's span is not the look's: other threads go on beside it (the web
// peer compressing a reply the frame asked for, some 270 KB, comes while the frame's look runs)
// and what a library mallocs for a look on its own (a file's buffer, an inflate's window) is a
// few kilobytes let go before the look ends. Pages of files (the program's code, its libraries)
// are the game's: a look's first touch of a page of code tells nothing of whether the game would
// have touched it.
class MemoryShares {
 public:
  // What is resident now, in bytes.
  struct Reading {
    double anonymous = 0;  // the process's own pages
    double file = 0;       // pages of files mapped (the program, its libraries, packs)
    double looks = 0;      // resident in the looks' own heap (read at the changes of kind only)
    double resident() const { return anonymous + file; }
  };
  // Between frames, in whichever work goes on.
  void Sample(const Reading& now);
  // At each change between the game's work and the harness's.
  void Switch(bool to_harness, const Reading& now);
  // The end of the run, in the game's work.
  void End(const Reading& now) { Sample(now); }
  double gamePeakBytes() const { return game_peak_; }
  // The highest the resident memory reached.
  double peakBytes() const { return seen_peak_; }
  // What the looks hold at the end of their last span.
  double harnessHeldBytes() const { return looks_; }

 private:
  bool in_harness_ = false;
  double seen_peak_ = 0;
  double looks_ = 0;
  double game_peak_ = 0;
};
// The run's shares, fed by every HarnessLook and by the run loop at each frame's end (main thread only).
MemoryShares& RunMemoryShares();
// The process's peak resident memory so far as the system keeps it, in bytes (0 when unknown).
double PeakResidentBytes();
// What is resident now, exactly (0 when unknown); the heap is not read.
MemoryShares::Reading ReadResident();
// Whether what is resident may have grown since ReadResident last read it (true before any
// read). A page comes resident only by a fault, which the system counts for the process
// whichever thread takes it (a read of the counts costs a fraction of a read of what is
// resident), but where it folds small pages into huge ones by itself: there it is always true.
// Where it is false what is resident now is at most what was read, which no peak reaches past.
bool ResidentMayHaveRisen();

// The harness's own work inside a frame is no part of the game: its looks at
// the screen (for sprites without a picture, missing pictures and models) and
// the scripted player's search for what to touch or read next. A phone would
// do neither. Each is timed with a HarnessLook, and the run loop takes their
// time out of the frame it fell in. What the scripted player does to the game
// (a tap delivered, text typed, a popup opened) runs under a HarnessLook::Game
// inside it and counts as the game's, as a finger's touch would.
class HarnessLook {
 public:
  // Whether the look's memory is told apart from the game's: a look that walks the screens or
  // holds what it found is weighed; a short one (the scripted player's search for its next
  // touch) is only timed, its few passing bytes the game's. A weighed look reads the memory as it
  // begins and ends (some tens of microseconds, in the harness's time).
  enum class Memory { Weighed, Unweighed };
  explicit HarnessLook(Memory memory = Memory::Weighed) : was_harness_(in_harness_), was_weighed_(weighed_) {
    Switch(true);
    if (memory == Memory::Weighed) Weigh(true);
  }
  ~HarnessLook() {
    Weigh(was_weighed_);
    Switch(was_harness_);
  }
  HarnessLook(const HarnessLook&) = delete;
  HarnessLook& operator=(const HarnessLook&) = delete;

  class Game {
   public:
    Game() : was_harness_(in_harness_), was_weighed_(weighed_) {
      Weigh(false);
      Switch(false);
    }
    ~Game() {
      Switch(was_harness_);
      Weigh(was_weighed_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

   private:
    const bool was_harness_, was_weighed_;
  };

  // What a look keeps from one look to the next (a cache), told by the look; less when it lets go.
  static void Keeps(double bytes) { kept_bytes_ += bytes; }
  static double kept() { return kept_bytes_; }
  // The harness's time since the last call (main thread only; between frames, outside any look).
  static double Take() { return std::exchange(frame_ms_, 0.0); }
  // The same for the heap allocations the looks made.
  static int64_t TakeAllocations() { return std::exchange(frame_allocations_, 0); }

 private:
  // Nested looks and game parts only switch the clock where the kind of work changes, and
  // the memory's readings where its kind changes; those are the harness's time.
  static void Switch(bool to_harness) {
    if (to_harness == in_harness_) return;
    if (to_harness) since_allocations_ = ThreadAllocations();
    if (to_harness) since_ms_ = ThreadCpuMs();
    in_harness_ = to_harness;
    if (!to_harness) frame_ms_ += ThreadCpuMs() - since_ms_;
    if (!to_harness) frame_allocations_ += ThreadAllocations() - since_allocations_;
  }
  static void Weigh(bool to_harness) {
    if (to_harness == weighed_) return;
    MemoryShares::Reading now = ReadResident();
    now.looks = LookHeapResidentBytes();
    RunMemoryShares().Switch(to_harness, now);
    LookHeapOn(to_harness);
    weighed_ = to_harness;
  }

  const bool was_harness_, was_weighed_;
  static inline bool in_harness_ = false;
  static inline bool weighed_ = false;
  static inline double since_ms_ = 0;
  static inline double frame_ms_ = 0;
  static inline double kept_bytes_ = 0;
  static inline int64_t since_allocations_ = 0;
  static inline int64_t frame_allocations_ = 0;
};
// The process's peak resident memory so far, in megabytes (0 when unknown).
double PeakResidentMb();
// What is resident now, split: the process's own memory, and pages of the
// executable and libraries (which the system can drop and read again). All 0 when unknown.
struct ResidentMemory {
  double anonymous_mb = 0;
  double file_mb = 0;
};
ResidentMemory ResidentNow();
// "slowest frames: .. ms (frame N, on S), .." for each frame kept, slowest first; empty before any frame.
std::string DescribeSlowest(const FrameTimes& times);
// "frames N, main thread CPU a frame: mean .. ms, p99 .. ms, worst .. ms (frame N, on S); peak resident memory .. MB",
// with `now` known " (now .. MB anonymous, .. MB file-backed)", and with the game's share known
// "; of the peak, the game's .. MB and the harness's looks' .. MB (.. MB of it kept in their caches)".
struct PeakShares {
  double game_mb = 0;  // 0: not told apart
  double harness_kept_mb = 0;
};
std::string Describe(const FrameTimes& times, double peak_mb, ResidentMemory now = {}, PeakShares shares = {});

// The fights of a run, one after another, as a player would watch them: for each, its frames
// of play after its first kSetUpSeconds (its scene, cards and first skills made then) and how
// many of those allocated, how often. A fight's steady frames allocate nothing; one that does
// shows here.
class FightAllocations {
 public:
  static constexpr double kSetUpSeconds = 3.0;
  // Whether a fight is on, and which stretch of play it is in (its waves' sections played, not a
  // wave's coming in or its end): 0 for none, another number for each stretch. Asked after each
  // frame; a frame counts when it began and ended in the same stretch.
  explicit FightAllocations(std::function<bool()> in_fight, std::function<int64_t()> play_stretch = {})
      : in_fight_(std::move(in_fight)), play_stretch_(std::move(play_stretch)) {}

  // A frame of `seconds` in which the game (not the harness's looks) made `allocations`.
  void Add(double seconds, int64_t allocations);
  // The scripted player touched the screen in this frame: the frame is the touch's (its delivery
  // and what the tap starts), not the fight's own play.
  static void Touched() { touched_ = true; }

  struct Fight {
    int frames = 0;      // after its set-up
    int allocating = 0;  // of those
    int64_t allocations = 0;
  };
  const std::vector<Fight>& fights() const { return fights_; }

 private:
  std::function<bool()> in_fight_;
  std::function<int64_t()> play_stretch_;
  std::vector<Fight> fights_;
  bool on_ = false;
  int64_t stretch_ = 0;  // after the frame before
  static inline bool touched_ = false;
  double seconds_ = 0;
};
// "fight N: A of F frames after its first 3 s allocate (K allocations)", a line a fight; where
// the program counts no allocations, "fight N: F frames after its first 3 s, their allocations
// not counted ..." (a zero would read as none made).
std::vector<std::string> DescribeFights(const FightAllocations& fights, bool counted = AllocationsCounted());

}  // namespace client
