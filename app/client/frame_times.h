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

// The peak resident memory's shares, the game's and what the harness's looks add to it,
// told from what each span of work reached: at each change of kind the peak of the span that
// ends is read (the process's peak is set back to what is resident at each change, where the
// system lets it; elsewhere the peak so far is read, and only its rises are told). The game's
// share is the highest a span of the game's work reached, less what the looks hold then: what
// they brought in and still use, the least of what the resident memory and the heap in use
// gained over their spans (a look that fills room the game let go brings in nothing; one that
// lets go of what it brought in holds nothing, though its pages stay for the game's later use).
class MemoryShares {
 public:
  // Whether each peak read is its span's own (the peak set back at each change).
  explicit MemoryShares(bool spans = false) : spans_(spans) {}
  // At each change between the game's work and the harness's, in bytes.
  struct Reading {
    double peak = 0;      // the span's that ends (the process's so far, without spans)
    double resident = 0;  // now
    double heap = 0;      // in use now, every thread's
  };
  void Switch(bool to_harness, const Reading& now);
  // The end of the run, in the game's work: its last span's peak.
  void End(double peak_bytes) { GameReached(peak_bytes); }
  double gamePeakBytes() const { return game_peak_; }
  // The process's peak over every span.
  double peakBytes() const { return seen_peak_; }
  // What the looks hold at the end of their last span.
  double harnessHeldBytes() const { return std::min(resident_gained_, heap_gained_); }

 private:
  void GameReached(double peak_bytes);

  bool spans_ = false;
  bool in_harness_ = false;
  double seen_peak_ = 0;
  Reading at_look_;
  double resident_gained_ = 0, heap_gained_ = 0;
  double game_peak_ = 0;
};
// The run's shares, fed by every HarnessLook (main thread only).
MemoryShares& RunMemoryShares();
// The process's peak resident memory so far, in bytes (0 when unknown).
double PeakResidentBytes();
// The peak resident memory since the last SetBackPeak (else since the start) and what is
// resident now, in bytes (the peak alone, 0 when unknown).
MemoryShares::Reading ReadResident();
double SpanPeakResidentBytes();
// Sets the process's peak back to what is resident now; false where the system does not let it.
bool SetBackPeak();
// The bytes the heap has in use now, every thread's (0 when unknown). It walks the heap's free
// blocks: tens of microseconds a read.
double HeapInUseBytes();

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
    now.heap = HeapInUseBytes();
    RunMemoryShares().Switch(to_harness, now);
    SetBackPeak();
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
// "fight N: A of F frames after its first 3 s allocate (K allocations)", a line a fight.
std::vector<std::string> DescribeFights(const FightAllocations& fights);

}  // namespace client
