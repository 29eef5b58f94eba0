/*
 * Answers unlock questions from two tables in two ways. Module rows are read one key at a time on
 * first request, while the level-up table is loaded whole by its constructor, so later level
 * lookups find their rows already in the map. Both classes hand out pointers into maps they own,
 * so callers borrow rows and must not delete them.
 */
#include "config/tables/module_unlock.h"

#include <algorithm>

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(ModuleUnlockConfig, 77);
REGISTER_CONFIG_WRAPPER_APART(LevelUpUnlockConfig, 83);

const config::DBModuleUnlock* ModuleUnlockConfig::GetModuleUnlock(std::string_view key) {
  auto it = mConfigs.find(key);
  if (it != mConfigs.end()) return it->second.get();
  std::string name(key);
  std::unique_ptr<config::DBModuleUnlock> row =
      wrapper_support::ReadRow<config::DBModuleUnlock>(ConfigFile::module_unlock_config, key);
  if (!row) {
    engine::Debug::LogError("module_unlock_config can not find the key : " + name);
    // The fallback row is stored like a real one below, so the next call for this key returns at
    // the find above.
    row = std::make_unique<config::DBModuleUnlock>();
    row->set_modulekey(name);
    row->set_openlevel(kFallbackOpenLevel);
  }
  return mConfigs.emplace(std::move(name), std::move(row)).first->second.get();
}

LevelUpUnlockConfig::LevelUpUnlockConfig() { GetLevelupUnlockConfigAll(); }

std::vector<config::levelup_module_unlock_config> LevelUpUnlockConfig::GetLevelupUnlockConfigAll() {
  auto rows = wrapper_support::TryReadWholeTable<config::levelup_module_unlock_config>(ConfigFile::levelup_module_unlock_config);
  if (!rows) return {};
  for (const auto& row : *rows) {
    // An existing entry is left untouched, so a repeated whole read does not disturb row pointers
    // already handed out.
    mConfigs.try_emplace(row.level(), row);
    maxLevel = std::max(maxLevel, row.level());
  }
  return std::move(*rows);
}

const config::levelup_module_unlock_config* LevelUpUnlockConfig::GetLevelupUnlockConfig(int id) {
  // The last function gives the level a row carries, the same key the whole read files it under.
  return wrapper_support::ReadCached<config::levelup_module_unlock_config>(
      mConfigs, ConfigFile::levelup_module_unlock_config, id,
      &wrapper_support::MoveRow<config::levelup_module_unlock_config>,
      [](const config::levelup_module_unlock_config& row) { return row.level(); });
}
