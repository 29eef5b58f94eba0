#pragma once
// The harness's own work inside a frame, timed and weighed apart from the game's.
#include <cstdint>
#include <utility>

#include "resident_memory.h"
#include "thread_counts.h"

namespace client {

// The looks' own heap (allocation_count.cpp, where the program has it): what the main thread
// allocates while the switch is on comes from there, and what it holds resident is read.
using LookHeapSwitch = void (*)(bool on);
using LookHeapReader = double (*)();
void SetLookHeap(LookHeapSwitch on, LookHeapReader resident);
void LookHeapOn(bool on);
double LookHeapResidentBytes();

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

}  // namespace client
