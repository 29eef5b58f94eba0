#pragma once
// Level gates of the features: the opening level of every module key, and what
// reaching each role level unlocks (shown on the level-up result screen).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config_rows/levelup_module_unlock_config.pb.h"
#include "config_rows/module_unlock_config.pb.h"

class ModuleUnlockConfig : public BaseProtoData {
 public:
  // Opening level for a key without a row: such a feature stays closed.
  static constexpr int kFallbackOpenLevel = 200;

  // The row of `key`, never null. A key without a row is logged once and
  // answered with a row of level 200 from then on.
  const config::DBModuleUnlock* GetModuleUnlock(std::string_view key);

 private:
  // Looked up by the caller's text without copying it.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::unique_ptr<config::DBModuleUnlock>, KeyHash, std::equal_to<>> mConfigs;
};

class LevelUpUnlockConfig : public BaseProtoData {
 public:
  static constexpr int kMinMaxLevel = 99;

  // Reads the whole table.
  LevelUpUnlockConfig();

  // Reads the whole table and keeps the first row of each level; every row
  // raises the maximum level. The rows read (none when the table is gone).
  std::vector<config::levelup_module_unlock_config> GetLevelupUnlockConfigAll();
  // The row of level `id`, or null.
  const config::levelup_module_unlock_config* GetLevelupUnlockConfig(int id);
  int GetConfigMaxLevel() const { return maxLevel; }

 private:
  std::map<int, config::levelup_module_unlock_config> mConfigs;
  int maxLevel = kMinMaxLevel;
};
