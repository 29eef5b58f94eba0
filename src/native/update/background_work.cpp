#include "native/update/background_work.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/debug.h"
#include "engine/spare_signal_stack.h"

namespace native {
namespace {

struct Pool {
  std::mutex mutex;
  std::condition_variable more;  // work came, or the workers are to end
  std::condition_variable idle;  // nothing queued and nothing running
  std::deque<std::function<void()>> queue;
  std::vector<std::thread> workers;
  size_t waiting = 0;  // workers waiting for work
  size_t busy = 0;
  bool ending = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// The pieces to run in order, and whether a worker is taking them now.
struct InOrder {
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  bool draining = false;
};

InOrder& TheInOrder() {
  static InOrder in_order;
  return in_order;
}

void Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("background work failed: ") + e.what());
  } catch (...) {
    engine::Debug::LogError("background work failed");
  }
}

// One worker takes the ordered pieces until none is left, so two never overlap.
void Drain() {
  InOrder& s = TheInOrder();
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (s.queue.empty()) {
        s.draining = false;
        return;
      }
      work = std::move(s.queue.front());
      s.queue.pop_front();
    }
    Guarded(work);
  }
}

void Work() {
  engine::EnsureSpareSignalStack();
  Pool& pool = ThePool();
  std::unique_lock<std::mutex> lock(pool.mutex);
  for (;;) {
    ++pool.waiting;
    pool.more.wait(lock, [&] { return pool.ending || !pool.queue.empty(); });
    --pool.waiting;
    if (pool.queue.empty()) return;  // ending, and nothing left
    std::function<void()> work = std::move(pool.queue.front());
    pool.queue.pop_front();
    ++pool.busy;
    lock.unlock();
    Guarded(work);
    lock.lock();
    --pool.busy;
    if (pool.queue.empty() && pool.busy == 0) pool.idle.notify_all();
  }
}

}  // namespace

void BackgroundWork::Run(std::function<void()> work) {
  Pool& pool = ThePool();
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.queue.push_back(std::move(work));
    // A new worker only when none waits and there are fewer than the most.
    if (pool.waiting < pool.queue.size() && pool.workers.size() < kMaxThreads) pool.workers.emplace_back(Work);
    wake = pool.waiting > 0;
  }
  // Woken after the lock is let go, so the worker does not wake only to wait for it;
  // a worker not waiting sees the queue before it waits.
  if (wake) pool.more.notify_one();
}

void BackgroundWork::RunInOrder(std::function<void()> work) {
  InOrder& s = TheInOrder();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(std::move(work));
    if (s.draining) return;
    s.draining = true;
  }
  Run(Drain);
}

void BackgroundWork::JoinAll() {
  Pool& pool = ThePool();
  for (;;) {
    std::vector<std::thread> workers;
    {
      std::unique_lock<std::mutex> lock(pool.mutex);
      pool.idle.wait(lock, [&] { return pool.queue.empty() && pool.busy == 0; });
      if (pool.workers.empty()) return;
      pool.ending = true;
      workers.swap(pool.workers);
    }
    pool.more.notify_all();
    for (std::thread& t : workers) t.join();
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.ending = false;
  }
}

size_t BackgroundWork::threadCount() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  return pool.workers.size();
}

}  // namespace native
