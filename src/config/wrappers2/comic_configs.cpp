/*
 * Gives access to the comic tables. Triggers are loaded whole at construction and then filtered or
 * searched in memory, while templates, cells and nodes are fetched by id through mConfigs.
 */
#include "config/wrappers2/comic_configs.h"

#include "config/wrapper_registry.h"

REGISTER_CONFIG_WRAPPER(ComicTriggerConfig, 95);
REGISTER_CONFIG_WRAPPER(ComicTplConfig, 96);
REGISTER_CONFIG_WRAPPER(ComicCellConfig, 97);
REGISTER_CONFIG_WRAPPER(ComicNodeConfig, 98);

ComicTriggerConfig::ComicTriggerConfig() {
  auto rows = table_reads::Whole<config::DBComicTrigger>(ConfigFile::comic_trigger);
  if (rows) mList = std::move(*rows);
}

const std::vector<const config::DBComicTrigger*>& ComicTriggerConfig::GetComicTriggers(int triggerType) {
  auto it = mDict.find(triggerType);
  if (it != mDict.end()) return it->second;
  std::vector<const config::DBComicTrigger*> rows;
  // The pointers lead into mList, so that vector must not grow or be reassigned once a list has
  // been handed out.
  for (const auto& row : mList)
    if (row.triggertype() == triggerType) rows.push_back(&row);
  // A type without triggers is stored as an empty list, so the rows are not scanned for it again.
  return mDict.emplace(triggerType, std::move(rows)).first->second;
}

// A linear scan; of several rows with one id the first wins.
const config::DBComicTrigger* ComicTriggerConfig::GetComicTrigger(int triggerId) const {
  for (const auto& row : mList)
    if (row.triggerid() == triggerId) return &row;
  return nullptr;
}

const config::DBComicTpl* ComicTplConfig::GetComicTpl(int tplId) {
  return mConfigs.Get(ConfigFile::comic_TPL, tplId, [](const config::DBComicTpl& r) { return r.tplid(); });
}

const config::DBComicCell* ComicCellConfig::GetComicCell(int cellId) {
  return mConfigs.Get(ConfigFile::comic_cell, cellId, [](const config::DBComicCell& r) { return r.comiccell(); });
}

const config::DBComicNode* ComicNodeConfig::GetComicNode(int nodeId) {
  // Id 0 gets null without reaching the table.
  if (nodeId == 0) return nullptr;
  return mConfigs.Get(ConfigFile::comic_node, nodeId, [](const config::DBComicNode& r) { return r.nodeid(); });
}
