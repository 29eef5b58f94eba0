/*
 * Hands out guqin pieces, node levels and poems as the table rows themselves. Pieces are loaded
 * whole in the constructor into a list, with a map of pointers for access by id. Nodes and poems
 * are fetched one by one and cached.
 */
#include "config/tables/qinqu.h"

#include <string>

#include "config/config_log.h"
#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER_APART(QinquConfig, 92);
REGISTER_CONFIG_WRAPPER(QinquNodeConfig, 93);
REGISTER_CONFIG_WRAPPER(QinquPoemConfig, 94);

QinquConfig::QinquConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::DBQinqu>(ConfigFile::qinqu_config);
  if (!rows || rows->empty()) {
    config_log::Error("Curren qinqu config is error.");
    return;
  }
  mList = std::move(*rows);
  // The pointers lead into mList, so the list must be in place first and must not grow or be
  // replaced later. If an id repeats, the map keeps the first row while the list holds both.
  for (const auto& row : mList) mDict.try_emplace(row.qinquid(), &row);
}

// The error is logged on each miss, even when the table failed to load.
const config::DBQinqu* QinquConfig::GetQinquItem(int qinquId) const {
  auto it = mDict.find(qinquId);
  if (it != mDict.end()) return it->second;
  engine::Debug::LogError("Cannot find the qinqu : " + std::to_string(qinquId));
  return nullptr;
}

const config::DBQinquNode* QinquNodeConfig::GetQinquNode(int id, int level) {
  return wrapper_support::ReadCached<config::DBQinquNode>(
      mConfigs, ConfigFile::qinqu_node_config, std::pair<int32_t, int32_t>(id, level),
      &wrapper_support::MoveRow<config::DBQinquNode>,
      [](const config::DBQinquNode& row) { return std::pair<int32_t, int32_t>(row.qinqunodeid(), row.level()); });
}

const config::DBQinquPoem* QinquPoemConfig::GetQinquPoem(int key) {
  return wrapper_support::ReadCached<config::DBQinquPoem>(mConfigs, ConfigFile::qinqu_poem_config, key,
                                                          &wrapper_support::MoveRow<config::DBQinquPoem>);
}
