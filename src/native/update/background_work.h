#pragma once
// Work the native layer runs off the main thread (a page load, an event
// report, an upload). A few worker threads take the work in turn, so finished
// work leaves nothing behind; JoinAll waits for every piece given so far and
// ends the workers (tests and quit), so none outlives what it uses.
#include <cstddef>
#include <functional>

namespace native {

class BackgroundWork {
 public:
  static constexpr size_t kMaxThreads = 4;
  static void Run(std::function<void()> work);
  // Work done one piece after another in the order given, on a worker: the
  // writes of one flow, where a later file names an earlier one and a crash
  // must never find the later without the earlier. JoinAll waits for it too.
  static void RunInOrder(std::function<void()> work);
  static void JoinAll();
  // The worker threads alive now.
  static size_t threadCount();
};

}  // namespace native
