/*
 * Tests the manager without real popups: the calls a popup would make at its end are made by hand,
 * and the requested popups, the record and the saves are compared. Together the tests follow a
 * trigger from comic to dialogue to callback, and cover exempt ids, refusal, cutting, chaining and
 * the effect on the guide.
 */
#include "guide/story/story_manager.h"

#include "config/tables/story.h"
#include "guide/guide_test_support.h"

namespace {

using guidetest::GuideWorld;

class StoryManagerTest : public GuideWorld {
 protected:
  void Open() {
    // 502 and 503 share one trigger to test table order; 300250 lies in the exempt band; 501
    // shares its trigger with comic 801.
    AddRows(ConfigFile::talk_config, R"(
      row { TalkId: 501 TriggerType: 4 TriggerValue: 101 ExternParam: 1 }
      row { TalkId: 502 TriggerType: 3 TriggerValue: 7 }
      row { TalkId: 503 TriggerType: 3 TriggerValue: 7 }
      row { TalkId: 300250 TriggerType: 1 TriggerValue: 9 }
    )");
    AddRows(ConfigFile::comic_trigger, R"(
      row { TriggerID: 801 TriggerType: 4 TriggerValue: 101 TPLID: 1 }
    )");
    OpenGuideTables();
    story().InitRecord();
  }
  StoryManager& story() { return StoryManager::Instance(); }
  // Triggers built here add to the same counter, so callbacks tells how many continuations have
  // run.
  StoryTrigger T(eStoryTrigger type, int value) {
    StoryTrigger t;
    t.triggerType = type;
    t.triggerValue = value;
    t.callBack = [this] { ++callbacks; };
    return t;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& p : outside->popups) out.push_back(p.first);
    return out;
  }
  // Read straight from the client data, which shows that StoryManager writes into it and not into
  // a copy.
  std::vector<int> Record() const {
    const auto& l = PlayerData::Instance().clientData.story_record().story_list();
    return {l.begin(), l.end()};
  }
  int callbacks = 0;
};

TEST_F(StoryManagerTest, AComicThenTheStoryOfTheSameTriggerThenTheCallbackOnce) {
  Open();
  EXPECT_TRUE(story().TryToTrigger(T(eStoryTrigger::PASS_BATTLE, 101)));
  EXPECT_TRUE(story().InStory());
  EXPECT_TRUE(BackKeyManager::Instance().lockBack());
  ASSERT_EQ(Paths(), std::vector<std::string>{StoryManager::kComicPopup});
  EXPECT_EQ(outside->popups[0].second->getValue<int32_t>("triggerId"), 801);

  // Stands in for the popup reporting its end; the dialogue opens while the callback still waits.
  story().CompleteComicId(801);
  ASSERT_EQ(Paths().size(), 2u);
  EXPECT_EQ(Paths()[1], StoryManager::kTalkPopup);
  auto shown = outside->popups[1].second->getValue<std::shared_ptr<StoryData>>("story");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->talkId, 501);
  EXPECT_EQ(callbacks, 0);

  story().CompleteStoryId(501);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(story().InStory());
  EXPECT_FALSE(BackKeyManager::Instance().lockBack());
  EXPECT_EQ(Record(), (std::vector<int>{801, 501}));
  const auto saves = Saves();
  // One save for each recorded id; the second holds both.
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[1].story_record().story_list_size(), 2);

  // Both finished: the trigger plays nothing and calls back at once.
  EXPECT_FALSE(story().TryToTrigger(T(eStoryTrigger::PASS_BATTLE, 101)));
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(StoryManagerTest, ExemptIdsPlayEveryTimeAndAreNeverSaved) {
  Open();
  // Two rounds show that finishing an exempt story does not stop it from playing again.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(story().TryToTrigger(T(eStoryTrigger::ENTER_STAGE, 9)));
    story().CompleteStoryId(300250);
  }
  EXPECT_EQ(Paths().size(), 2u);
  EXPECT_EQ(callbacks, 2);
  EXPECT_TRUE(Record().empty());
  EXPECT_TRUE(Saves().empty());
  EXPECT_FALSE(story().IsInRecord(300250));
  // The first and last ids of the band, then the one just past it.
  story().CompleteId(300201);
  story().CompleteId(300298);
  EXPECT_TRUE(Record().empty());
  story().CompleteId(300299);
  EXPECT_EQ(Record(), std::vector<int>{300299});
}

TEST_F(StoryManagerTest, ASecondTriggerWhileOneRunsIsRefusedWithItsCallbackAtOnce) {
  Open();
  ASSERT_TRUE(story().TryToTrigger(T(eStoryTrigger::ENTER_BATTLE, 7)));
  // A counter of its own keeps the refused callback apart from the running one.
  int second = 0;
  StoryTrigger other = T(eStoryTrigger::PASS_BATTLE, 101);
  other.callBack = [&second] { ++second; };
  EXPECT_FALSE(story().TryToTrigger(other));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(story().InStory());
  // The first in table order played; the second waits for the next occurrence.
  story().CompleteStoryId(502);
  EXPECT_EQ(callbacks, 1);
  // 502 is recorded by now, so the same trigger moves on to 503.
  ASSERT_TRUE(story().TryToTrigger(T(eStoryTrigger::ENTER_BATTLE, 7)));
  EXPECT_EQ(outside->popups.back().second->getValue<std::shared_ptr<StoryData>>("story")->talkId, 503);
}

TEST_F(StoryManagerTest, FirstBattleCutEndsWithoutTheCallbackAndACallbackMayTriggerAgain) {
  Open();
  ASSERT_TRUE(story().TryToTrigger(T(eStoryTrigger::ENTER_BATTLE, 7)));
  story().ClearFirstBattleStory();
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(story().InStory());

  bool again = false;
  StoryTrigger chained = T(eStoryTrigger::ENTER_BATTLE, 7);
  chained.callBack = [this, &again] { again = story().TryToTrigger(T(eStoryTrigger::ENTER_STAGE, 9)); };
  // The cut did not record 502, so it is still there to be triggered. ClearTrigger then runs the
  // chained callback, which can start the exempt story 300250 only because m_Trigger is already
  // empty.
  ASSERT_TRUE(story().TryToTrigger(chained));
  story().ClearTrigger();
  EXPECT_TRUE(again);
  EXPECT_TRUE(story().InStory());
}

TEST_F(StoryManagerTest, AReplayedComicWithoutTriggerLeavesTheManagerIdle) {
  Open();
  story().CompleteId(801);
  Saves();
  // Nothing was triggered, so the call neither adds the id again nor opens a dialogue.
  story().CompleteComicId(801);
  EXPECT_TRUE(outside->popups.empty());
  EXPECT_FALSE(story().InStory());
  EXPECT_TRUE(Saves().empty());
}

TEST_F(StoryManagerTest, AStoryHoldsTheGuideViewBack) {
  AddRows(ConfigFile::guide_action_config, "row { GuideId: 1 GuideActionType: 0 }");
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1 Actions: 1 })");
  Open();
  player().level = 5;
  StartManager();
  OnPanel("panels/MainMenuPanel");
  Trigger(eGuideTrigger::ENTER_GAME);
  ASSERT_TRUE(manager()->IsGuiding());
  ASSERT_TRUE(story().TryToTrigger(T(eStoryTrigger::ENTER_BATTLE, 7)));
  // SetInStory puts the guide into its wait state, which hides its view; ClearStory lifts it and
  // also runs the callback.
  EXPECT_FALSE(manager()->guideView()->gameObject()->activeSelf());
  story().ClearStory();
  EXPECT_TRUE(manager()->guideView()->gameObject()->activeSelf());
  EXPECT_EQ(outside->closed, (std::vector<std::string>{StoryManager::kTalkPopup, StoryManager::kComicPopup}));
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
