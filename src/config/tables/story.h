#pragma once
// Story tables: dialogues by trigger and their steps, the chapters of the
// story review and their entries, and the staged scenes (operas).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/opera_config.pb.h"
#include "config_rows/story_review_config.pb.h"
#include "config_rows/story_review_item_config.pb.h"
#include "config_rows/talk_config.pb.h"
#include "config_rows/talk_node_config.pb.h"

class StoryData {
 public:
  int talkId = 0;
  int triggerType = 0;
  int triggerValue = 0;
  std::vector<int> nodes;  // talk_node_config keys, in order
  std::string music;
};

class StoryReviewData {
 public:
  int ChapterId = 0;
  std::string chapterIcon;
  std::string Name;
  std::vector<int> StoryList;  // story_review_item_config keys, in order
};

class StoryItemData {
 public:
  int ItemId = 0;
  int StoryId = 0;
  int FaceId = 0;
  std::string Title;
  std::string Describe;
  int ItemColor = 0;
};

class OperaConfigData {
 public:
  int operaId = 0;
  std::string path;
};

class StoryConfig : public BaseProtoData {
 public:
  // Reads the whole table; without it there are no dialogues.
  StoryConfig();

  const StoryData* GetTalkById(int id) const;
  // The dialogues of a trigger type (the same list every time), or null.
  const std::vector<const StoryData*>* GetStoryListByTrigger(int triggerType) const;
  const std::vector<StoryData>& getAllStoryData() const { return mList; }

 private:
  std::vector<StoryData> mList;
  std::map<int, std::vector<const StoryData*>> m_dict;
};

class TalkNodeConfig : public BaseProtoData {
 public:
  // Read anew on every call; a missing step is logged.
  std::unique_ptr<config::DBTalkNode> GetTalkNode(int id) const;
  std::vector<config::DBTalkNode> GetTalkNodes(const std::vector<int>& ids) const;
};

class StoryReiviewConfig : public BaseProtoData {
 public:
  // Reads the whole table.
  StoryReiviewConfig();

  const StoryReviewData* GetStoryReviewDataById(int id) const;
  const std::vector<StoryReviewData>& chapters() const { return mList; }

 private:
  std::vector<StoryReviewData> mList;
};

// Not registered: the review screen makes one when it fills a chapter.
class StoryItemConfig : public BaseProtoData {
 public:
  std::vector<StoryItemData> GetStoryItemList(const std::vector<int>& list) const;
};

class OperaConfig : public BaseProtoData {
 public:
  const OperaConfigData* getOperaConfigData(int operaId);

 private:
  std::unordered_map<int, OperaConfigData> mConfigs;
};
