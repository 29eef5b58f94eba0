#include "engine/debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // native threads may log too
  std::map<int, Debug::Receiver> receivers;
  int next_handle = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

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
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int handle = s.next_handle++;
  s.receivers.emplace(handle, std::move(receiver));
  return handle;
}

void Debug::RemoveReceiver(int handle) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.receivers.erase(handle);
}

void Debug::SetEchoToStderr(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Debug::Write(LogType type, std::string_view message) {
  auto& s = State();
  std::map<int, Receiver> receivers;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) {
      std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
    }
    receivers = s.receivers;  // a receiver may log or unregister itself
  }
  LogEntry entry{type, std::string(message)};
  for (auto& [handle, receiver] : receivers) receiver(entry);
}

LogCapture::LogCapture() {
  handle_ = Debug::AddReceiver([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Debug::RemoveReceiver(handle_); }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.type == type && e.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogType type) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.type == type) ++n;
  return n;
}

}  // namespace engine
