#pragma once
// Runs the current player frame by frame until a limit is reached, the game
// quits, or the process is asked to stop. The pace comes from outside: the
// client passes the real clock, tests a fixed step.
#include <functional>
#include <optional>

#include "engine/player.h"
#include "frame_times.h"

namespace client {

struct RunLimits {
  std::optional<int> frames;      // stop after this many frames
  std::optional<double> seconds;  // stop once this much real time has passed
};

enum class RunEnd { Frames, Seconds, Quit, Interrupted };

struct RunResult {
  RunEnd end = RunEnd::Quit;
  int frames = 0;
  double seconds = 0;
};

// `next_dt` waits for the next frame and returns the real seconds since the
// previous one; `interrupted` is polled before each frame. A run that ends for
// any reason but the game's own quit quits the player, so that every behaviour
// gets OnApplicationQuit and the stored state is saved. `times`, when given,
// gets each frame's main-thread CPU time (the wait for the frame not counted).
RunResult RunPlayer(engine::Player& player, const RunLimits& limits, const std::function<float()>& next_dt,
                    const std::function<bool()>& interrupted, FrameTimes* times = nullptr);

const char* ToString(RunEnd end);

}  // namespace client
