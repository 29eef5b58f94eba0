#pragma once
// The log of the config reader and of the table wrappers' constructors. It
// writes to the engine's log, except on a thread that holds its messages (a
// worker building wrappers ahead of the start-up's steps): there they are kept
// in order and written later, on the main thread, where and when the wrapper
// is registered, so the log reads as if the wrapper had been built there.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/debug.h"

namespace config_log {

void Log(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// While alive, this thread's config messages are kept here instead of written.
// One per thread at a time; not for the main thread.
class Held {
 public:
  Held();
  ~Held();
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  void Add(engine::LogEntry entry) { entries_.push_back(std::move(entry)); }
  std::vector<engine::LogEntry> Take() { return std::move(entries_); }

 private:
  std::vector<engine::LogEntry> entries_;
};

// Writes held messages to the engine's log, in their order.
void Write(const std::vector<engine::LogEntry>& entries);

}  // namespace config_log
