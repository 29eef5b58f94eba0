/*
 * Serves named values, loading tips, background paths and the icon preload list from their config
 * tables. Game values and backgrounds are read by key on demand and cached, while the tips are
 * loaded whole when their wrapper is constructed. The icon list is returned to the caller and not
 * stored here.
 */
#include "config/tables/game_values.h"

#include "config/db_proto_manager.h"
#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/background_tex_config.pb.h"
#include "config_rows/game_config.pb.h"
#include "config_rows/icon_preload_config.pb.h"
#include "config_rows/loadingtips_config.pb.h"
#include "engine/random.h"

REGISTER_CONFIG_WRAPPER(GameConfig, 1);
REGISTER_CONFIG_WRAPPER(BackgroundTexConfig, 3);
REGISTER_CONFIG_WRAPPER_APART(LoadingTipConfig, 49);

std::string GameConfig::getGameValue(const std::string& key) {
  // The cache holds the finished text, so a number is converted once. A row with value 0 gives
  // "0", which stays distinct from the "" of a missing row.
  const std::string* value = wrapper_support::ReadCached<config::game_config>(
      mConfigs, ConfigFile::game_config, key, [](const config::game_config& row) { return std::to_string(row.value()); });
  return value ? *value : std::string();
}

LoadingTipConfig::LoadingTipConfig() {
  for (const auto& row : wrapper_support::ReadWholeTable<config::loadingtips_config>(ConfigFile::loadingtips_config))
    mConfigs.push_back(transitionClass(row));
}

LoadingTipData LoadingTipConfig::transitionClass(const config::loadingtips_config& lc) {
  LoadingTipData data;
  // The number is taken over as a set of bits: type 3 marks a tip as both Tips and Motto.
  data.tipType = static_cast<LoadingTipType>(lc.type());
  data.minLevel = lc.minlevel();
  data.maxLevel = lc.maxlevel();
  data.content = lc.content();
  data.sign = lc.sign();
  return data;
}

const LoadingTipData* LoadingTipConfig::getTip(LoadingTipType type, int level) const {
  // Holds pointers into mConfigs, so the tip returned is valid only as long as this wrapper.
  std::vector<const LoadingTipData*> candidates;
  for (const LoadingTipData& tip : mConfigs) {
    // One shared bit is enough. A `type` of 0 shares none and gives null.
    if ((static_cast<int32_t>(tip.tipType) & static_cast<int32_t>(type)) == 0) continue;
    // A maxLevel below 1 lifts the level limit altogether, minLevel included: 10 to 0 fits level
    // 1. Otherwise both ends count, so 10 to 20 fits 10 and 20.
    bool fits = tip.maxLevel < 1 || (tip.minLevel <= level && level <= tip.maxLevel);
    if (fits) candidates.push_back(&tip);
  }
  // Must precede the draw, which needs at least one candidate to index.
  if (candidates.empty()) return nullptr;
  return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

std::string BackgroundTexConfig::GetTexPath(int id) {
  const std::string* path = wrapper_support::ReadCached<config::background_tex_config>(
      mConfigs, ConfigFile::background_tex_config, id, [](const auto& row) { return row.texturepath(); });
  return path ? *path : std::string();
}

std::optional<std::vector<std::string>> ReadIconPreloadList() {
  auto rows = wrapper_support::TryReadWholeTable<config::DBIconPath>(ConfigFile::icon_preload_config);
  // A failed read gives no value, whereas a table without rows gives an empty list.
  if (!rows) return std::nullopt;
  std::vector<std::string> icons;
  icons.reserve(rows->size());
  for (const auto& row : *rows) icons.push_back(row.iconres());
  return icons;
}
