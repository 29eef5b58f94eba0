#pragma once
// Work the engine does off the main thread (encoding a picture, writing a
// file to disk). One worker thread takes the jobs in the order they were
// given, so two writes of one file land in that order; it ends a few seconds after
// it runs out of work (at once at Finish), so an idle process keeps no thread for it. What a job hands
// back runs on the main thread, at the start of a frame, never on the worker.
#include <cstddef>
#include <functional>

namespace engine {

class BackgroundJobs {
 public:
  // What runs on the main thread once the job is done; may be empty.
  using Result = std::function<void()>;
  using Job = std::function<Result()>;

  // Any thread. A job that throws is logged; it hands back nothing.
  static void Run(Job job);
  // The player's part, at the start of each frame: runs the results of the
  // jobs finished so far, in the order their jobs were given.
  static void DeliverFinished();
  // Waits for every job given before this call, then delivers. The player
  // calls it at quit; a player set to wait for them (tests) at each frame.
  static void Finish();
  // Jobs given and not yet delivered.
  static size_t pendingCount();
  // Whether the worker thread is alive now.
  static bool workerAlive();
  // Whether the caller is the worker, running a job.
  static bool onWorker();
};

}  // namespace engine
