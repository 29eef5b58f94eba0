/*
 * Checks the four tutorial wrappers: guides by id and trigger, steps, talk nodes and link panels.
 * Each test that needs tables puts its rows into the pack before Open reads it; the word clean-up
 * is tested directly on a row. Lookup and read counts separate what is cached from what is fetched
 * on each call: a lookup counts even when no row is found, a read only when one is.
 */
#include "config/tables/guide.h"

#include "config/config_test_support.h"

namespace {

class GuideTest : public WrapperTest {};

TEST_F(GuideTest, GuidesByIdAndByTrigger) {
  config::DBGuideTrigger a, b, c;
  a.set_guideid(1);
  a.set_triggertype(5);
  a.set_minlevel(3);
  a.set_maxlevel(10);
  a.set_triggervalue("stage_1");
  a.set_funcpanel("TeamPanel");
  a.set_funcpanelparam("p");
  a.add_actions(11);
  a.add_actions(12);
  a.set_linkpanelid(4);
  a.set_linkpanels("x,y");
  a.set_forcetopanel(1);
  a.set_forcetoparam("force");
  a.set_tabid(2);
  a.add_heroid(10001);
  b.set_guideid(2);
  b.set_triggertype(6);
  c.set_guideid(1);  // the same id again, later in the table
  c.set_triggertype(5);
  c.set_minlevel(99);
  // The rows are stored under keys of their own, which need not equal the guide id, so two rows
  // can both carry guide id 1.
  AddRowAt(ConfigFile::guide_config, "1", a);
  AddRowAt(ConfigFile::guide_config, "2", b);
  AddRowAt(ConfigFile::guide_config, "3", c);
  Open({"GuideConfig"});
  auto& guides = Proto<GuideConfig>();
  const GuideData* first = guides.GetGuideDataById(1);
  ASSERT_TRUE(first);
  // Level 3 and not 99 shows that the first of the two rows with id 1 was found.
  EXPECT_EQ(first->level, 3);
  EXPECT_EQ(first->maxLevel, 10);
  EXPECT_EQ(first->triggerValue, "stage_1");
  EXPECT_EQ(first->funcPanel, "TeamPanel");
  EXPECT_EQ(first->funcPanelParam, "p");
  EXPECT_EQ(first->GuideActions, (std::vector<int>{11, 12}));
  EXPECT_EQ(first->linkPanelId, 4);
  EXPECT_EQ(first->linkPanels, "x,y");
  EXPECT_EQ(first->forceToPanel, 1);
  EXPECT_EQ(first->param, "force");
  EXPECT_EQ(first->tabId, 2);
  EXPECT_EQ(first->HeroId, (std::vector<int>{10001}));
  const auto* five = guides.GetGuideDataByTrigger(5);
  ASSERT_TRUE(five);
  ASSERT_EQ(five->size(), 2u);
  // The same address, not just equal content: the trigger index points into the list of guides
  // instead of holding copies.
  EXPECT_EQ((*five)[0], first);
  EXPECT_EQ((*five)[1]->level, 99);
  // Asking again gives the very same list, so callers may hold on to the pointer.
  EXPECT_EQ(guides.GetGuideDataByTrigger(5), five);
  EXPECT_FALSE(guides.GetGuideDataByTrigger(7));
  EXPECT_EQ(guides.guides().size(), 3u);
  EXPECT_FALSE(guides.GetGuideDataById(3));
}

TEST_F(GuideTest, WithoutTheGuideTableThereAreNoGuides) {
  Open({"GuideConfig"});
  // 0 is the default of both fields, so a stray empty guide would be found here.
  EXPECT_FALSE(Proto<GuideConfig>().GetGuideDataByTrigger(0));
  EXPECT_FALSE(Proto<GuideConfig>().GetGuideDataById(0));
}

TEST_F(GuideTest, StepsAreReadAnewInTheOrderAsked) {
  AddRows(ConfigFile::guide_action_config, R"(
    row { GuideId: 1 GuideActionType: 2 Complete: 1 PositionType: 3 Position { x: 10 y: -20 } Size { x: 100 y: 50 }
          TalkNodeId: 7 Delay: 0.5 StayTime: 2 ButtonKey: "btn_ok" LinkId: 9 }
    row { GuideId: 3 }
  )");
  Open({"GuideActionConfig"});
  auto& steps = Proto<GuideActionConfig>();
  struct Case {
    const char* name;
    std::vector<int> ids;
    std::vector<int> guideIds;
  };
  // A missing id leaves no gap, the order of the request is kept rather than that of the table,
  // and a repeated id gives a repeated step.
  const Case cases[] = {
      {"missing id skipped", {3, 99, 1}, {3, 1}},
      {"empty", {}, {}},
      {"repeated", {1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (const ActionData& a : steps.GetActionsList(c.ids)) got.push_back(a.GuideId);
    EXPECT_EQ(got, c.guideIds) << c.name;
  }
  std::vector<ActionData> one = steps.GetActionsList({1, 3});
  EXPECT_EQ(one[0].Position.x, 10);
  EXPECT_EQ(one[0].Position.y, -20);
  EXPECT_EQ(one[0].Size.x, 100);
  EXPECT_FLOAT_EQ(one[0].Delay, 0.5f);
  EXPECT_FLOAT_EQ(one[0].StayTime, 2);
  EXPECT_EQ(one[0].buttonkey, "btn_ok");
  EXPECT_EQ(one[0].LinkId, 9);
  EXPECT_EQ(one[0].TalkNodeId, 7);
  EXPECT_EQ(one[0].GuideActionType, 2);
  EXPECT_EQ(one[0].Complete, 1);
  EXPECT_EQ(one[0].PositionType, 3);
  // Row 3 sets neither vector, so both read as zero.
  EXPECT_EQ(one[1].Position.x, 0);
  EXPECT_EQ(one[1].Size.y, 0);
  // Counts the rows found: 2 for {3, 99, 1}, none for the empty list, 2 for {1, 1} and 2 for {1,
  // 3}. The repeats show that steps are not cached.
  EXPECT_EQ(reads(ConfigFile::guide_action_config), 6);
}

TEST_F(GuideTest, AbsentVectorsReadAsZero) {
  // Bytes without the embedded vectors at all, as an older writer left them.
  config::DBGuideAction row;
  row.set_guideid(4);
  // The serialized row goes into the pack as it is, under its id written as text.
  pack_.AddRaw(static_cast<int32_t>(ConfigFile::guide_action_config), "4", row.SerializeAsString());
  config::guide_talk_node_config node;
  node.set_talkid(8);
  node.set_words("hi");
  pack_.AddRaw(static_cast<int32_t>(ConfigFile::guide_talk_node_config), "8", node.SerializeAsString());
  Open({"GuideActionConfig", "GuideTalkNodeConfig"});
  std::vector<ActionData> actions = Proto<GuideActionConfig>().GetActionsList({4});
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Position.x, 0);
  EXPECT_EQ(actions[0].Size.x, 0);
  const TalkNode* talk = Proto<GuideTalkNodeConfig>().GetGuideTalkNode(8);
  ASSERT_TRUE(talk);
  // One coordinate of each vector is enough to show that an absent position gives zero.
  EXPECT_EQ(talk->BodyPos.x, 0);
  EXPECT_EQ(talk->NodePos.y, 0);
}

TEST_F(GuideTest, TalkWordsAreNormalised) {
  struct Case {
    const char* name;
    const char* words;
    const char* expected;
  };
  // In these literals a double backslash is one backslash in the row, so \\n is the two-character
  // mark that becomes a break, while \n is a real line end, trimmed at the edges. A backslash
  // before another letter stays as it is.
  const Case cases[] = {
      {"outer spaces and an escaped break", "  first\\nsecond  ", "first\nsecond"},
      {"two breaks", "a\\nb\\nc", "a\nb\nc"},
      {"tabs and line ends", "\t\r\nword\n", "word"},
      {"a lone backslash", "a\\b", "a\\b"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    config::guide_talk_node_config row;
    row.set_words(c.words);
    // transitionClass is static and needs no table, so the rows are passed to it directly.
    EXPECT_EQ(GuideTalkNodeConfig::transitionClass(row).Words, c.expected) << c.name;
  }
}

TEST_F(GuideTest, TalkNodesAreCachedAndMissingOnesReadAgain) {
  AddRows(ConfigFile::guide_talk_node_config, R"(
    row { TalkId: 5 TalkRes: "guide_girl" TalkStyle: 1 BodyResId: 3 BodyPos { x: 1 y: 2 } BodyStyle: 4
          WordsPos { x: 5 y: 6 } WordsWidth: 300 Words: "Hello" Music: "talk" }
  )");
  Open({"GuideTalkNodeConfig"});
  auto& talks = Proto<GuideTalkNodeConfig>();
  const TalkNode* node = talks.GetGuideTalkNode(5);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->TalkRes, "guide_girl");
  EXPECT_EQ(node->TalkStyle, 1);
  EXPECT_EQ(node->BodyResId, 3);
  EXPECT_EQ(node->BodyPos.y, 2);
  EXPECT_EQ(node->BodyStyle, 4);
  // NodePos is filled from the WordsPos column.
  EXPECT_EQ(node->NodePos.x, 5);
  EXPECT_EQ(node->WordsWidth, 300);
  EXPECT_EQ(node->Music, "talk");
  EXPECT_EQ(talks.GetGuideTalkNode(5), node);
  EXPECT_FALSE(talks.GetGuideTalkNode(6));
  EXPECT_FALSE(talks.GetGuideTalkNode(6));
  // Node 5 is looked up once and then kept; node 6 has no row and is looked up on both asks. Just
  // one of the three lookups found a row.
  EXPECT_EQ(lookups(ConfigFile::guide_talk_node_config), 3);
  EXPECT_EQ(reads(ConfigFile::guide_talk_node_config), 1);
}

TEST_F(GuideTest, LinkPanelsAreCached) {
  AddRows(ConfigFile::guide_link_panel_config, R"(
    row { LinkPanelID: 2 TalkRes: "girl" TalkWorlds: "Go there" JumpToPanel: "ShopPanel" PanelParam: "1" Music: "m" }
  )");
  Open({"GuideLinkPanelConfig"});
  auto& links = Proto<GuideLinkPanelConfig>();
  const config::DBGuideLinkPanel* link = links.GetGuideLinkPanel(2);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->jumptopanel(), "ShopPanel");
  EXPECT_EQ(link->talkworlds(), "Go there");
  // An equal pointer means the second ask returned the kept row, not a new copy.
  EXPECT_EQ(links.GetGuideLinkPanel(2), link);
  EXPECT_FALSE(links.GetGuideLinkPanel(3));
  EXPECT_FALSE(links.GetGuideLinkPanel(3));
  // One lookup for panel 2 and two for panel 3, since a missing panel is not remembered.
  EXPECT_EQ(lookups(ConfigFile::guide_link_panel_config), 3);
}

}  // namespace
