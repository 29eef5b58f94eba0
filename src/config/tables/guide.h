#pragma once
// Tutorial tables: guides by trigger, their steps, link panels and the guide
// figure's speech bubbles.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/guide_action_config.pb.h"
#include "config_rows/guide_config.pb.h"
#include "config_rows/guide_link_panel_config.pb.h"
#include "config_rows/guide_talk_node_config.pb.h"
#include "engine/math.h"

class GuideData {
 public:
  int guideId = 0;
  int level = 0;
  int maxLevel = 0;
  int triggerType = 0;
  std::string triggerValue;
  std::string funcPanel;
  std::string funcPanelParam;
  std::vector<int> GuideActions;
  int linkPanelId = 0;
  std::string linkPanels;
  int forceToPanel = 0;
  std::string param;
  int tabId = 0;
  std::vector<int> HeroId;
};

class ActionData {
 public:
  int GuideId = 0;
  int GuideActionType = 0;
  int Complete = 0;
  int PositionType = 0;
  engine::Vector2 Position;
  engine::Vector2 Size;
  int TalkNodeId = 0;
  float Delay = 0;
  float StayTime = 0;
  std::string buttonkey;
  int LinkId = 0;
};

class TalkNode {
 public:
  int TalkId = 0;
  int TalkStyle = 0;
  int BodyResId = 0;
  engine::Vector2 BodyPos;
  int BodyStyle = 0;
  engine::Vector2 NodePos;
  int WordsWidth = 0;
  std::string Words;
  std::string TalkRes;
  std::string Music;
};

class GuideConfig : public BaseProtoData {
 public:
  // Reads the whole table; without it there are no guides.
  GuideConfig();

  const GuideData* GetGuideDataById(int id) const;
  // The guides of a trigger type in table order (the same list every time),
  // or null when no guide has it.
  const std::vector<const GuideData*>* GetGuideDataByTrigger(int trigger) const;
  const std::vector<GuideData>& guides() const { return mList; }

 private:
  std::vector<GuideData> mList;
  std::map<int, std::vector<const GuideData*>> mGuideData;
};

class GuideActionConfig : public BaseProtoData {
 public:
  // Fresh steps for the ids that have a row, in the order given; read anew on
  // every call.
  std::vector<ActionData> GetActionsList(const std::vector<int>& list) const;
};

class GuideLinkPanelConfig : public BaseProtoData {
 public:
  const config::DBGuideLinkPanel* GetGuideLinkPanel(int id);

 private:
  std::unordered_map<int, config::DBGuideLinkPanel> mConfigs;
};

class GuideTalkNodeConfig : public BaseProtoData {
 public:
  const TalkNode* GetGuideTalkNode(int nodeId);
  // Trims the words and turns each backslash-n into a line break; absent
  // positions read as zero.
  static TalkNode transitionClass(const config::guide_talk_node_config& row);

 private:
  std::unordered_map<int, TalkNode> mDict;
};
