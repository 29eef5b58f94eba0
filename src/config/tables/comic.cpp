/*
 * Serves the rows behind comic pages, from triggers through templates and cells to speech nodes.
 * Triggers are loaded whole and searched in memory, while the other three tables are read by id on
 * demand and kept. Each wrapper resolves a single step, so the caller follows the ids from one to
 * the next.
 */
#include "config/tables/comic.h"

#include "config/wrapper_registry.h"

REGISTER_CONFIG_WRAPPER_APART(ComicTriggerConfig, 95);
REGISTER_CONFIG_WRAPPER(ComicTplConfig, 96);
REGISTER_CONFIG_WRAPPER(ComicCellConfig, 97);
REGISTER_CONFIG_WRAPPER(ComicNodeConfig, 98);

ComicTriggerConfig::ComicTriggerConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::DBComicTrigger>(ConfigFile::comic_trigger);
  // The cached lists point into mList, so it must not grow or be replaced after this.
  if (rows) mList = std::move(*rows);
}

const std::vector<const config::DBComicTrigger*>& ComicTriggerConfig::GetComicTriggers(int triggerType) {
  auto it = mDict.find(triggerType);
  if (it != mDict.end()) return it->second;
  std::vector<const config::DBComicTrigger*> rows;
  for (const auto& row : mList)
    if (row.triggertype() == triggerType) rows.push_back(&row);
  // A type without rows is stored as an empty list too, so it is scanned for only once. Adding
  // types to a std::map leaves references returned earlier valid.
  return mDict.emplace(triggerType, std::move(rows)).first->second;
}

const config::DBComicTrigger* ComicTriggerConfig::GetComicTrigger(int triggerId) const {
  // With a repeated trigger id, the earliest row in the table wins.
  for (const auto& row : mList)
    if (row.triggerid() == triggerId) return &row;
  return nullptr;
}

const config::DBComicTpl* ComicTplConfig::GetComicTpl(int tplId) {
  return wrapper_support::ReadCached<config::DBComicTpl>(mConfigs, ConfigFile::comic_TPL, tplId,
                                                    &wrapper_support::MoveRow<config::DBComicTpl>,
                                                    [](const config::DBComicTpl& r) { return r.tplid(); });
}

const config::DBComicCell* ComicCellConfig::GetComicCell(int cellId) {
  return wrapper_support::ReadCached<config::DBComicCell>(mConfigs, ConfigFile::comic_cell, cellId,
                                                    &wrapper_support::MoveRow<config::DBComicCell>,
                                                    [](const config::DBComicCell& r) { return r.comiccell(); });
}

const config::DBComicNode* ComicNodeConfig::GetComicNode(int nodeId) {
  if (nodeId == 0) return nullptr;
  return wrapper_support::ReadCached<config::DBComicNode>(mConfigs, ConfigFile::comic_node, nodeId,
                                                    &wrapper_support::MoveRow<config::DBComicNode>,
                                                    [](const config::DBComicNode& r) { return r.nodeid(); });
}
