#pragma once
// The phone's main run loop as the native layer sees it: work posted from any
// thread, and one-shot timers, run on the main thread when the loop turns
// (each frame of the engine's player, or a test's call of Run). Work posted
// while the loop runs waits for the next turn.
//
//   device::MainQueue::Post([] { ... });             // as soon as the loop turns
//   device::MainQueue::After(0.1, [] { ... });       // 0.1 s (loop time) later
//   device::MainQueue::Run(now);                     // the loop's turn
#include <cstddef>
#include <functional>

namespace device {

class MainQueue {
 public:
  using Work = std::function<void()>;

  static void Post(Work work);
  static void After(double seconds, Work work);
  // Runs the work posted before this call and the timers due by `now` (seconds
  // on the loop's clock), timers in order of their due time.
  static void Run(double now);
  // Runs turns until `done` holds or `timeoutMs` of real time have passed,
  // with the loop's clock following real time; false on time-out (tests).
  static bool RunUntil(const std::function<bool()>& done, int timeoutMs);
  static size_t pending();
  // Drops everything queued; the clock starts again at 0 (a new test or run).
  static void Reset();
  static double now();
};

}  // namespace device
