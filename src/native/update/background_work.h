#pragma once
// Work the native layer runs off the main thread (a page load, an event
// report, an upload). Each runs on a thread of its own; JoinAll waits for
// every one started so far (tests and quit), so none outlives what it uses.
#include <functional>

namespace native {

class BackgroundWork {
 public:
  static void Run(std::function<void()> work);
  static void JoinAll();
};

}  // namespace native
