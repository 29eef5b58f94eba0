#pragma once
// A signal stack of the calling thread's own. A stack overflow leaves a
// signal handler no stack to run on, and a signal stack belongs to one
// thread: every thread the product starts takes one first, so that a crash
// on any of them is still recorded.
#include <cstddef>

namespace engine {

// The size of each spare stack; left unfilled, so its pages are only touched by a signal.
inline constexpr std::size_t kSpareSignalStackSize = 64 * 1024;

// Gives the calling thread a spare signal stack unless it has one of these
// already; it goes with the thread. False when the system refused it.
bool EnsureSpareSignalStack();

}  // namespace engine
