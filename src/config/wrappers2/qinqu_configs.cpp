/*
 * Reads the main qinqu table whole at construction, while nodes and poems are read row by row when
 * asked for and then kept.
 */
#include "config/wrappers2/qinqu_configs.h"

#include <string>

#include "config/wrapper_registry.h"
#include "config/wrappers2/table_reads.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(QinquConfig, 92);
REGISTER_CONFIG_WRAPPER(QinquNodeConfig, 93);
REGISTER_CONFIG_WRAPPER(QinquPoemConfig, 94);

QinquConfig::QinquConfig() {
  auto rows = table_reads::Whole<config::DBQinqu>(ConfigFile::qinqu_config);
  // A table without rows counts as an error just like a failed read; both leave the list and the
  // dictionary empty.
  if (!rows || rows->empty()) {
    engine::Debug::LogError("Curren qinqu config is error.");
    return;
  }
  mList = std::move(*rows);
  // The dictionary points into mList, so it is filled only once the list is in place, and mList
  // must not grow or be reordered afterwards. For a repeated qinquid the first row wins.
  for (const auto& row : mList) mDict.try_emplace(row.qinquid(), &row);
}

const config::DBQinqu* QinquConfig::GetQinquItem(int qinquId) const {
  auto it = mDict.find(qinquId);
  if (it != mDict.end()) return it->second;
  engine::Debug::LogError("Cannot find the qinqu : " + std::to_string(qinquId));
  return nullptr;
}

const config::DBQinquNode* QinquNodeConfig::GetQinquNode(int id, int level) {
  auto it = mConfigs.find({id, level});
  if (it != mConfigs.end()) return it->second.get();
  auto row = table_reads::Row2<config::DBQinquNode>(ConfigFile::qinqu_node_config, id, level);
  if (!row) return nullptr;
  // Built from the row's own numbers before the row is moved into the map.
  std::pair<int, int> key{row->qinqunodeid(), row->level()};
  mConfigs.try_emplace(key, std::move(row));
  it = mConfigs.find({id, level});
  return it == mConfigs.end() ? nullptr : it->second.get();
}

const config::DBQinquPoem* QinquPoemConfig::GetQinquPoem(int key) {
  // No id function is passed, so the row is kept under the key asked for.
  return mConfigs.Get(ConfigFile::qinqu_poem_config, key);
}
