#pragma once
// What the process holds resident, read exactly, and the run's peak of it split into the game's
// share and what the harness's looks add.

namespace client {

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
// What is resident now, exactly (0 when unknown); the heap is not read.
MemoryShares::Reading ReadResident();
// Whether what is resident may have grown since ReadResident last read it (true before any
// read). A page comes resident only by a fault, which the system counts for the process
// whichever thread takes it (a read of the counts costs a fraction of a read of what is
// resident), but where it folds small pages into huge ones by itself: there it is always true.
// Where it is false what is resident now is at most what was read, which no peak reaches past.
bool ResidentMayHaveRisen();

}  // namespace client
