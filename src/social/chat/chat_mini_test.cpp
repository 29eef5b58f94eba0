// The mini chat: hiding reasons, dragging, the window's lines and its fade.
#include "social/chat/chat_mini.h"

#include <gtest/gtest.h>

#include <string>

#include "core/msg_id.h"
#include "social/chat/chat_test_support.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/ui_test_support.h"
#include "uikit/tweens.h"
#include "uikit/ui_test_driver.h"

namespace {

class ChatMiniTest : public chattest::Scene {
 protected:
  // Building the strip comes down to releasing a key that was never held, which leaves no reason
  // to hide it. Two frames pass before a test touches the strip, so that its start-up methods have
  // had a chance to run.
  ChatMiniManager* Mini() {
    ChatMini::ShowOnScreens("chat_init");
    Frames(2);
    return ChatMiniManager::Instance();
  }
  // Lines reach the window through the player data, never by a direct call on it. Channel 1 is
  // tagged World and channel 2 Guild, as the expected texts below show.
  void Push(const std::string& words, int channel = 1) {
    module_chat::PBMsgChatSpeakRes res;
    *res.mutable_chat_content() = Words(words);
    res.mutable_chat_content()->mutable_content()->set_channel_type(channel);
    player().SetChatData(&res);
  }
};

// Although the reasons sit in a map with a count, they behave as a set: holding the same key twice
// still needs a single release. Releasing a key that nobody holds changes nothing.
TEST_F(ChatMiniTest, HidingReasonsFormASet) {
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->IsVisible());
  mini->CloseChatMini("guide");
  mini->CloseChatMini("guide");
  EXPECT_FALSE(mini->IsVisible());
  mini->ShowChatMini("chat_mini_self");
  EXPECT_FALSE(mini->IsVisible()) << "guide still holds it";
  mini->ShowChatMini("guide");
  EXPECT_TRUE(mini->IsVisible()) << "added twice, removed once: gone";
  mini->ShowChatMini("never-added");
  EXPECT_TRUE(mini->IsVisible());
  // With the name empty, releasing the last reason is not enough to show the strip.
  player().roleName.clear();
  mini->CloseChatMini("x");
  mini->ShowChatMini("x");
  EXPECT_FALSE(mini->IsVisible()) << "no role name, no mini chat";
  player().roleName = "Lady Wen";
  mini->CloseChatMini("a");
  // Clear empties the reasons and still leaves the strip hidden, so it is not a shortcut for
  // releasing them all.
  mini->Clear();
  EXPECT_TRUE(mini->reasons().empty());
  EXPECT_FALSE(mini->IsVisible());
}

TEST_F(ChatMiniTest, ATapOpensTheChatAndHidesTheStripUntilItCloses) {
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  mini->EnterChat();
  Frames(3);
  EXPECT_FALSE(mini->IsVisible());
  ChatPopup* popup = Open<ChatPopup>(ChatPopup::kPath);
  ASSERT_NE(popup, nullptr);
  // Nothing here releases the strip's reason by hand: the popup's OnDestroy gives back
  // kSelfReason, hence the frames before the strip is checked again.
  popup->Close();
  Frames(3);
  EXPECT_TRUE(mini->IsVisible());
}

// The strip is the main screen's: another screen (a draw reveal) hides it and
// its collider, and a popup over the main screen takes the taps where it lies.
TEST_F(ChatMiniTest, TheStripShowsOnTheMainScreenOnlyAndUnderThePopups) {
  uitest::RegisterPanel(ChatMiniManager::kHomeScreen);
  uitest::RegisterPanel("panels/DrawCardOnePanel");
  // A popup whose button covers the whole screen.
  engine::Resources::RegisterPrefab("panels/CoverPopup", [] {
    auto* root = engine::GameObject::Create("CoverPopup");
    root->AddComponent<uitest::RecordingPanel>();
    auto* button = prefab_kit::Child("Button", root);
    // The collider is as large as the 640 by 960 screen, so wherever the strip lies, the popup's
    // button lies over it.
    button->AddComponent<engine::BoxCollider>()->size = {640, 960, 1};
    prefab_kit::Sprite("Face", button, {}, 640, 960, "frame", 1);
    return root;
  });
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  // Reads the collider anew at each call, so the same helper serves before and after a screen
  // change.
  auto collider = [mini] { return mini->mDragRoot->GetComponent<engine::BoxCollider>()->enabled; };
  pm().ChangePanel(ChatMiniManager::kHomeScreen, nullptr);
  Frames(6);
  ASSERT_EQ(pm().GetCurrentScenePath(), ChatMiniManager::kHomeScreen);
  EXPECT_TRUE(mini->IsVisible());
  EXPECT_TRUE(collider());

  pm().ChangePanel("panels/DrawCardOnePanel", nullptr);
  Frames(6);
  ASSERT_EQ(pm().GetCurrentScenePath(), "panels/DrawCardOnePanel");
  EXPECT_FALSE(mini->IsVisible());
  EXPECT_FALSE(collider());
  EXPECT_FALSE(uikit::UITestDriver::Tap(mini->mDragRoot.get()));
  Frames(3);
  EXPECT_FALSE(IsOpen(ChatPopup::kPath));
  // Another reason released meanwhile does not bring it back.
  mini->CloseChatMini("guide");
  // The set still holds the screen's own reason at this point, so releasing another one must not
  // empty it.
  mini->ShowChatMini("guide");
  EXPECT_FALSE(mini->IsVisible());

  pm().ChangePanel(ChatMiniManager::kHomeScreen, nullptr);
  Frames(6);
  EXPECT_TRUE(mini->IsVisible());
  EXPECT_TRUE(collider());
  pm().ShowPopup("panels/CoverPopup", nullptr);
  Frames(6);
  // The strip is not hidden by a popup, so its collider alone would accept this tap; the higher
  // button has to win it.
  EXPECT_FALSE(uikit::UITestDriver::Tap(mini->mDragRoot.get())) << "the popup's button is above the strip";
  Frames(3);
  EXPECT_FALSE(IsOpen(ChatPopup::kPath));
}

TEST_F(ChatMiniTest, ReleasesOffTheScreenGoHome) {
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  engine::Transform* root = mini->mDragRoot->transform();
  const engine::Vector3 home = mini->_chatMiniPos;
  root->set_localPosition({30, -400, 0});
  mini->ChatBtnPress(false);
  Frames(6);
  EXPECT_FLOAT_EQ(root->localPosition().x, home.x) << "30 is less than 40 from the left edge";
  // 320 is the middle of the 640 wide screen, far from the margin of 40 at either side, so the
  // strip stays where it was let go.
  root->set_localPosition({320, -400, 0});
  mini->ChatBtnPress(false);
  Frames(6);
  EXPECT_FLOAT_EQ(root->localPosition().x, 320);
  EXPECT_FLOAT_EQ(root->localPosition().y, -400);
  // Dragged down until the window's bottom passes the screen's: the window flips above.
  root->set_localPosition({320, -930, 0});
  mini->ChatBtnDrag({0, -5});
  EXPECT_FLOAT_EQ(mini->mChatWindow->transform()->localPosition().y, 79);
  root->set_localPosition({320, -10, 0});
  // Near the top edge the window has no room above the button and hangs below it, at the same
  // distance of 79 with the sign turned.
  mini->ChatBtnDrag({0, 5});
  EXPECT_FLOAT_EQ(mini->mChatWindow->transform()->localPosition().y, -79);
  // Dragged left until the window's left edge passes the screen's: kept on it.
  root->set_localPosition({-40, -400, 0});
  mini->ChatBtnDrag({-5, 0});
  // With the root at -40, a window centre at half its width plus 40 lies half a window from the
  // screen's left edge, so the window's own left edge falls on 0.
  EXPECT_FLOAT_EQ(mini->mChatWindow->transform()->localPosition().x, mini->halfChatWindowWidth + 40.0f);
}

TEST_F(ChatMiniTest, LinesScrollAndFiveStay) {
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  ChatWidow* window = mini->mChatWindow.get();
  ASSERT_NE(window, nullptr);
  // Three lines of 22 with no extra spacing make a clip height of 66.
  EXPECT_FLOAT_EQ(window->mClipPanel->baseClipRegion().w, 66);
  for (int i = 1; i <= 3; ++i) Push("line " + std::to_string(i));
  Frames(4);
  ASSERT_EQ(window->lines().size(), 3u);
  EXPECT_FLOAT_EQ(window->mRoot->localPosition().y, 0) << "three lines fit";
  Push("line 4");
  Frames(4);
  ASSERT_EQ(window->lines().size(), 4u);
  // Lines hang downwards from 0 in steps of 22, so the fourth sits at -3 * 22 = -66, just below
  // the clip of 66, and the root must rise by 22 to show it.
  EXPECT_FLOAT_EQ(window->lines()[3]->transform()->localPosition().y, -66);
  EXPECT_FLOAT_EQ(window->mRoot->localPosition().y, 22) << "scrolled by one line";
  for (int i = 5; i <= 7; ++i) Push("line " + std::to_string(i));
  Frames(12);
  EXPECT_EQ(window->lines().size(), 5u);
  EXPECT_EQ(window->lines().front()->mContentItem->text(), "Consort Shu:[ffffff]line 3[-]");
  EXPECT_EQ(window->lines().front()->mChannelItem->text(), "[ffffff][World][-]");
}

TEST_F(ChatMiniTest, TheWindowFadesThirtySecondsAfterTheLastLine) {
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  ChatWidow* window = mini->mChatWindow.get();
  ASSERT_NE(window, nullptr);
  window->SetAlpha(1);
  EXPECT_FLOAT_EQ(window->mBackGround->alpha(), 1) << "no line yet: the plain background";
  EXPECT_FLOAT_EQ(window->mClipPanel->alpha(), 0);
  Push("hello", 2);
  Frames(3);
  EXPECT_FLOAT_EQ(window->mClipPanel->alpha(), 1);
  // _alpha is on a scale of 255, so the background goes to about 0.235 while the text panel is
  // fully opaque.
  EXPECT_NEAR(window->mBackGround->alpha(), 60.0f / 255, 1e-5);
  // A frame here counts as a tenth of a second: 290 of them stay below closeTime, and 30 more pass
  // it.
  Frames(290);
  EXPECT_FLOAT_EQ(window->mClipPanel->alpha(), 1) << "29 seconds";
  Frames(30);
  EXPECT_FLOAT_EQ(window->mClipPanel->alpha(), 0) << "31 seconds";
  // A line that arrives after the fade brings the text back.
  Push("again");
  Frames(3);
  EXPECT_FLOAT_EQ(window->mClipPanel->alpha(), 1);
}

TEST_F(ChatMiniTest, LinesByKindOfMessage) {
  // LineOf is static and works from the message alone, so these cases need no strip, only a
  // message parsed from text.
  auto line = [](const std::string& text) {
    module_chat::PBMsgChatSpeakRes res;
    *res.mutable_chat_content() = Line(text);
    return ChatWidow::LineOf(res);
  };
  EXPECT_EQ(line("speaker_name: 'A' content { channel_type: 2 content_type: 1 content: 'hello' }"),
            std::make_pair(std::string("[00b4ff][Guild][-]"), std::string("A:[00b4ff]hello[-]")));
  EXPECT_EQ(line("speaker_name: 'A' content { channel_type: 1 content_type: 1 content: '#hh_5#' }").second,
            "A:[ffffff](face)Grin[-]");
  EXPECT_EQ(line("speaker_name: 'A' content { channel_type: 1 content_type: 4 hyperlink { tpl_id: 999 } }").second,
            "A:[ffffff][-]") << "no template row: an empty body";
  // Speaker type 2 carries no name and no words of its own: the line gets an empty tag, and both
  // its name and its body are filled in by LineOf.
  EXPECT_EQ(line("speaker_type: 2 content_template_id: 404 content { channel_type: 1 content_type: 1 }"),
            std::make_pair(std::string(), std::string("Palace:[ffffff]The palace speaks[-]")));
  EXPECT_EQ(line("speaker_name: 'A' content { channel_type: 5 content_type: 2 }").second, "A:[ffff00](voice)[-]");
}

}  // namespace

namespace {

TEST_F(ChatMiniTest, ALineSitsRightOfItsChannelTagInsideTheWindow) {
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  Push("good morning");
  Frames(2);
  ASSERT_EQ(mini->mChatWindow->lines().size(), 1u);
  ChatWindowItem* line = mini->mChatWindow->lines()[0].get();
  ASSERT_NE(line, nullptr);
  uikit::UILabel* tag = line->mChannelItem.get();
  uikit::UILabel* content = line->mContentItem.get();
  ASSERT_NE(tag, nullptr);
  ASSERT_NE(content, nullptr);
  const auto tagCorners = tag->localCorners();
  const auto contentCorners = content->localCorners();
  // Corner 2 gives a label's right edge and corner 0 its left one. Adding each label's local
  // position makes the two edges comparable within the line.
  const float tagRight = tag->transform()->localPosition().x + tagCorners[2].x;
  const float contentLeft = content->transform()->localPosition().x + contentCorners[0].x;
  EXPECT_GE(contentLeft, -133) << "the content's left edge is at least where the line places it";
  EXPECT_LE(tagRight, contentLeft) << "the name and message start after the channel tag";
  // The background is taken as centred on 0, so its edges are at plus and minus half its width.
  EXPECT_LE(contentLeft + content->width(), mini->mChatWindow->mBackGround->width() / 2.0f) << "and end inside the window";
  const float windowLeft = -mini->mChatWindow->mBackGround->width() / 2.0f;
  EXPECT_GE(contentLeft, windowLeft) << "nothing of the line is left of the window";
}

TEST_F(ChatMiniTest, ABurstKeepsItsNewestThirtyWaiting) {
  ChatMiniManager* mini = Mini();
  ASSERT_NE(mini, nullptr);
  // No frame runs between the pushes, so nothing is taken off the queue meanwhile. Of 100 lines
  // the newest 30 remain, 71 to 100.
  for (int i = 1; i <= 100; ++i) Push("line " + std::to_string(i));
  EXPECT_EQ(mini->mChatWindow->waiting(), 30u);
  Frames(1);
  ASSERT_EQ(mini->mChatWindow->lines().size(), 1u);
  EXPECT_EQ(mini->mChatWindow->lines()[0]->mContentItem->text(), "Consort Shu:[ffffff]line 71[-]");
}

}  // namespace
