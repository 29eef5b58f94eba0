#pragma once
// Reads the config pack a benchmark has written into the app's streaming
// folder with just the wrappers it names; true once the tables are ready.
#include <string_view>
#include <utility>
#include <vector>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "core/main_state.h"

namespace bench {
inline bool StartConfig(const std::vector<std::string_view>& names) {
  DBProtoManager::clearInstance();
  ProtoManager::clearInstance();
  MainState::g_isProtoInited = false;
  std::vector<ConfigWrapperRegistration> chosen;
  for (const ConfigWrapperRegistration& reg : ConfigWrapperRegistry::Sorted())
    for (std::string_view name : names)
      if (reg.name == name) chosen.push_back(reg);
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations(std::move(chosen), false);
  while (!reader.ReadIndexStep()) {
  }
  return MainState::g_isProtoInited;
}
}  // namespace bench
