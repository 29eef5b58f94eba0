/*
 * Checks when an opera popup closes, that it calls back once, and that the guide waits only while
 * a scene shows. Most cases use a small registered scene with a one-second animation; the last
 * fixture adds the shipped opera table and plays every row found in it. Tests open the popup from
 * the bundle ShowOpera builds, so the bundle's keys are covered as well.
 */
#include "guide/story/opera_popup.h"

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "guide/guide_test_support.h"
#include "uikit/golden_test_support.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using guidetest::GuideWorld;

class OperaPopupTest : public GuideWorld {
 protected:
  // Opera 1003 points at a path that is never registered, which gives the failed-load case. Extra
  // rows come in as a parameter because they have to be added before the tables are opened below.
  explicit OperaPopupTest(std::string_view moreRows = {}) {
    engine::Resources::RegisterPrefab("opera/scene", [] {
      auto* root = engine::GameObject::Create("scene");
      auto* anim = root->AddComponent<engine::Animation>();
      anim->set_clip(engine::AnimationClip::Create("show", 1.0f));
      anim->set_playAutomatically(true);
      return root;
    });
    AddRows(ConfigFile::opera_config, R"(row { OperaId: 1002 Path: "opera/scene" }
                                         row { OperaId: 1003 Path: "opera/not_made" })");
    if (!moreRows.empty()) AddRows(ConfigFile::opera_config, moreRows);
    AddRows(ConfigFile::guide_action_config, "row { GuideId: 1 GuideActionType: 0 }");
    AddRows(ConfigFile::guide_config, R"(
      row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/MainMenuPanel" TabId: -1 Actions: 1 })");
    std::vector<std::string_view> extra = {"OperaConfig"};
    OpenGuideTables(extra);
  }
  // Opens the popup as the panel manager would, with the bundle ShowOpera builds.
  OperaPopup* Open(int id, bool autoQuit) {
    OperaPopup::ShowOpera(id, autoQuit, [this] { ++callbacks; });
    OperaPopup* popup = Popup<OperaPopup>(OperaPopup::kPath, outside->popups.back().second);
    return popup;
  }
  int callbacks = 0;
};

TEST_F(OperaPopupTest, AutoQuitClosesOnceTheAnimationEnds) {
  OperaPopup* popup = Open(1002, true);
  ASSERT_TRUE(popup);
  Frame();
  ASSERT_TRUE(popup->instance());
  // The clip lasts 1.0 second: 0.8 is still inside it, and 0.5 more makes 1.3, past its end.
  Seconds(0.8f);
  EXPECT_EQ(callbacks, 0);
  Seconds(0.5f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(popup->quitted());
  ASSERT_EQ(outside->closedObjects.size(), 1u);
  Seconds(1.0f);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(OperaPopupTest, TapsDuringTheAnimationAreIgnoredAndTheBackKeyTaps) {
  OperaPopup* popup = Open(1002, false);
  ASSERT_TRUE(popup);
  Frame();
  popup->onClick(nullptr);
  EXPECT_EQ(callbacks, 0);
  // The clip is over after 1.5 seconds, yet without auto-quit the popup stays until the back key,
  // which goes through onClick.
  Seconds(1.5f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(popup->onBackKey());
  EXPECT_EQ(callbacks, 1);
  popup->onClick(nullptr);
  EXPECT_EQ(callbacks, 1);
}

// With no row for 9999 the popup quits inside initialize, so the callback has already run by the
// first frame.
TEST_F(OperaPopupTest, AnUnknownOperaCallsBackAtOnceAndLeavesTheGuideUnheld) {
  OperaPopup* popup = Open(9999, true);
  ASSERT_TRUE(popup);
  Frame();
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(popup->quitted());
  EXPECT_EQ(outside->closedObjects.size(), 1u);
}

TEST_F(OperaPopupTest, TheGuideViewWaitsWhileAnOperaShowsAndNeverAfterIt) {
  // Level 5 lies within guide 20's range of 1 to 50, so entering the game starts it and gives the
  // test a visible guide view to watch.
  player().level = 5;
  StartManager();
  OnPanel("panels/MainMenuPanel");
  Trigger(eGuideTrigger::ENTER_GAME);
  ASSERT_TRUE(manager()->IsGuiding());
  engine::GameObject* view = manager()->guideView()->gameObject();

  Open(9999, false);
  Frame();
  EXPECT_FALSE(manager()->waiting());
  EXPECT_TRUE(view->activeSelf());

  OperaPopup* popup = Open(1002, false);
  ASSERT_TRUE(popup);
  Frame();
  EXPECT_TRUE(manager()->waiting());
  EXPECT_FALSE(view->activeSelf());
  Seconds(1.5f);
  // The tap releases the guide within the call itself, so the checks below need no further frame.
  popup->onClick(nullptr);
  EXPECT_FALSE(manager()->waiting());
  EXPECT_TRUE(view->activeSelf());
}

TEST_F(OperaPopupTest, AMissingPrefabClosesWithALoggedErrorAndCallsBack) {
  player().level = 5;
  StartManager();
  // Has to exist before the popup opens, since the error is logged while the load is being
  // answered.
  engine::LogCapture log;
  OperaPopup* popup = Open(1003, false);
  ASSERT_TRUE(popup);
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "opera/not_made"));
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(popup->quitted());
  EXPECT_EQ(outside->closedObjects.size(), 1u);
  EXPECT_FALSE(manager()->waiting());
  Seconds(1.0f);
  EXPECT_EQ(callbacks, 1);
}

// The shipped opera table's rows.
std::string ShippedOperas() {
  // An unreadable file yields an empty string. No rows are then added, and the row count at the
  // end of the test fails instead of passing unnoticed.
  std::ifstream in(golden::SourcePath("data/config/opera_config.txtpb"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedOperasTest : public OperaPopupTest {
 protected:
  // The string is a temporary that lives only until the base constructor returns, so the base must
  // use its view there and not store it.
  ShippedOperasTest() : OperaPopupTest(ShippedOperas()) {}
};

TEST_F(ShippedOperasTest, EveryShippedOperaPlaysItsSceneAndClosesOnATapAfterIt) {
  const std::string text = ShippedOperas();
  // Matches only rows where Path directly follows OperaId; a row written in another order is not
  // visited. The custom raw-string delimiter is needed because the pattern itself contains a
  // parenthesis followed by a quote.
  const std::regex row(R"re(OperaId:\s*(\d+)\s+Path:\s*"([^"]*)")re");
  int rows = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it, ++rows) {
    const int id = std::stoi((*it)[1].str());
    const std::string path = (*it)[2].str();
    EXPECT_TRUE(engine::Resources::HasPrefab(path)) << path;
    // The counter is shared by all rounds, so it restarts for each opera to make the check for
    // exactly one callback hold.
    callbacks = 0;
    OperaPopup* popup = Open(id, false);
    ASSERT_TRUE(popup) << id;
    Frame();
    ASSERT_TRUE(popup->instance()) << path;
    EXPECT_FALSE(popup->quitted()) << path;
    // Must outlast the longest shipped animation, because a tap during playback is ignored and the
    // callback count would stay 0.
    Seconds(10.0f);
    popup->onClick(nullptr);
    EXPECT_EQ(callbacks, 1) << path;
    EXPECT_TRUE(popup->quitted()) << path;
  }
  EXPECT_GE(rows, 2);
}

}  // namespace
