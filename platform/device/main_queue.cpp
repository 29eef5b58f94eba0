/*
 * Collects posted work and one-shot timers behind one mutex and runs them when Run is called. Run
 * takes out what is ready under the lock and calls it after letting go, so that work may itself
 * call Post or After without a deadlock; what it adds waits for a later turn.
 */
#include "device/main_queue.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "device/user_defaults.h"

namespace device {
namespace {

// `order` counts up with each After call and settles equal due times.
struct Timer {
  double due;
  unsigned long order;
  MainQueue::Work work;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<MainQueue::Work>& Posted() {
  static std::vector<MainQueue::Work> w;
  return w;
}
std::vector<Timer>& Timers() {
  static std::vector<Timer> t;
  return t;
}
double g_now = 0;
unsigned long g_order = 0;

}  // namespace

void MainQueue::Post(Work work) {
  std::lock_guard<std::mutex> lock(Mutex());
  Posted().push_back(std::move(work));
}

void MainQueue::After(double seconds, Work work) {
  std::lock_guard<std::mutex> lock(Mutex());
  // Counts from the clock of the last turn, not from real time.
  Timers().push_back({g_now + seconds, g_order++, std::move(work)});
}

void MainQueue::Run(double now) {
  std::vector<Work> posted;
  std::vector<Timer> due;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    // An earlier `now` does not turn the clock back; posted work still runs.
    if (now > g_now) g_now = now;
    posted.swap(Posted());
    std::vector<Timer>& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
      if (it->due <= g_now) {
        due.push_back(std::move(*it));
        it = timers.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Replies that arrive together synchronise the defaults once, on the disk before the turn ends.
  UserDefaults::Batch oneWrite;
  for (Work& work : posted)
    if (work) work();
  // Timers are stored in the order added: one due at 0.5 may stand before one due at 0.2.
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
  for (Timer& timer : due)
    if (timer.work) timer.work();
}

bool MainQueue::RunUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto start = std::chrono::steady_clock::now();
  // Continues from the loop's present clock, so timers already set keep their delay.
  const double base = now();
  for (;;) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Run(base + elapsed);
    if (done()) return true;
    if (elapsed * 1000 > timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

size_t MainQueue::pending() {
  std::lock_guard<std::mutex> lock(Mutex());
  // Includes timers that are not due yet.
  return Posted().size() + Timers().size();
}

void MainQueue::Reset() {
  std::lock_guard<std::mutex> lock(Mutex());
  Posted().clear();
  Timers().clear();
  g_now = 0;
  g_order = 0;
}

double MainQueue::now() {
  std::lock_guard<std::mutex> lock(Mutex());
  return g_now;
}

}  // namespace device
