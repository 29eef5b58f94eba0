/*
 * Finds a console word by exact name and parameter count, then runs its function. The first lookup
 * or count fills a sorted list of pointers into the two word tables, so those tables must outlive
 * this object. Sorting and searching share one ordering and must change together.
 */
#include "debug/console/debug_commands.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/debug.h"

std::string DebugCommands::Key(const std::string& name, size_t params) { return name + "_" + std::to_string(params); }

namespace {

// Strict order by name, then count: ("log", 0), ("log", 1), ("login", 0). An equal key is not
// before itself, so the search stops on the match.
bool Before(const DebugWord* a, std::string_view name, size_t params) {
  const int order = std::string_view(a->name).compare(name);
  return order < 0 || (order == 0 && static_cast<size_t>(a->params) < params);
}

}  // namespace

void DebugCommands::BuildRegistry() {
  if (built_) return;
  built_ = true;
  const std::span<const DebugWord> halves[] = {ScreenEventRequestWords(), CheckSampleTestWords()};
  mWords.reserve(halves[0].size() + halves[1].size());
  for (std::span<const DebugWord> words : halves)
    for (const DebugWord& word : words) mWords.push_back(&word);
  std::stable_sort(mWords.begin(), mWords.end(), [](const DebugWord* a, const DebugWord* b) {
    return Before(a, b->name, static_cast<size_t>(b->params));
  });
  // Two words under one key is a fault of the table itself.
  auto same = [](const DebugWord* a, const DebugWord* b) {
    return std::string_view(a->name) == b->name && a->params == b->params;
  };
  // Sorting has put equal keys side by side, so comparing neighbours is enough.
  if (auto twice = std::adjacent_find(mWords.begin(), mWords.end(), same); twice != mWords.end())
    throw std::logic_error("debug word registered twice: " + Key((*twice)->name, static_cast<size_t>((*twice)->params)));
}

const DebugWord* DebugCommands::find(std::string_view name, size_t params) {
  BuildRegistry();
  auto it = std::lower_bound(mWords.begin(), mWords.end(), name,
                             [params](const DebugWord* w, std::string_view n) { return Before(w, n, params); });
  // The search gives the first word not before the key, perhaps another word or the end, so both
  // parts are checked again.
  if (it == mWords.end() || std::string_view((*it)->name) != name || static_cast<size_t>((*it)->params) != params)
    return nullptr;
  return *it;
}

size_t DebugCommands::wordCount() {
  BuildRegistry();
  return mWords.size();
}

bool DebugCommands::executeCommand(const std::string& command, const std::vector<std::string>& param) {
  const DebugWord* word = find(command, param.size());
  if (!word) return false;
  engine::Debug::Log("debug command " + Key(command, param.size()));
  try {
    // Only exceptions derived from std::exception stop here; others reach the caller.
    word->run(*this, param);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
  return true;
}
