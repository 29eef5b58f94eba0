/*
 * Log, Warning and Error pass through Keep, where one thread-local pointer decides between sending
 * now and appending to a Held; Write replays entries through Send, skipping that test.
 */
#include "config/config_log.h"

#include <string>
#include <utility>

namespace config_log {
namespace {

thread_local Held* t_held = nullptr;

void Send(engine::LogType type, std::string_view message) {
  switch (type) {
    case engine::LogType::Log: engine::Debug::Log(message); return;
    case engine::LogType::Warning: engine::Debug::LogWarning(message); return;
    case engine::LogType::Error:
    case engine::LogType::Exception: engine::Debug::LogError(message); return;
  }
}

void Keep(engine::LogType type, std::string_view message) {
  if (!t_held) {
    Send(type, message);
    return;
  }
  // The text is copied because the caller's view may be gone before the entry is written.
  t_held->Add({type, std::string(message)});
}

}  // namespace

void Log(std::string_view message) { Keep(engine::LogType::Log, message); }
void Warning(std::string_view message) { Keep(engine::LogType::Warning, message); }
void Error(std::string_view message) { Keep(engine::LogType::Error, message); }

Held::Held() { t_held = this; }
// Entries not taken by now are dropped with the object; nothing is written here.
Held::~Held() { t_held = nullptr; }

void Write(const std::vector<engine::LogEntry>& entries) {
  for (const engine::LogEntry& e : entries) Send(e.type, e.message);
}

}  // namespace config_log
