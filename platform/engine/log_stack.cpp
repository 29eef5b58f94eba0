/*
 * Turns the calling thread's stack into text and holds, for each thread, the stack of the entry
 * being delivered there. The count of askers is shared by all threads, while the held stack is
 * thread_local, so threads that log at once do not mix theirs. Capture does not look at the count:
 * sparing the cost is up to its caller.
 */
#include "engine/log_stack.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define ENGINE_HAS_BACKTRACE 1
#endif
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ENGINE_HAS_DEMANGLE 1
#endif

namespace engine {
namespace {

std::atomic<int> g_wanted{0};
thread_local std::string t_current;

// "binary(mangled+0x1f) [0x...]": the function's name made readable when it can be.
std::string Readable(const char* symbol) {
  std::string line(symbol);
#ifdef ENGINE_HAS_DEMANGLE
  const size_t open = line.find('(');
  const size_t plus = line.find('+', open == std::string::npos ? 0 : open);
  // There must be a name between the bracket and the plus: "game(+0x1f)" has none and stays as it
  // is.
  if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) line = line.substr(0, open + 1) + name.get() + line.substr(plus);
  }
#endif
  return line;
}

}  // namespace

void LogStack::Want(bool on) {
  if (on) {
    g_wanted.fetch_add(1);
  } else {
    int now = g_wanted.load();
    // Counts down only from above zero, so one switch-off too many cannot leave -1 and swallow the
    // next request. A failed exchange reloads `now` and tries again.
    while (now > 0 && !g_wanted.compare_exchange_weak(now, now - 1)) {
    }
  }
}

bool LogStack::Wanted() { return g_wanted.load() > 0; }

const std::string& LogStack::Current() { return t_current; }

void LogStack::SetCurrent(std::string stack) { t_current = std::move(stack); }

std::string LogStack::Capture(int skip) {
  std::string out;
#ifdef ENGINE_HAS_BACKTRACE
  constexpr int kMaxFrames = 32;
  void* frames[kMaxFrames];
  const int n = backtrace(frames, kMaxFrames);
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
  if (!symbols) return out;
  // Frame 0 is Capture itself, so a skip of 2 starts at frame 3; a negative skip counts as 0.
  for (int i = 1 + (skip > 0 ? skip : 0); i < n; ++i) {
    if (!out.empty()) out += '\n';
    out += Readable(symbols.get()[i]);
  }
#else
  (void)skip;
#endif
  return out;
}

}  // namespace engine
