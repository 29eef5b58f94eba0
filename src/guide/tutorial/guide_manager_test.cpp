/*
 * Drives the tutorial manager from outside, with bus messages, panel changes and taps on its view,
 * and checks what it queues, shows, records and saves. A test first adds the config rows it needs,
 * then starts the manager, then moves the player between panels and sends triggers. The pending
 * units in memory, the pending ids and the done ids in the client data are checked separately,
 * because they do not always change together. Frame and Seconds move time on where a step or a
 * timer needs it.
 */
#include "guide/tutorial/guide_manager.h"

#include "guide/guide_test_support.h"

namespace {

using guidetest::GuideWorld;

// The rows below repeat these paths as literals inside raw strings, so a changed path has to be
// changed there too.
constexpr const char* kMain = "panels/MainMenuPanel";
constexpr const char* kTeam = "panels/HeroTeamPopup";

class GuideManagerTest : public GuideWorld {
 protected:
  // Talk steps 1..9 (no delay, no stay); step 12 completes its guide.
  void Steps() {
    AddRows(ConfigFile::guide_action_config, R"(
      row { GuideId: 1 GuideActionType: 0 }
      row { GuideId: 2 GuideActionType: 0 }
      row { GuideId: 3 GuideActionType: 0 }
      row { GuideId: 4 GuideActionType: 0 }
      row { GuideId: 12 GuideActionType: 0 Complete: 1 }
    )");
  }
  // The level is set before the manager starts, because starting rebuilds the pending units and
  // leaves out the rows that the level has outgrown.
  void Start(int level = 10) {
    OpenGuideTables();
    player().level = level;
    StartManager();
  }
  // A press on the view's mask (talk steps advance so).
  void Tap() {
    // A failed assertion here ends only Tap, not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(manager()->guideView());
    manager()->guideView()->onPress(nullptr, true);
  }
  // 0 stands for no current guide; no row in these tests uses that id.
  int Id() { return manager()->currentUnit() ? manager()->currentUnit()->GuideId() : 0; }
};

// The guide needs both its panel and tab 2, so it passes through three states: queued on another
// panel, queued on the right panel with tab 1, and running.
TEST_F(GuideManagerTest, ATriggerQueuesAGuideThatStartsOnItsPanelAndTab) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/HeroTeamPopup" TabId: 2 Actions: 1 Actions: 2 }
  )");
  Start();
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  EXPECT_EQ(PendingUnits(), std::vector<int>{20});
  EXPECT_EQ(PendingIds(), std::vector<int>{20});
  EXPECT_EQ(Saves().size(), 1u);
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_EQ(manager()->TriggerType(), -1);

  // The right panel on another tab: still waiting.
  TabBase::Creat(engine::GameObject::Create("tabs"), kTeam, 1);
  OnPanel(kTeam);
  EXPECT_FALSE(manager()->IsGuiding());
  // Showing the guide's tab starts it.
  TabBase::Creat(engine::GameObject::Create("tabs2"), kTeam, 2);
  // No panel change comes before this check: creating the tab is enough to make the manager look
  // at its queue again.
  EXPECT_TRUE(manager()->IsGuiding());
  EXPECT_EQ(Id(), 20);
  EXPECT_EQ(manager()->TriggerType(), 0);
  // The back key stays locked for as long as the guide runs; the end of the test checks that the
  // lock is released with it.
  EXPECT_TRUE(BackKeyManager::Instance().lockBack());
  ASSERT_FALSE(outside->statistics.empty());
  EXPECT_EQ(outside->statistics.back(), "UserGuide:20_1");

  // Two taps pass both steps; the guide ends recorded as done.
  Frame();
  Tap();
  EXPECT_EQ(outside->statistics.back(), "UserGuide:20_2");
  Frame();
  Tap();
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_FALSE(BackKeyManager::Instance().lockBack());
  EXPECT_EQ(Done(), std::vector<int>{20});
  // A finished guide moves from the pending record to the done record. An outgrown one is treated
  // differently and keeps its pending id, as the level test shows.
  EXPECT_TRUE(PendingIds().empty());
  EXPECT_TRUE(PendingUnits().empty());
}

// Guide 30 runs actions 1, 12, 3 and 4. Action 12 carries Complete: 1, so the guide is recorded
// with two steps still to come. Guide 31 waits for trigger 9 with value 30, the completion of
// guide 30.
TEST_F(GuideManagerTest, ACompleteStepSavesOnceAndQueuesFollowUpsOnce) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 30 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1
          Actions: 1 Actions: 12 Actions: 3 Actions: 4 }
    row { GuideId: 31 MinLevel: 1 MaxLevel: 50 TriggerType: 9 TriggerValue: "30" FuncPanel: "panels/HeroTeamPopup" TabId: -1
          Actions: 1 }
  )");
  Start();
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  ASSERT_EQ(Id(), 30);
  // Reading the saves also empties them, so the next read counts only what the completing step
  // writes.
  Saves();  // the queueing's own save

  Frame();
  Tap();  // to the completing step
  const auto saves = Saves();
  // One save records 30 as done; the follow-up's queueing saves once more.
  ASSERT_EQ(saves.size(), 2u);
  // The first save already holds 30 as done, which fixes the order: the guide is recorded before
  // its follow-up is queued.
  const auto& done = saves[0].guide_record().guide_list();
  EXPECT_EQ(std::vector<int>(done.begin(), done.end()), std::vector<int>{30});
  EXPECT_EQ(PendingUnits(), std::vector<int>{31});
  EXPECT_TRUE(manager()->IsGuiding());
  // Guide 31 only waits in the queue; 30 stays the current guide until its last step is passed.
  EXPECT_EQ(Id(), 30);

  // Steps 3 and 4 still show; at the end nothing is recorded or queued again.
  Frame();
  // The three taps leave action 12, then 3, then 4, so the guide is still on after the second and
  // over after the third.
  Tap();
  Frame();
  Tap();
  EXPECT_TRUE(manager()->IsGuiding());
  Frame();
  Tap();
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_TRUE(Saves().empty());
  EXPECT_EQ(PendingUnits(), std::vector<int>{31});
  EXPECT_EQ(Done(), std::vector<int>{30});
  // The follow-up starts on its own panel.
  OnPanel(kTeam);
  EXPECT_EQ(Id(), 31);
}

// QINPU_OPEN opens at 12. Guide 41's value "QINPU_OPEN,-1" lowers that to 12 - 1 = 11, guide 42
// takes 12 as it stands, and guide 40 is outgrown above level 10.
TEST_F(GuideManagerTest, ReachLevelDropsOutgrownGuidesAndHonoursTheLevelWindow) {
  Steps();
  AddRows(ConfigFile::module_unlock_config, R"(row { ModuleKey: "QINPU_OPEN" OpenLevel: 12 })");
  // The player is never taken to panels/Elsewhere, so no guide starts and the queue can be read as
  // it is.
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 40 MinLevel: 1 MaxLevel: 10 TriggerType: 0 FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 }
    row { GuideId: 41 MinLevel: 11 MaxLevel: 11 TriggerType: 1 TriggerValue: "QINPU_OPEN,-1" FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 }
    row { GuideId: 42 MinLevel: 12 MaxLevel: 20 TriggerType: 1 TriggerValue: "QINPU_OPEN" FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 }
  )");
  Start(10);
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  EXPECT_EQ(PendingUnits(), std::vector<int>{40});

  player().level = 11;
  Trigger(eGuideTrigger::REACH_LEVEL);
  // 40 is outgrown: out of the queue and done (its pending id stays); 41 opens at 11; 42 waits for 12.
  EXPECT_EQ(PendingUnits(), std::vector<int>{41});
  EXPECT_EQ(Done(), std::vector<int>{40});
  EXPECT_EQ(PendingIds(), (std::vector<int>{40, 41}));

  player().level = 12;
  Trigger(eGuideTrigger::REACH_LEVEL);
  // At 12 guide 41 is past its MaxLevel of 11 and goes the way of 40, while 42 enters its window
  // and its module opens at the same level.
  EXPECT_EQ(PendingUnits(), std::vector<int>{42});
  EXPECT_EQ(Done(), (std::vector<int>{40, 41}));
}

TEST_F(GuideManagerTest, RepeatableGuidesQueueEveryTimeAndOthersOnce) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 1101 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 }
    row { GuideId: 50 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 }
  )");
  Start();
  Trigger(eGuideTrigger::ENTER_GAME);
  Trigger(eGuideTrigger::ENTER_GAME);
  // The first trigger queues both in row order; the second adds only 1101 again, at the end.
  EXPECT_EQ(PendingUnits(), (std::vector<int>{1101, 50, 1101}));
}

TEST_F(GuideManagerTest, RecordsAreRebuiltFromTheClientData) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 60 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 ForceToPanel: 1 ForceToParam: "1001" }
    row { GuideId: 61 MinLevel: 1 MaxLevel: 5 TriggerType: 0 FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 }
  )");
  OpenGuideTables();
  player().level = 10;
  // The ids are written before the manager starts, because the rebuild reads them at that point.
  for (int id : {999, 61, 60}) player().clientData.add_guide_trigger(id);
  StartManager();
  // No row for 999; 61 is outgrown.
  EXPECT_EQ(PendingUnits(), std::vector<int>{60});
  // Only trigger ids were added above, so the guide record itself is created by the start.
  EXPECT_TRUE(player().clientData.has_guide_record());
  EXPECT_EQ(outside->drawInfoRequests, 1);
  // Two of the three ids gave no unit, yet the rebuild alone does not save.
  EXPECT_TRUE(Saves().empty());
  const GuideData* force = manager()->EnterGameForceChangePanel();
  ASSERT_TRUE(force);
  EXPECT_EQ(force->param, "1001");
  EXPECT_FALSE(manager()->EnterGameForceChangePanel());
}

TEST_F(GuideManagerTest, SkipRecordsTheGuideAndReportsEveryRemainingStep) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1 Actions: 1 Actions: 2 Actions: 3 }
  )");
  Start();
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  ASSERT_TRUE(manager()->guideView());
  manager()->guideView()->OnClickSkip(nullptr);
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_EQ(Done(), std::vector<int>{20});
  // 20_1 was reported when the guide came up; the skip adds 20_2 and 20_3, so the statistics look
  // the same as for a guide that was played through.
  EXPECT_EQ(outside->statistics, (std::vector<std::string>{"UserGuide:20_1", "UserGuide:20_2", "UserGuide:20_3"}));
  // The view is hidden but kept, unlike the jump view, which is gone a frame after its hint
  // closes.
  EXPECT_FALSE(manager()->guideView()->gameObject()->activeSelf());
}

TEST_F(GuideManagerTest, GuidesAboveAThousandLeaveTheQueueWithoutBeingRecorded) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 1200 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1 Actions: 1 }
  )");
  Start();
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  ASSERT_EQ(Id(), 1200);
  EXPECT_TRUE(manager()->guideView()->IsHideSkip);
  // The skip button is hidden for this guide, so it is ended by a message instead.
  MsgManager::Instance().SendMsg(MsgID::CUT_FIRST_BATTLE);
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_TRUE(Done().empty());
  EXPECT_TRUE(PendingUnits().empty());
  // The pending id goes as well, so nothing of the guide remains in either record.
  EXPECT_TRUE(PendingIds().empty());
}

TEST_F(GuideManagerTest, LinkHintLeadsToTheGuideAndTheJumpBlockLiftsOnArrivalOrAfterThreeSeconds) {
  Steps();
  AddRows(ConfigFile::guide_link_panel_config, R"(
    row { LinkPanelID: 7 TalkRes: "girl" TalkWorlds: "Go" JumpToPanel: "panels/HeroTeamPopup" PanelParam: "1" Music: "m7" }
  )");
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 70 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/HeroTeamPopup" TabId: -1 Actions: 1
          LinkPanelID: 7 LinkPanels: "panels/MainMenuPanel;panels/Other" }
  )");
  Start();
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  // The main panel is not the guide's own but is listed in LinkPanels, so the hint is shown in the
  // guide's place. A hint counts as guiding and jumping at once.
  EXPECT_TRUE(manager()->IsGuiding());
  EXPECT_TRUE(manager()->IsJumpping());
  GuideJumpView* hint = manager()->jumpView();
  ASSERT_TRUE(hint);
  // TalkRes and Music are bare names in the row; the view adds the texture folder and the
  // guide_talk_ prefix.
  EXPECT_EQ(hint->picture(), "textures/guide/girl");
  EXPECT_EQ(outside->sounds.back(), "guide_talk_m7");

  // Taking the hint: the jump leads to the team popup and blocks guides until it opens.
  Frame();
  hint->OnChangePanel();
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_TRUE(manager()->JumpBlockState());
  ASSERT_FALSE(outside->popups.empty());
  EXPECT_EQ(outside->popups.back().first, kTeam);
  // PanelParam is the text "1" in the row and reaches the popup as an int32_t under "type".
  EXPECT_EQ(outside->popups.back().second->getValue<int32_t>("type"), 1);
  // Arriving at the jump's target lifts the block and starts the guide in the same panel change,
  // with no need to wait for the timer.
  OnPanel(kTeam);
  EXPECT_FALSE(manager()->JumpBlockState());
  EXPECT_TRUE(manager()->IsGuiding());
  EXPECT_EQ(Id(), 70);
}

TEST_F(GuideManagerTest, JumpBlockLiftsAfterThreeSecondsAndLeavingTheLinkedPanelClosesTheHint) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 70 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/HeroTeamPopup" TabId: -1 Actions: 1
          LinkPanelID: 7 LinkPanels: "panels/MainMenuPanel" }
  )");
  Start();
  auto b = std::make_shared<Bundle>();
  b->setValue("jumpPanel", std::string("panels/Nowhere"));
  MsgManager::Instance().SendMsg(MsgID::GUIDE_SET_JUMPBLOCK, b);
  EXPECT_TRUE(manager()->JumpBlockState());
  // This is the guide's own panel but not the jump's target, so the block stays and the trigger
  // only queues the guide.
  OnPanel(kTeam);
  Trigger(eGuideTrigger::ENTER_GAME);
  EXPECT_FALSE(manager()->IsGuiding());
  // 2.9 seconds is still under kJumpBlockSeconds, and 0.2 more makes 3.1, just past it.
  Seconds(2.9f);
  EXPECT_TRUE(manager()->JumpBlockState());
  Seconds(0.2f);
  // The timer's panel check starts the guide on the panel already shown.
  EXPECT_FALSE(manager()->JumpBlockState());
  EXPECT_TRUE(manager()->IsGuiding());
  EXPECT_EQ(Id(), 70);
}

TEST_F(GuideManagerTest, LeavingTheLinkedPanelClosesTheHintUnlessWaiting) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 70 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/HeroTeamPopup" TabId: -1 Actions: 1
          LinkPanelID: 7 LinkPanels: "panels/MainMenuPanel" }
  )");
  Start();
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  ASSERT_TRUE(manager()->IsJumpping());
  // While waiting, a panel change leaves the hint alone; the same kind of change closes it once
  // the wait is over.
  manager()->SetWaitState(true);
  OnPanel("panels/Other");
  EXPECT_TRUE(manager()->IsJumpping());
  manager()->SetWaitState(false);
  OnPanel("panels/Other2");
  EXPECT_FALSE(manager()->IsJumpping());
  EXPECT_FALSE(manager()->IsGuiding());
  Frame();
  EXPECT_FALSE(manager()->jumpView());
}

TEST_F(GuideManagerTest, ABundleWithoutTriggerIsRefused) {
  Start();
  engine::LogCapture log;
  MsgManager::Instance().SendMsg(MsgID::GUIDE_TRIGGER, std::make_shared<Bundle>());
  bool logged = false;
  // The log may hold other entries too, so all of them are searched for the message.
  for (const auto& e : log.entries()) logged |= e.message.find("bundle lose element: trigger") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(PendingUnits().empty());
}


TEST_F(GuideManagerTest, ClearGuideEndsAWaitSoTheNextGuideShows) {
  Steps();
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1 Actions: 1 }
  )");
  Start();
  OnPanel(kMain);
  Trigger(eGuideTrigger::ENTER_GAME);
  ASSERT_EQ(Id(), 20);
  // A popup over the guide is still open when the player data are cleared.
  manager()->SetWaitState(true);
  // Waiting hides the view without ending the guide, so a wait flag left set would keep the next
  // guide out of sight as well.
  ASSERT_FALSE(manager()->guideView()->gameObject()->activeSelf());
  manager()->ClearGuide();
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_FALSE(manager()->waiting());

  // The guide, still pending, starts again on its panel and is seen.
  OnPanel(kMain);
  // Clearing ended the guide without completing it, so 20 is still in the queue and can start
  // again.
  ASSERT_EQ(Id(), 20);
  ASSERT_TRUE(manager()->guideView());
  EXPECT_TRUE(manager()->guideView()->gameObject()->activeSelf());
}

}  // namespace
