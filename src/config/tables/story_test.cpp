/*
 * Checks the story wrappers against small tables: which row wins for a repeated id, what is left
 * when a table or row is missing, and how often rows are read. Each test adds its rows first and
 * then opens just the wrappers it needs. Results are compared by content, and by address where the
 * same object must come back.
 */
#include "config/tables/story.h"

#include "config/config_test_support.h"

namespace {

class StoryTest : public WrapperTest {};

TEST_F(StoryTest, DialoguesByIdAndByTrigger) {
  config::talk_config a, b, c;
  a.set_talkid(1);
  a.set_triggertype(2);
  a.set_triggervalue(101);
  a.add_externparam(5);
  a.add_externparam(6);
  a.set_music("story_theme");
  b.set_talkid(2);
  b.set_triggertype(3);
  c.set_talkid(1);  // the same id again
  c.set_triggertype(2);
  c.set_triggervalue(202);
  AddRowAt(ConfigFile::talk_config, "1", a);
  AddRowAt(ConfigFile::talk_config, "2", b);
  AddRowAt(ConfigFile::talk_config, "3", c);
  // Has to follow the AddRowAt calls, because the StoryConfig constructor reads the whole table
  // and does not look at it again.
  Open({"StoryConfig"});
  auto& stories = Proto<StoryConfig>();
  const StoryData* first = stories.GetTalkById(1);
  ASSERT_TRUE(first);
  // Rows 1 and 3 share id 1; the search stops at the first, so the value is 101 and not 202.
  EXPECT_EQ(first->triggerValue, 101);
  EXPECT_EQ(first->nodes, (std::vector<int>{5, 6}));
  EXPECT_EQ(first->music, "story_theme");
  const auto* two = stories.GetStoryListByTrigger(2);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  // The trigger list points at the same objects that GetTalkById returns, and it keeps both rows
  // with id 1.
  EXPECT_EQ((*two)[0], first);
  EXPECT_EQ((*two)[1]->triggerValue, 202);
  EXPECT_EQ(stories.GetStoryListByTrigger(2), two);
  EXPECT_FALSE(stories.GetStoryListByTrigger(9));
  EXPECT_EQ(stories.getAllStoryData().size(), 3u);
}

// No rows are added, so the constructors find nothing to load. The wrappers must still answer
// queries with empty lists and null.
TEST_F(StoryTest, WithoutTheirTablesThereAreNoDialoguesOrChapters) {
  Open({"StoryConfig", "StoryReiviewConfig"});
  EXPECT_TRUE(Proto<StoryConfig>().getAllStoryData().empty());
  EXPECT_FALSE(Proto<StoryConfig>().GetStoryListByTrigger(0));
  EXPECT_TRUE(Proto<StoryReiviewConfig>().chapters().empty());
  EXPECT_FALSE(Proto<StoryReiviewConfig>().GetStoryReviewDataById(1));
}

TEST_F(StoryTest, DialogueStepsAreReadEachTimeAndMissingOnesLogged) {
  AddRows(ConfigFile::talk_node_config, R"(
    row { TalkNodeId: 5 Type: 1 StringParam1: "Hello" Speaker: 2 ResId1: 10 Style1: 1 ResId2: 20 Style2: 2 TalkBgRes: "bg" StayTime: 3 }
  )");
  Open({"TalkNodeConfig"});
  auto& nodes = Proto<TalkNodeConfig>();
  std::vector<config::DBTalkNode> got = nodes.GetTalkNodes({5, 6});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].stringparam1(), "Hello");
  EXPECT_EQ(got[0].speaker(), 2);
  EXPECT_EQ(got[0].talkbgres(), "bg");
  EXPECT_EQ(errorsLogged("@Ce hua, can not find the talk_node_config : 6"), 1);
  EXPECT_EQ(errorsLogged("talk_node_config : 5"), 0);
  EXPECT_TRUE(nodes.GetTalkNode(5));
  // Step 5 is read twice, once in the list and once alone, as nothing is cached. The missing step
  // 6 does not count here.
  EXPECT_EQ(reads(ConfigFile::talk_node_config), 2);
}

TEST_F(StoryTest, ChaptersAndTheirEntries) {
  AddRows(ConfigFile::story_review_config, R"(
    row { ChapterId: 1 chapterIcon: "ch1" Name: "Arrival" StoryList: [11, 12, 13] }
    row { ChapterId: 2 Name: "Court" }
  )");
  // Chapter 1 lists 11, 12 and 13, but 12 has no row here, so two entries are expected below.
  AddRows(ConfigFile::story_review_item_config, R"(
    row { ItmeId: 11 StoryId: 101 FaceId: 3 Title: "Gate" Describe: "At the gate" ItemColor: 2 }
    row { ItmeId: 13 StoryId: 103 }
  )");
  Open({"StoryReiviewConfig"});
  auto& review = Proto<StoryReiviewConfig>();
  ASSERT_EQ(review.chapters().size(), 2u);
  const StoryReviewData* one = review.GetStoryReviewDataById(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->chapterIcon, "ch1");
  EXPECT_EQ(one->Name, "Arrival");
  StoryItemConfig items;  // made by the screen, not registered
  // The manager returns null for a wrapper that is not registered, which is why the test builds
  // its own instance.
  EXPECT_FALSE(ProtoManager::Instance().getProto<StoryItemConfig>());
  std::vector<StoryItemData> entries = items.GetStoryItemList(one->StoryList);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].ItemId, 11);
  EXPECT_EQ(entries[0].StoryId, 101);
  EXPECT_EQ(entries[0].FaceId, 3);
  EXPECT_EQ(entries[0].Title, "Gate");
  EXPECT_EQ(entries[0].Describe, "At the gate");
  EXPECT_EQ(entries[0].ItemColor, 2);
  EXPECT_EQ(entries[1].ItemId, 13);
  // Entries follow the order of the requested ids, not that of the table.
  EXPECT_EQ(items.GetStoryItemList({13, 11}).front().ItemId, 13);
  EXPECT_TRUE(items.GetStoryItemList({}).empty());
}

TEST_F(StoryTest, OperasAreCachedAndMissingOnesReadAgain) {
  AddRows(ConfigFile::opera_config, R"(row { OperaId: 4 Path: "opera/wedding" })");
  Open({"OperaConfig"});
  auto& operas = Proto<OperaConfig>();
  const OperaConfigData* opera = operas.getOperaConfigData(4);
  ASSERT_TRUE(opera);
  EXPECT_EQ(opera->path, "opera/wedding");
  EXPECT_EQ(operas.getOperaConfigData(4), opera);
  EXPECT_FALSE(operas.getOperaConfigData(5));
  EXPECT_FALSE(operas.getOperaConfigData(5));
  // One lookup for opera 4, none for its repeat, and two for opera 5, since misses are not cached.
  EXPECT_EQ(lookups(ConfigFile::opera_config), 3);
}

}  // namespace
