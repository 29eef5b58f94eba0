#pragma once
// The rules' two log outlets. `FLog` is the debug outlet the rules write their
// traces to; it keeps nothing. `battle_log` carries what a developer must see:
// errors and warnings (template faults, malformed reports) and the notes that
// let a fight be replayed (its dice seed and pushes); the client points it at
// the engine log, tests capture it, and by default it goes to stderr.
#include <functional>
#include <string>

namespace battle_log {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, const std::string&)>;

// Replaces the outlet; an empty sink restores stderr.
void SetSink(Sink sink);
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);

}  // namespace battle_log

// Takes the parts of its text as they are, so that nothing is built for an outlet that keeps nothing.
struct FLog {
  template <class... Parts>
  static void outputDebug(const Parts&...) {}
  template <class... Parts>
  static void outputError(const Parts&...) {}
  template <class... Parts>
  static void outputWarring(const Parts&...) {}
};
