/*
 * Serves the story tables in three ways, depending on the wrapper. Dialogues and review chapters
 * are loaded whole in the constructors and then only searched. Dialogue steps and review entries
 * are read by key on every call, and operas are cached once found. The id lists link the levels: a
 * dialogue's nodes are keys for GetTalkNodes, and a chapter's StoryList holds keys for
 * GetStoryItemList.
 */
#include "config/tables/story.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(OperaConfig, 53);
REGISTER_CONFIG_WRAPPER(TalkNodeConfig, 63);
REGISTER_CONFIG_WRAPPER_APART(StoryConfig, 64);
REGISTER_CONFIG_WRAPPER_APART(StoryReiviewConfig, 115);

StoryConfig::StoryConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::talk_config>(ConfigFile::talk_config);
  if (!rows) return;
  // If the vector grew past its capacity it would move its elements and leave the pointers in
  // m_dict dangling, so the loop must not add more than one entry per row.
  mList.reserve(rows->size());  // the trigger lists point into it
  for (const auto& row : *rows) {
    mList.push_back({row.talkid(), row.triggertype(), row.triggervalue(), wrapper_support::ToVector(row.externparam()),
                     row.music()});
    m_dict[mList.back().triggerType].push_back(&mList.back());
  }
}

// Searches in table order, so the first row wins when an id occurs twice; the trigger lists still
// hold both rows.
const StoryData* StoryConfig::GetTalkById(int id) const {
  for (const StoryData& data : mList)
    if (data.talkId == id) return &data;
  return nullptr;
}

const std::vector<const StoryData*>* StoryConfig::GetStoryListByTrigger(int triggerType) const {
  return wrapper_support::Find(m_dict, triggerType);
}

std::unique_ptr<config::DBTalkNode> TalkNodeConfig::GetTalkNode(int id) const {
  auto row = wrapper_support::ReadRow<config::DBTalkNode>(ConfigFile::talk_node_config, id);
  if (!row) engine::Debug::LogError("@Ce hua, can not find the talk_node_config : " + std::to_string(id));
  return row;
}

// Missing steps are left out, so the result can be shorter than ids and positions in the two need
// not match.
std::vector<config::DBTalkNode> TalkNodeConfig::GetTalkNodes(const std::vector<int>& ids) const {
  std::vector<config::DBTalkNode> nodes;
  for (int id : ids)
    if (auto row = GetTalkNode(id)) nodes.push_back(std::move(*row));
  return nodes;
}

StoryReiviewConfig::StoryReiviewConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::story_review_config>(ConfigFile::story_review_config);
  if (!rows) return;
  for (const auto& row : *rows)
    mList.push_back({row.chapterid(), row.chaptericon(), row.name(), wrapper_support::ToVector(row.storylist())});
}

const StoryReviewData* StoryReiviewConfig::GetStoryReviewDataById(int id) const {
  for (const StoryReviewData& data : mList)
    if (data.ChapterId == id) return &data;
  return nullptr;
}

std::vector<StoryItemData> StoryItemConfig::GetStoryItemList(const std::vector<int>& list) const {
  std::vector<StoryItemData> items;
  for (int id : list) {
    auto row = wrapper_support::ReadRow<config::story_review_item_config>(ConfigFile::story_review_item_config, id);
    // An entry without a row is skipped without a log message, unlike a missing dialogue step.
    if (!row) continue;
    items.push_back({row->itmeid(), row->storyid(), row->faceid(), row->title(), row->describe(), row->itemcolor()});
  }
  return items;
}

// The first lambda converts a found row, the second tells which key the row carries. Pointers
// refer to entries of mConfigs.
const OperaConfigData* OperaConfig::getOperaConfigData(int operaId) {
  return wrapper_support::ReadCached<config::opera_config>(
      mConfigs, ConfigFile::opera_config, operaId, [](const auto& row) { return OperaConfigData{row.operaid(), row.path()}; },
      [](const auto& row) { return row.operaid(); });
}
