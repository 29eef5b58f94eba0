#include "debug/console/debug_commands.h"

#include <exception>
#include <stdexcept>

#include "engine/debug.h"

std::string DebugCommands::Key(const std::string& name, size_t params) { return name + "_" + std::to_string(params); }

void DebugCommands::BuildRegistry() {
  if (built_) return;
  built_ = true;
  for (std::span<const DebugWord> words : {ScreenEventRequestWords(), CheckSampleTestWords()}) {
    for (const DebugWord& word : words) {
      const std::string key = Key(word.name, static_cast<size_t>(word.params));
      // Two words under one key is a fault of the table itself.
      if (!mCommands.emplace(key, &word).second) throw std::logic_error("debug word registered twice: " + key);
    }
  }
}

bool DebugCommands::executeCommand(const std::string& command, const std::vector<std::string>& param) {
  BuildRegistry();
  auto it = mCommands.find(Key(command, param.size()));
  if (it == mCommands.end()) return false;
  engine::Debug::Log("debug command " + it->first);
  try {
    it->second->run(*this, param);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
  return true;
}
