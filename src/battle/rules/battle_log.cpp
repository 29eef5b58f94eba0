/*
 * Passes each message to one process-wide sink, or to stderr with a level tag while that sink is
 * empty.
 */
#include "battle/rules/battle_log.h"

#include <iostream>

namespace battle_log {
namespace {

Sink& CurrentSink() {
  // Built on first use, so a message logged during static initialisation still finds a constructed
  // sink.
  static Sink sink;
  return sink;
}

void Write(Level level, const std::string& text) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  const char* tag = level == Level::Error ? "[battle error] " : level == Level::Warning ? "[battle warning] " : "[battle] ";
  std::cerr << tag << text << '\n';
}

}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Info(const std::string& text) { Write(Level::Info, text); }
void Warning(const std::string& text) { Write(Level::Warning, text); }
void Error(const std::string& text) { Write(Level::Error, text); }

}  // namespace battle_log
