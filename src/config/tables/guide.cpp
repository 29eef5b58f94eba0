/*
 * Turns the tutorial tables into the guides, steps, link panels and speech bubbles that callers
 * use. GuideConfig loads its whole table when built and indexes it by trigger type. Link panels
 * and talk nodes are read when first asked for and then kept, while steps are built anew on each
 * call.
 */
#include "config/tables/guide.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "core/textutil/strings.h"

REGISTER_CONFIG_WRAPPER(GuideTalkNodeConfig, 43);
REGISTER_CONFIG_WRAPPER(GuideActionConfig, 62);
REGISTER_CONFIG_WRAPPER_APART(GuideConfig, 65);
REGISTER_CONFIG_WRAPPER(GuideLinkPanelConfig, 66);

GuideConfig::GuideConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::DBGuideTrigger>(ConfigFile::guide_config);
  if (!rows) return;
  mList.reserve(rows->size());  // the trigger lists point into it
  for (const auto& row : *rows) {
    GuideData data;
    data.guideId = row.guideid();
    data.level = row.minlevel();
    data.maxLevel = row.maxlevel();
    data.triggerType = row.triggertype();
    data.triggerValue = row.triggervalue();
    data.funcPanel = row.funcpanel();
    data.funcPanelParam = row.funcpanelparam();
    data.GuideActions = wrapper_support::ToVector(row.actions());
    data.linkPanelId = row.linkpanelid();
    data.linkPanels = row.linkpanels();
    data.forceToPanel = row.forcetopanel();
    data.param = row.forcetoparam();
    data.tabId = row.tabid();
    data.HeroId = wrapper_support::ToVector(row.heroid());
    // The guide goes into the list before its address is taken, because the index must point at
    // the stored element and not at the local one. The list may not grow after this constructor,
    // or those pointers would dangle.
    mList.push_back(std::move(data));
    mGuideData[mList.back().triggerType].push_back(&mList.back());
  }
}

const GuideData* GuideConfig::GetGuideDataById(int id) const {
  for (const GuideData& data : mList)
    if (data.guideId == id) return &data;
  return nullptr;
}

const std::vector<const GuideData*>* GuideConfig::GetGuideDataByTrigger(int trigger) const {
  return wrapper_support::Find(mGuideData, trigger);
}

std::vector<ActionData> GuideActionConfig::GetActionsList(const std::vector<int>& list) const {
  std::vector<ActionData> actions;
  for (int id : list) {
    auto row = wrapper_support::ReadRow<config::DBGuideAction>(ConfigFile::guide_action_config, id);
    // An id without a row is left out, so the result can be shorter than the request and its
    // positions need not match: {3, 99, 1} gives two steps.
    if (!row) continue;
    ActionData data;
    data.GuideId = row->guideid();
    data.GuideActionType = row->guideactiontype();
    data.Complete = row->complete();
    data.PositionType = row->positiontype();
    data.Position = wrapper_support::ToVector2(row->position());
    data.Size = wrapper_support::ToVector2(row->size());
    data.TalkNodeId = row->talknodeid();
    data.Delay = row->delay();
    data.StayTime = row->staytime();
    data.buttonkey = row->buttonkey();
    data.LinkId = row->linkid();
    actions.push_back(std::move(data));
  }
  return actions;
}

const config::DBGuideLinkPanel* GuideLinkPanelConfig::GetGuideLinkPanel(int id) {
  return wrapper_support::ReadCached<config::DBGuideLinkPanel>(mConfigs, ConfigFile::guide_link_panel_config, id,
                                                               &wrapper_support::MoveRow<config::DBGuideLinkPanel>);
}

TalkNode GuideTalkNodeConfig::transitionClass(const config::guide_talk_node_config& row) {
  TalkNode node;
  node.TalkId = row.talkid();
  node.TalkStyle = row.talkstyle();
  node.BodyResId = row.bodyresid();
  node.BodyPos = wrapper_support::ToVector2(row.bodypos());
  node.BodyStyle = row.bodystyle();
  node.NodePos = wrapper_support::ToVector2(row.wordspos());
  node.WordsWidth = row.wordswidth();
  // Trimming comes first, so a break written as backslash-n at the very end survives as a line
  // break.
  std::string words(textutil::Trim(row.words()));
  // Two characters become one, and the search goes on just behind the new break. In a\nb\nc the
  // first hit is at 1; after the replacement the next one is at 3.
  for (size_t at = words.find("\\n"); at != std::string::npos; at = words.find("\\n", at + 1)) words.replace(at, 2, "\n");
  node.Words = std::move(words);
  node.TalkRes = row.talkres();
  node.Music = row.music();
  return node;
}

const TalkNode* GuideTalkNodeConfig::GetGuideTalkNode(int nodeId) {
  // Talk nodes are kept in converted form, so the words are cleaned up once per node; a missing
  // node is not kept.
  return wrapper_support::ReadCached<config::guide_talk_node_config>(
      mDict, ConfigFile::guide_talk_node_config, nodeId, &transitionClass,
      [](const config::guide_talk_node_config& row) { return row.talkid(); });
}
