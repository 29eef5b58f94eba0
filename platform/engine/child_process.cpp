/*
 * Measures waits on a child against a steady-clock deadline, which changes of the system time do
 * not move: WaitForChild polls for the exit and kills past the limit, while ReadBefore polls the
 * descriptor before reading it.
 */
#include "engine/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

#include "engine/debug.h"

namespace engine {

std::optional<int> WaitForChild(pid_t pid, std::chrono::milliseconds limit, std::string_view what, rusage* usage) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A child that ends at once is seen at once; one that takes long costs a look every 20 ms.
  std::chrono::microseconds pause{200};
  // The look comes before the deadline check, so even a zero limit catches a child that has
  // already ended. Pauses double from 200 us to 12.8 ms, then stay at 20 ms.
  for (;;) {
    int status = 0;
    const pid_t waited = ::wait4(pid, &status, WNOHANG, usage);
    if (waited == pid) return status;
    if (waited < 0 && errno != EINTR) {
      Debug::LogError("cannot wait for " + std::string(what) + " (process " + std::to_string(pid) + ")");
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  // Until it is reaped the child keeps its pid, so the kill cannot hit another process. This
  // status is dropped, even if the child ended just before the kill.
  int status = 0;
  while (::wait4(pid, &status, 0, usage) < 0 && errno == EINTR) {
  }
  Debug::LogError(std::string(what) + " (process " + std::to_string(pid) + ") did not end within " +
                  std::to_string(limit.count()) + " ms: killed");
  return std::nullopt;
}

long ReadBefore(int fd, void* buffer, unsigned long size, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watched{fd, POLLIN, 0};
    // A deadline already past gives 0, one look without blocking; a negative timeout would make
    // poll wait for ever.
    const int ready = ::poll(&watched, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    const ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n;
  }
}

bool ExitedWith(const std::optional<int>& status, int code) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

}  // namespace engine
