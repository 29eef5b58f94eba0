#pragma once
// The holder of the console's command words. A word is registered under its
// name, "_" and its number of parameters ("log_0", "log_1", "calc_1"); keys
// match exactly, case and white space included. Every parameter is text and
// each word converts its own; a word that throws stops there, the failure is
// logged as an exception and the line counts as run (it is not passed on).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

class DebugCommands;

struct DebugWord {
  const char* name;
  int params;  // 0, 1 or 2
  void (*run)(DebugCommands& self, const std::vector<std::string>& args);
};

// The words of the two halves of the table (screens, events and requests;
// checks, samples and tests).
std::span<const DebugWord> ScreenEventRequestWords();
std::span<const DebugWord> CheckSampleTestWords();

class DebugCommands : public engine::Behaviour {
 public:
  DebugCommands() = default;
  DebugCommands(const DebugCommands&) = default;

  static std::string Key(const std::string& name, size_t params);

  // Runs the word registered under `command` and the number of `param`; false,
  // doing nothing else, when there is none.
  bool executeCommand(const std::string& command, const std::vector<std::string>& param);

  // Fills the registry once, when a word is first looked up: most runs never
  // type one, so the start leaves it empty.
  void BuildRegistry();
  // The word registered under `name` and `params`, or null.
  const DebugWord* find(std::string_view name, size_t params);
  size_t wordCount();

 private:
  // Sorted by name, then number of parameters: a lookup makes no key text.
  std::vector<const DebugWord*> mWords;
  bool built_ = false;
};
