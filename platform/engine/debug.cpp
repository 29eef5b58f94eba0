#include "engine/debug.h"

#include "engine/log_stack.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// A receiver in the table; `calls` counts the deliveries running now, so that
// RemoveReceiver can wait for them (another thread may be logging).
struct Slot {
  Debug::Receiver receiver;
  int calls = 0;
  bool removed = false;
};

struct LogState {
  std::mutex mutex;  // native threads may log too
  std::condition_variable idle;
  std::map<int, std::shared_ptr<Slot>> receivers;
  int next_handle = 1;
  bool echo = true;
};

// Never destroyed: a receiver may be removed in the exit handlers (the debug console's, with
// a world made before the first log), after the statics made later than it are gone.
LogState& LogStore() {
  static LogState* const state = new LogState;
  return *state;
}

// The slots this thread is delivering to right now: a receiver may remove
// itself from inside its call without waiting for itself.
thread_local std::vector<const Slot*> t_delivering;

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Log: return "";
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
  }
  return "";
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

int Debug::AddReceiver(Receiver receiver) {
  auto& s = LogStore();
  std::lock_guard lock(s.mutex);
  int handle = s.next_handle++;
  s.receivers.emplace(handle, std::make_shared<Slot>(Slot{std::move(receiver)}));
  return handle;
}

void Debug::RemoveReceiver(int handle) {
  auto& s = LogStore();
  std::unique_lock lock(s.mutex);
  auto it = s.receivers.find(handle);
  if (it == s.receivers.end()) return;
  std::shared_ptr<Slot> slot = std::move(it->second);
  s.receivers.erase(it);
  slot->removed = true;
  // After this returns the receiver is never called again, nor still running elsewhere.
  int own = static_cast<int>(std::count(t_delivering.begin(), t_delivering.end(), slot.get()));
  s.idle.wait(lock, [&] { return slot->calls <= own; });
}

void Debug::SetEchoToStderr(bool echo) {
  auto& s = LogStore();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Debug::Write(LogType type, std::string_view message) {
  auto& s = LogStore();
  std::vector<std::shared_ptr<Slot>> slots;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) {
      // One line, one write, without a format to parse or a heap block: start-up
      // logs a line a frame or more, and steady frames allocate nothing.
      const std::string_view prefix = Prefix(type);
      char line[1024];
      if (prefix.size() + message.size() < sizeof line) {
        std::memcpy(line, prefix.data(), prefix.size());
        std::memcpy(line + prefix.size(), message.data(), message.size());
        line[prefix.size() + message.size()] = '\n';
        std::fwrite(line, 1, prefix.size() + message.size() + 1, stderr);
      } else {
        std::fprintf(stderr, "%s%.*s\n", prefix.data(), static_cast<int>(message.size()), message.data());
      }
    }
    // A copy: a receiver may log, add or remove receivers.
    for (auto& [handle, slot] : s.receivers) slots.push_back(slot);
  }
  if (slots.empty()) return;  // nobody listens: no entry to build
  LogEntry entry{type, std::string(message)};
  // The logging call's stack while its entry is delivered; a receiver that logs
  // in turn gets the outer one back afterwards.
  struct StackScope {
    bool taken = LogStack::Wanted();
    std::string outer;
    StackScope() {
      if (!taken) return;
      outer = LogStack::Current();
      LogStack::SetCurrent(LogStack::Capture(2));
    }
    ~StackScope() {
      if (taken) LogStack::SetCurrent(std::move(outer));
    }
  } stack;
  for (auto& slot : slots) {
    {
      std::lock_guard lock(s.mutex);
      if (slot->removed) continue;
      ++slot->calls;
    }
    t_delivering.push_back(slot.get());
    try {
      slot->receiver(entry);
    } catch (...) {
      // A failing receiver must not take the caller down; standard error is all that is left.
      std::lock_guard lock(s.mutex);
      if (s.echo) std::fputs("error: a log receiver threw\n", stderr);
    }
    t_delivering.pop_back();
    std::lock_guard lock(s.mutex);
    --slot->calls;
    s.idle.notify_all();
  }
}

LogCapture::LogCapture() {
  handle_ = Debug::AddReceiver([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Debug::RemoveReceiver(handle_); }

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.type == type && e.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogType type) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& e : entries_)
    if (e.type == type) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
