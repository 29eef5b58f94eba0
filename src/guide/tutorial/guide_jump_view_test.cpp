/*
 * Runs the link hint in a GuideWorld, whose `outside` object records the popups, panels, requests
 * and closed screens a jump asks for. The fixture loads eight link rows; a test makes a hint for
 * one of them through Hint, then either waits and clicks the button or calls OnChangePanel
 * directly. The result is read back from the recorded lists and the callback counter.
 */
#include "guide/tutorial/guide_jump_view.h"

#include "guide/guide_test_support.h"
#include "uikit/ui_event_listener.h"

namespace {

using guidetest::GuideWorld;

class GuideJumpViewTest : public GuideWorld {
 protected:
  GuideJumpViewTest() {
    // Rows 2, 3 and 8 share a target and differ only in PanelParam, so they show how the parameter
    // steers that jump.
    AddRows(ConfigFile::guide_link_panel_config, R"(
      row { LinkPanelID: 1 JumpToPanel: "panels/HeDengPanel" PanelParam: "Risk_Elite_New" }
      row { LinkPanelID: 2 JumpToPanel: "panels/ShopPopup" PanelParam: "9" }
      row { LinkPanelID: 3 JumpToPanel: "panels/ShopPopup" PanelParam: "4" }
      row { LinkPanelID: 4 JumpToPanel: "panels/FriendPopup" }
      row { LinkPanelID: 5 JumpToPanel: "panels/FriendPanel" }
      row { LinkPanelID: 6 JumpToPanel: "panels/TaskPopup" PanelParam: "DailyTask" }
      row { LinkPanelID: 7 JumpToPanel: "panels/ArenaPanel" }
      row { LinkPanelID: 8 JumpToPanel: "panels/ShopPopup" PanelParam: " +4 " }
    )");
    OpenGuideTables();
  }
  GuideJumpView* Hint(int id) {
    GuideJumpView* hint = GuideJumpView::CreateGuideJumpView(nullptr);
    // The callback captures the fixture, so the count covers the hints of the whole test.
    if (hint) hint->SetData(id, [this] { ++callbacks; });
    return hint;
  }
  int callbacks = 0;
};

TEST_F(GuideJumpViewTest, TheJumpButtonAnswersOnlyAfterOneSecond) {
  GuideJumpView* hint = Hint(5);
  ASSERT_TRUE(hint);
  // 0.5 s is short of kJumpDelay; the further 0.6 s below makes 1.1 s, just past it.
  Seconds(0.5f);
  auto* listener = hint->m_button->GetComponent<uikit::UIEventListener>();
  EXPECT_TRUE(!listener || !listener->onClick);
  EXPECT_FALSE(hint->jumpReady());
  Seconds(0.6f);
  ASSERT_TRUE(hint->jumpReady());
  listener = hint->m_button->GetComponent<uikit::UIEventListener>();
  ASSERT_TRUE(listener);
  std::function<void(engine::GameObject*)> click = listener->onClick;
  ASSERT_TRUE(click);
  click(hint->m_button.get());
  EXPECT_EQ(callbacks, 1);
  ASSERT_EQ(outside->panels.size(), 1u);
  EXPECT_EQ(outside->panels[0].first, "panels/FriendPanel");
}

TEST_F(GuideJumpViewTest, TargetsOpenAsTheirTableSays) {
  // An empty field means that nothing of that kind may be recorded: row 2, with parameter 9,
  // leaves all three empty.
  struct Row {
    int id;
    std::string popup, panel, request;
  } rows[] = {
      {1, "", "panels/HeDengPanel", ""},
      {2, "", "", ""},
      {3, "", "", "shopGetInfo:4"},
      {4, "panels/FriendPopup", "", ""},
      {6, "panels/TaskPopup", "", ""},
      {7, "", "", "EnterArena"},
      {8, "", "", "shopGetInfo:4"},  // the text helpers' integer rule: spaces and a sign
  };
  for (const Row& r : rows) {
    // The lists outlive one hint; uncleared, an earlier row's entry would be read as [0].
    outside->popups.clear();
    outside->panels.clear();
    outside->requests.clear();
    GuideJumpView* hint = Hint(r.id);
    ASSERT_TRUE(hint);
    engine::Ref<GuideJumpView> held(hint);
    hint->OnChangePanel();
    EXPECT_EQ(outside->popups.empty() ? "" : outside->popups[0].first, r.popup) << r.id;
    EXPECT_EQ(outside->panels.empty() ? "" : outside->panels[0].first, r.panel) << r.id;
    EXPECT_EQ(outside->requests.empty() ? "" : outside->requests[0], r.request) << r.id;
    // The hint is gone one frame after the jump, and the Ref then tests false.
    Frame();
    EXPECT_FALSE(held) << r.id;
  }
}

TEST_F(GuideJumpViewTest, TheEliteCampaignJumpEntersTheStage) {
  GuideJumpView* hint = Hint(1);
  ASSERT_TRUE(hint);
  hint->OnChangePanel();
  ASSERT_EQ(outside->panels.size(), 1u);
  EXPECT_EQ(outside->panels[0].second->getValue<int32_t>("battleType"), 1);
  EXPECT_TRUE(outside->panels[0].second->getValue<bool>("enter_stage"));
  EXPECT_EQ(outside->closed, std::vector<std::string>{"*"});
  // 7 % 5 leaves 2 on the last line: padded when more than perline - left.
  EXPECT_EQ(GuideJumpView::WordsBlockSet("abcdefg", 5, 4), "abcdefg" + std::string(6, ' '));
  // Here 5 - 1 = 4, and the last line's 2 units are not more than that, so nothing is added.
  EXPECT_EQ(GuideJumpView::WordsBlockSet("abcdefg", 5, 1), "abcdefg");
  // Three CJK characters are three units, not nine bytes.
  EXPECT_EQ(GuideJumpView::WordsBlockSet("\u4e00\u4e01\u4e02", 5, 4), "\u4e00\u4e01\u4e02" + std::string(5, ' '));
}

}  // namespace
