/*
 * Checks that a trigger sent through the installed player hooks starts a guide only once a frame
 * has run, and that ClearGuide ends it at once.
 */
#include "guide/guide_hooks.h"

#include "guide/guide_test_support.h"

namespace {

class GuideHooksTest : public guidetest::GuideWorld {};

TEST_F(GuideHooksTest, PlayerTriggersArriveWithTheNextBusUpdateAndLogoutClearsTheGuide) {
  AddRows(ConfigFile::guide_action_config, "row { GuideId: 1 GuideActionType: 0 }");
  AddRows(ConfigFile::guide_config, R"(
    row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1 Actions: 1 })");
  OpenGuideTables();
  // Inside the row's level range of 1 to 50.
  player().level = 5;
  StartManager();
  OnPanel("panels/MainMenuPanel");
  GuidePlayerHooks::Install();
  PlayerServices::guide().SendTrigger(static_cast<int32_t>(eGuideTrigger::ENTER_GAME), nullptr);
  // The trigger is still queued here; a synchronous send would already have started the guide.
  EXPECT_FALSE(manager()->IsGuiding());
  Frame();
  ASSERT_TRUE(manager()->IsGuiding());
  PlayerServices::guide().ClearGuide();
  EXPECT_FALSE(manager()->IsGuiding());
}

}  // namespace
