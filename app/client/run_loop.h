#pragma once
// Runs the current player frame by frame until a limit is reached, the game
// quits, or the process is asked to stop. The pace comes from outside: the
// client passes the real clock, tests a fixed step.
#include <functional>
#include <optional>

#include "engine/player.h"
#include "fight_allocations.h"
#include "frame_times.h"
#include "resident_memory.h"

namespace client {

struct RunLimits {
  std::optional<int> frames;      // stop after this many frames
  std::optional<double> seconds;  // stop once this much real time has passed
  std::function<bool()> done;     // stop once this holds after a frame (the job's end)
};

enum class RunEnd { Frames, Seconds, Done, Quit, Interrupted };

struct RunResult {
  RunEnd end = RunEnd::Quit;
  int frames = 0;
  double seconds = 0;
  // Main-thread CPU of the quit the run made between frames; the game's own quit
  // falls at the end of its last frame and is timed with it.
  double quitCpuMs = 0;
  // Main-thread CPU of the harness's looks and searches, taken out of the frames they fell in.
  double harnessCpuMs = 0;
};

// `next_dt` waits for the next frame and returns the real seconds since the
// previous one; `interrupted` is polled before each frame. A run that ends for
// any reason but the game's own quit quits the player between frames, so that
// every behaviour gets OnApplicationQuit and the stored state is saved. `times`,
// when given, gets each frame's main-thread CPU time (the wait for the frame not
// counted, nor the harness's looks and searches); such a quit is no frame and is timed apart.
// `fights`, when given, gets the heap allocations the game made in each frame
// (the looks' not counted). `memory`, when given, gets what is resident at each frame's end.
RunResult RunPlayer(engine::Player& player, const RunLimits& limits, const std::function<float()>& next_dt,
                    const std::function<bool()>& interrupted, FrameTimes* times = nullptr,
                    FightAllocations* fights = nullptr, MemoryShares* memory = nullptr);

const char* ToString(RunEnd end);

}  // namespace client
