#pragma once
// Waits on a child process that always end: a child that does not end or answer within its
// limit is killed, reaped and logged, so no caller (a test program, the client at its quit)
// waits for a stuck child for ever.
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

// Waits up to `limit` for the child `pid` to end: its wait status (and its resource use in
// `usage`, when given). Past the limit the child is killed (SIGKILL) and reaped, an error
// naming `what` is logged, and there is none; none too when it cannot be waited for.
std::optional<int> WaitForChild(pid_t pid, std::chrono::milliseconds limit, std::string_view what,
                                rusage* usage = nullptr);

// Reads what a child writes on `fd` (a pipe or a socket) into `buffer`, waiting until the
// deadline at most: the bytes read, 0 at its end, -1 on an error or when nothing came by the
// deadline (errno ETIMEDOUT then).
long ReadBefore(int fd, void* buffer, unsigned long size, std::chrono::steady_clock::time_point deadline);

// Whether the child's wait status is an exit with `code`.
bool ExitedWith(const std::optional<int>& status, int code);

}  // namespace engine
