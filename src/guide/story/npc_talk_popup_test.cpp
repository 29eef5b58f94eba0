/*
 * Runs the dialogue popup through whole stories and checks node order, tap handling, shown text
 * and the one record and callback at the end. Each test writes its nodes as config rows, lets the
 * story manager trigger talk 601, and opens the popup on that story with its own list of node ids.
 * Tests then step time by hand and deliver textures when they choose, so what has to wait for a
 * load can be told apart from what waits for the clock.
 */
#include "guide/story/npc_talk_popup.h"

#include "guide/guide_test_support.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace {

using guidetest::GuideWorld;

class NpcTalkPopupTest : public GuideWorld {
 protected:
  void Open(const char* nodes, std::vector<int> ids) {
    AddRows(ConfigFile::talk_node_config, nodes);
    AddRows(ConfigFile::talk_config, "row { TalkId: 601 TriggerType: 4 TriggerValue: 5 }");
    OpenGuideTables({"TalkNodeConfig", "HeroResConfig"});
    player().roleName = "Lady Wen";
    StoryManager::Instance().InitRecord();
    StoryTrigger trigger;
    // Type and value have to match the single talk row above, or nothing triggers and no popup
    // request is there to read.
    trigger.triggerType = eStoryTrigger::PASS_BATTLE;
    trigger.triggerValue = 5;
    trigger.callBack = [this] { ++callbacks; };
    ASSERT_TRUE(StoryManager::Instance().TryToTrigger(trigger));
    // Copies the story out of the recorded popup request, so swapping in the test's node ids
    // leaves the manager's own object unchanged while the talk id stays 601.
    auto story = std::make_shared<StoryData>(*outside->popups.back().second->getValue<std::shared_ptr<StoryData>>("story"));
    story->nodes = std::move(ids);
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("story", story);
    popup = Popup<NpcTalkPopup>(NpcTalkPopup::kPath, bundle);
    ASSERT_TRUE(popup);
    Frame();
  }
  std::vector<int> Record() const {
    const auto& l = PlayerData::Instance().clientData.story_record().story_list();
    return {l.begin(), l.end()};
  }

  NpcTalkPopup* popup = nullptr;
  int callbacks = 0;
};

TEST_F(NpcTalkPopupTest, ATitleCardTakesFiveSecondsAfterItsTextureArrives) {
  Open(R"(
    row { TalkNodeId: 1 Type: 0 StringParam1: "Spring" StringParam2: "Year one" TalkBgRes: "tex/title" }
    row { TalkNodeId: 2 Type: 2 StringParam1: "Maid" StringParam2: "Hello" ResId1: 0 ResId2: 0 }
  )", {1, 2});
  EXPECT_EQ(popup->nodeIndex(), 0);
  EXPECT_FALSE(popup->canNext());
  EXPECT_EQ(outside->music.size(), 1u);
  EXPECT_EQ(outside->broadcasts, std::vector<std::string>{"off:NpcTalk:15"});
  // Nothing moves before the background arrives.
  Seconds(6.0f);
  EXPECT_EQ(popup->nodeIndex(), 0);
  EXPECT_EQ(outside->Deliver(), "tex/title");
  EXPECT_EQ(popup->_textTitle->text(), "Spring");
  // The five title phases default to one second each. 4.8 seconds falls just short of their sum of
  // 5, and the further 0.4 makes 5.2, past it.
  Seconds(4.8f);
  popup->OnClickNext(nullptr);  // taps are ignored throughout
  EXPECT_EQ(popup->nodeIndex(), 0);
  Seconds(0.4f);
  EXPECT_EQ(popup->nodeIndex(), 1);
  EXPECT_TRUE(popup->canNext());
}

TEST_F(NpcTalkPopupTest, TalkNodesNameThePlayerAndTheLastTapRecordsTheStory) {
  // The speaker "1001" shows as the player's name, and so does {0} in the words. The doubled
  // backslash survives row parsing as a backslash and an n, which the popup turns into a real line
  // break.
  Open(R"(
    row { TalkNodeId: 7 Type: 2 StringParam1: "1001" StringParam2: "Welcome, {0}.\\nSit." Speaker: 2 ResId1: 0 ResId2: 0 StayTime: 500 }
  )", {7});
  TalkNodeView* talk = popup->_talkNode.get();
  ASSERT_TRUE(talk);
  EXPECT_EQ(talk->_speakerName->text(), "Lady Wen");
  EXPECT_EQ(talk->_talkWords->text(), "Welcome, Lady Wen.\nSit.");
  EXPECT_EQ(outside->sounds.back(), "talk_node_7");
  EXPECT_TRUE(talk->_nameGo->activeSelf());
  // The stay time holds the tap back.
  popup->OnClickNext(nullptr);
  EXPECT_EQ(callbacks, 0);
  // StayTime counts milliseconds: 500 is half a second, so 0.6 seconds is enough to let the next
  // tap through.
  Seconds(0.6f);
  popup->OnClickNext(nullptr);
  EXPECT_EQ(Record(), std::vector<int>{601});
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(StoryManager::Instance().InStory());
  EXPECT_EQ(outside->closedObjects.size(), 1u);
}

TEST_F(NpcTalkPopupTest, AnIntroWithoutNarrationPassesByItselfOnceTheLetterboxIsIn) {
  Open(R"(
    row { TalkNodeId: 1 Type: 1 TalkBgRes: "tex/hall" }
    row { TalkNodeId: 2 Type: 1 StringParam1: "The hall was quiet." TalkBgRes: "tex/hall" }
  )", {1, 2});
  EXPECT_EQ(outside->Deliver(), "tex/hall");
  // The picture-only node goes on without a tap; the narrated one waits (same picture, no reload).
  EXPECT_EQ(popup->nodeIndex(), 1);
  Seconds(1.0f);
  EXPECT_EQ(popup->nodeIndex(), 1);
  EXPECT_TRUE(outside->textureLoads.empty());
  EXPECT_EQ(popup->_textIntro->text(), "The hall was quiet.");
  popup->OnClickNext(nullptr);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(NpcTalkPopupTest, ANumberWithSpacesOrASignStillNamesThePlayer) {
  // The speaker is compared as a number, not as text, so padding and a plus sign still give 1001.
  Open(R"(row { TalkNodeId: 7 Type: 2 StringParam1: " +1001 " StringParam2: "Hello" ResId1: 0 ResId2: 0 })", {7});
  ASSERT_TRUE(popup->_talkNode.get());
  EXPECT_EQ(popup->_talkNode->_speakerName->text(), "Lady Wen");
}

TEST_F(NpcTalkPopupTest, SkippingRecordsTheStoryOnceAndAStoryWithoutNodesEndsAtOnce) {
  Open(R"(row { TalkNodeId: 7 Type: 2 StringParam1: "" StringParam2: "x" })", {7, 99});
  EXPECT_FALSE(popup->_talkNode->_nameGo->activeSelf());
  popup->CompleteStory();
  // The second call must add no further record, callback or save.
  popup->CompleteStory();
  EXPECT_EQ(Record(), std::vector<int>{601});
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Saves().size(), 1u);
}

TEST_F(NpcTalkPopupTest, AStoryWithoutValidNodesEndsAtOnce) {
  // Neither 98 nor 99 has a row, and node 7 is not in the list, so nothing is playable. The story
  // must still be recorded and call back, or its trigger would stay unanswered.
  Open(R"(row { TalkNodeId: 7 Type: 2 })", {98, 99});
  EXPECT_EQ(Record(), std::vector<int>{601});
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(outside->closedObjects.size(), 1u);
}

}  // namespace
