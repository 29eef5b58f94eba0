/*
 * Drives the popup with taps, simulated time and a message over small config tables, and checks
 * positions, requested popups and saves. The fixture fills the tables and opens a popup by comic
 * id; the tests then cover the page flow, the hand-over to a dialogue, the cut of the first battle
 * and the replay of a finished comic.
 */
#include "guide/story/story_comic_popup.h"

#include "core/msg_id.h"
#include "guide/guide_test_support.h"

namespace {

using guidetest::GuideWorld;

class StoryComicTest : public GuideWorld {
 protected:
  StoryComicTest() {
    // Type 4 is PASS_BATTLE. Two pages of four cells mean eight taps from opening to closing.
    AddRows(ConfigFile::comic_trigger, R"(
      row { TriggerID: 801 TriggerType: 4 TriggerValue: 101 TPLID: 20 TPLID: 30 Music: "comic_music" }
    )");
    AddRows(ConfigFile::comic_TPL, R"(
      row { TplID: 20 TplType: 2 CellID: 1 CellID: 2 CellID: 3 CellID: 4 }
      row { TplID: 30 TplType: 3 CellID: 5 CellID: 1 CellID: 2 CellID: 3 }
    )");
    // Cell 1 has both content and a hero, to show that narration wins; cell 2 has two speakers,
    // the second delayed by 2 s.
    AddRows(ConfigFile::comic_cell, R"(
      row { ComicCell: 1 Background: "tex/c1" Content: "Once upon a time" HeroTalk1: 9 }
      row { ComicCell: 2 Background: "tex/c2" HeroTalk1: 9 HeroTalk2: 10 HeroTalk2Delay: 2 Pos2 { x: 30 y: 40 z: 0 } }
      row { ComicCell: 3 Background: "tex/c3" }
      row { ComicCell: 4 Background: "tex/c4" }
      row { ComicCell: 5 Background: "tex/c5" }
    )");
    AddRows(ConfigFile::comic_node, R"(
      row { NodeID: 9 HeroRes: "h9" HeroName: "Consort" Words: "Hm." }
      row { NodeID: 10 HeroRes: "h10" }
    )");
    AddRows(ConfigFile::talk_config, "row { TalkId: 501 TriggerType: 4 TriggerValue: 101 }");
    OpenGuideTables({"ComicTplConfig", "ComicCellConfig", "ComicNodeConfig"});
    StoryManager::Instance().InitRecord();
  }
  // Creates the popup directly, without going through ShowPopup, so outside->popups holds only
  // what StoryManager asked for.
  StoryComicPopup* Open(int comicId) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("triggerId", static_cast<int32_t>(comicId));
    StoryComicPopup* p = Popup<StoryComicPopup>(StoryManager::kComicPopup, bundle);
    Frame();
    return p;
  }
  static engine::Vector3 At(StoryComicPopup* p, int i) { return p->page()->cells()[i]->transform()->localPosition(); }
  int callbacks = 0;
};

TEST_F(StoryComicTest, LayoutTwoBringsItsCellsInOneTapAtATime) {
  StoryComicPopup* p = Open(801);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->page());
  ASSERT_EQ(p->page()->cells().size(), 4u);
  // Each cell is named by its place, so a player's road can wait for one.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(p->page()->cells()[i]->name(), "Cell" + std::to_string(i + 1));
  EXPECT_EQ(outside->music, std::vector<std::string>{"comic_music"});
  // The top cell slides in from the left when the page opens.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(At(p, 0).x, 0);
  EXPECT_FLOAT_EQ(At(p, 0).y, 377);
  EXPECT_EQ(p->page()->cells()[1]->transform()->localScale().x, 0);
  // The narration cell shows its text and no hero nodes.
  EXPECT_EQ(p->page()->cells()[0]->m_text->text(), "Once upon a time");
  EXPECT_TRUE(p->page()->cells()[0]->nodes.empty());

  p->OnClickMask(nullptr);  // from the right
  Frame();
  // One frame into the 0.3 s slide from x = 640, the cell is still well to the right.
  EXPECT_GT(At(p, 1).x, 300);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(At(p, 1).x, 0);
  EXPECT_FLOAT_EQ(At(p, 1).y, 126);
  // Its first hero node at once, the second two seconds later.
  ASSERT_EQ(p->page()->cells()[1]->nodes.size(), 1u);
  // The slide took 0.3 s of the 0.5 s already passed, so the two-second delay is partly over and
  // 2.1 s is enough.
  Seconds(2.1f);
  ASSERT_EQ(p->page()->cells()[1]->nodes.size(), 2u);
  EXPECT_FLOAT_EQ(p->page()->cells()[1]->nodes[1]->transform()->localPosition().x, 30);

  p->OnClickMask(nullptr);  // from below
  Frame();
  EXPECT_LT(At(p, 2).y, -400);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(At(p, 2).y, -126);
  p->OnClickMask(nullptr);  // by fading, in place
  // No frame is needed: Enter places a fading cell at once, before the fade.
  EXPECT_FLOAT_EQ(At(p, 3).y, -377);
  EXPECT_TRUE(p->page()->CheckFinish());
  EXPECT_EQ(p->pageIndex(), 0);
  p->OnClickMask(nullptr);  // the next page
  EXPECT_EQ(p->pageIndex(), 1);
  ASSERT_TRUE(p->page());
  EXPECT_EQ(p->page()->cells().size(), 4u);
}

TEST_F(StoryComicTest, TheComicEndsIntoTheStoryOfItsTriggerAndTheCallbackRunsOnce) {
  StoryTrigger trigger;
  trigger.triggerType = eStoryTrigger::PASS_BATTLE;
  trigger.triggerValue = 101;
  trigger.callBack = [this] { ++callbacks; };
  ASSERT_TRUE(StoryManager::Instance().TryToTrigger(trigger));
  ASSERT_EQ(outside->popups.back().first, StoryManager::kComicPopup);
  StoryComicPopup* p = Open(801);
  ASSERT_TRUE(p);
  // The callback waits for the dialogue: the eighth tap ends the comic, CompleteComicId finds
  // story 501 for the same trigger, and only CompleteStoryId releases it.
  for (int i = 0; i < 8; ++i) p->OnClickMask(nullptr);
  EXPECT_TRUE(p->closed());
  EXPECT_EQ(outside->popups.back().first, "panels/NpcTalkPopup");
  EXPECT_TRUE(StoryManager::Instance().IsInRecord(801));
  EXPECT_EQ(callbacks, 0);
  StoryManager::Instance().CompleteStoryId(501);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(StoryComicTest, CuttingTheFirstBattleClosesWithoutRecordingOrCallingBack) {
  StoryTrigger trigger;
  trigger.triggerType = eStoryTrigger::PASS_BATTLE;
  trigger.triggerValue = 101;
  trigger.callBack = [this] { ++callbacks; };
  ASSERT_TRUE(StoryManager::Instance().TryToTrigger(trigger));
  StoryComicPopup* p = Open(801);
  ASSERT_TRUE(p);
  // The callback is dropped rather than run, and broadcasts go off and on exactly once.
  MsgManager::Instance().SendMsg(MsgID::CUT_FIRST_BATTLE);
  EXPECT_TRUE(p->closed());
  EXPECT_EQ(outside->closedObjects.size(), 1u);
  EXPECT_FALSE(StoryManager::Instance().IsInRecord(801));
  EXPECT_FALSE(StoryManager::Instance().InStory());
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(Saves().empty());
  EXPECT_EQ(outside->broadcasts, (std::vector<std::string>{"off:StoryComic:15", "on:StoryComic:15"}));
}

TEST_F(StoryComicTest, AReplayedRecordedComicOpensNoStory) {
  // Recorded beforehand with no trigger pending, so the eighth tap finds nothing to add or open.
  // Saves() is then called to take away the save made here, leaving the later check to see only
  // new ones.
  StoryManager::Instance().CompleteId(801);
  Saves();
  StoryComicPopup* p = Open(801);
  ASSERT_TRUE(p);
  for (int i = 0; i < 8; ++i) p->OnClickMask(nullptr);
  EXPECT_TRUE(p->closed());
  EXPECT_TRUE(outside->popups.empty());
  EXPECT_TRUE(Saves().empty());
  EXPECT_FALSE(StoryManager::Instance().InStory());
}

}  // namespace
