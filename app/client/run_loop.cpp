/*
 * Steps the player until a limit, an interruption or the game's own quit ends the run, and charges
 * each frame's cost to the game or to the harness. Counters are read on both sides of a step, and
 * what the looks used is subtracted. Stops decided here go through one quit path, which times the
 * player's quit apart from the frames.
 */
#include "run_loop.h"

#include "harness_look.h"

namespace client {

RunResult RunPlayer(engine::Player& player, const RunLimits& limits, const std::function<float()>& next_dt,
                    const std::function<bool()>& interrupted, FrameTimes* times, FightAllocations* fights,
                    MemoryShares* memory) {
  RunResult r;
  auto limit_reached = [&]() -> std::optional<RunEnd> {
    // Limits are tested before a step, so a limit of 0 frames steps none; when several hold at
    // once, the first tested names the end.
    if (limits.frames && r.frames >= *limits.frames) return RunEnd::Frames;
    if (limits.seconds && r.seconds >= *limits.seconds) return RunEnd::Seconds;
    if (limits.done && limits.done()) return RunEnd::Done;
    return std::nullopt;
  };
  auto quit = [&](RunEnd end) {
    r.end = end;
    const double before = ThreadCpuMs();
    player.Quit();
    r.quitCpuMs = ThreadCpuMs() - before;
    return r;
  };
  // Tested ahead of the limits: a game that quits in the frame that also completes the job ends as
  // Quit.
  while (!player.hasQuit()) {
    if (auto end = limit_reached()) return quit(*end);
    if (interrupted()) return quit(RunEnd::Interrupted);
    // Called before the CPU reading, so that work done while waiting is not charged to the frame.
    float dt = next_dt();
    const double before = times ? ThreadCpuMs() : 0;
    // Taking empties the tally: looks made before this step must not be subtracted from it.
    HarnessLook::Take();
    HarnessLook::TakeAllocations();
    const int64_t allocationsBefore = fights ? ThreadAllocations() : 0;
    player.StepFrame(dt);
    const int64_t allocations = fights ? ThreadAllocations() - allocationsBefore - HarnessLook::TakeAllocations() : 0;
    const double looks = HarnessLook::Take();
    r.harnessCpuMs += looks;
    // With 2 ms of game work and a 20 ms look, about 22 ms passed and about 2 are recorded.
    if (times) times->Add(ThreadCpuMs() - before - looks);
    if (memory) {
      // The measure's own read is the harness's time.
      const double end = ThreadCpuMs();
      // What is resident only grows by faults: with none since the last read no peak moves.
      if (ResidentMayHaveRisen()) memory->Sample(ReadResident());
      r.harnessCpuMs += ThreadCpuMs() - end;
    }
    if (fights) fights->Add(allocations);
    ++r.frames;
    // Sums the steps handed in, not a clock: at 0.25 each, a limit of 1.0 stops after four frames.
    r.seconds += dt;
  }
  r.end = RunEnd::Quit;
  return r;
}

const char* ToString(RunEnd end) {
  switch (end) {
    case RunEnd::Frames: return "frame limit reached";
    case RunEnd::Seconds: return "time limit reached";
    case RunEnd::Done: return "the job was done";
    case RunEnd::Quit: return "the game quit";
    case RunEnd::Interrupted: return "interrupted";
  }
  return "?";
}

}  // namespace client
