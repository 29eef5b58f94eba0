#include "battle/rules/battle_log.h"

#include <iostream>

namespace battle_log {
namespace {

Sink& CurrentSink() {
  static Sink sink;
  return sink;
}

void Write(Level level, const std::string& text) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  std::cerr << (level == Level::Error ? "[battle error] " : "[battle warning] ") << text << '\n';
}

}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Warning(const std::string& text) { Write(Level::Warning, text); }
void Error(const std::string& text) { Write(Level::Error, text); }

}  // namespace battle_log
