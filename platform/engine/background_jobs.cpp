#include "engine/background_jobs.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "engine/debug.h"
#include "engine/spare_signal_stack.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<BackgroundJobs::Job> waiting;
  std::deque<BackgroundJobs::Result> finished;
  size_t running = 0;  // taken by the worker, not yet finished
  bool worker_alive = false;
  bool dismissed = false;  // an idle worker leaves at once
  std::thread worker;

  // The jobs given so far are finished and the worker gone.
  void Drain() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return waiting.empty() && running == 0; });
    dismissed = true;
    changed.notify_all();
    changed.wait(lock, [this] { return !worker_alive; });
    dismissed = false;
    if (worker.joinable()) worker.join();
  }

  // In a copy made by a fork (the prepare handler holds the lock across it): the parent's worker,
  // its jobs and their results are the parent's, and a lock or wait state copied from it could
  // hold a waiter that is not here. The copy starts with an empty queue of its own.
  void StartAfresh() {
    new (&mutex) std::mutex;
    new (&changed) std::condition_variable;
    new (&worker) std::thread;  // the parent's thread is not this process's to join
    waiting.clear();
    finished.clear();
    running = 0;
    worker_alive = false;
    dismissed = false;
  }
};

// Never destroyed, so that a job given by an exit handler or a static's destructor still finds
// it; the jobs given before the program ends are finished as it ends, in the exit handlers.
Queue& Jobs() {
  static Queue& queue = *[] {
    Queue* made = new Queue;
    std::atexit([] { Jobs().Drain(); });
    ::pthread_atfork([] { Jobs().mutex.lock(); }, [] { Jobs().mutex.unlock(); }, [] { Jobs().StartAfresh(); });
    return made;
  }();
  return queue;
}

thread_local bool on_worker = false;

// Out of work, the worker waits this long for more before it ends: the jobs of one
// screen (its pictures, its saves) come over a few seconds, and each new thread costs
// the frame that makes it a tenth of a millisecond or more; a parked thread costs nothing.
constexpr std::chrono::milliseconds kLinger{3000};

void Work(Queue& q) {
  EnsureSpareSignalStack();
  on_worker = true;
  std::unique_lock lock(q.mutex);
  for (;;) {
    if (q.waiting.empty() &&
        !q.changed.wait_for(lock, kLinger, [&q] { return !q.waiting.empty() || q.dismissed; }))
      break;
    if (q.waiting.empty()) break;  // dismissed
    BackgroundJobs::Job job = std::move(q.waiting.front());
    q.waiting.pop_front();
    ++q.running;
    lock.unlock();
    BackgroundJobs::Result result;
    std::string failure;
    try {
      result = job();
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown exception";
    }
    job = nullptr;  // what it captured goes on the worker
    lock.lock();
    --q.running;
    // Results keep the order of the jobs; a failed job leaves an empty one.
    q.finished.push_back(std::move(result));
    if (!failure.empty()) {
      const std::string message = failure;
      q.finished.back() = [message] { Debug::LogError("a background job failed: " + message); };
    }
    q.changed.notify_all();
  }
  q.worker_alive = false;
  q.changed.notify_all();
}

}  // namespace

void BackgroundJobs::Run(Job job) {
  if (!job) return;
  Queue& q = Jobs();
  std::lock_guard lock(q.mutex);
  q.waiting.push_back(std::move(job));
  if (q.worker_alive) {
    q.changed.notify_all();  // it may be waiting for more
    return;
  }
  // The last worker has left its loop (or there was none); it only needs joining.
  if (q.worker.joinable()) q.worker.join();
  q.worker_alive = true;
  q.worker = std::thread(Work, std::ref(q));
}

void BackgroundJobs::DeliverFinished() {
  Queue& q = Jobs();
  std::unique_lock lock(q.mutex);
  // Called every frame: a frame with nothing to deliver makes no queue (an empty one allocates).
  if (q.finished.empty()) return;
  std::deque<Result> results;
  results.swap(q.finished);
  // Outside the lock: a result may give new jobs.
  lock.unlock();
  for (Result& r : results)
    if (r) r();
}

void BackgroundJobs::Finish() {
  // The idle worker leaves now rather than after its wait for more.
  Jobs().Drain();
  DeliverFinished();
}

size_t BackgroundJobs::pendingCount() {
  Queue& q = Jobs();
  std::lock_guard lock(q.mutex);
  return q.waiting.size() + q.running + q.finished.size();
}

bool BackgroundJobs::onWorker() { return on_worker; }

bool BackgroundJobs::workerAlive() {
  Queue& q = Jobs();
  std::lock_guard lock(q.mutex);
  return q.worker_alive;
}

}  // namespace engine
