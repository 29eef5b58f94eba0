#include "native/update/background_work.h"

#include <mutex>
#include <thread>
#include <vector>

namespace native {
namespace {

std::mutex g_mutex;
std::vector<std::thread> g_threads;

}  // namespace

void BackgroundWork::Run(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_threads.emplace_back(std::move(work));
}

void BackgroundWork::JoinAll() {
  for (;;) {
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      threads.swap(g_threads);
    }
    if (threads.empty()) return;
    for (std::thread& t : threads) t.join();
  }
}

}  // namespace native
