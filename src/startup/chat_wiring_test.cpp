// The chat's seams as start-up installs them: the mini chat for the player
// state, the broadcasts, the tutorial and the handlers; the emoticon test;
// the voice tool for the bridge.
#include "startup/chat_wiring.h"

#include <gtest/gtest.h>

#include "device/native/native_stand_in.h"
#include "handlers/handler_services.h"
#include "hud/hud_test_support.h"
#include "login/bridge/bridge_hooks.h"
#include "player/player_services.h"
#include "social/chat/chat_mini.h"
#include "social/chat/voice_tool.h"
#include "social/social_prefabs.h"
#include "startup/guide_outside.h"
#include "startup/handler_text/handler_text_services.h"
#include "startup/handler_wiring/handler_wiring.h"
#include "ui/overlay/broadcast_manager.h"

namespace {

// Installs the chat's hooks together with the handler wiring and texts, because the tests reach
// the chat through the handlers as well.
class ChatWiringTest : public hudtest::HudScene {
 protected:
  ChatWiringTest() {
    SocialPrefabs::Register();
    chat_wiring::Install();
    handler_wiring::Install();
    HandlerTextServices::Install();
    player().roleName = "Lady Wen";
  }
  ~ChatWiringTest() override {
    chat_wiring::Reset();
    HandlerServices::Reset();
    BridgeServices::SetHooks(nullptr);
    device::NativeStandIn::Shared().Reset();
  }
};

TEST_F(ChatWiringTest, TheMiniChatIsMadeWhenTheRoleArrivesAndAnswersEverySeam) {
  ChatMiniWindow& seam = PlayerServices::chatMini();
  // Installing makes no window; it comes with the handlers' ShowChatMini call below.
  EXPECT_FALSE(seam.Exists());
  HandlerServices::features().ShowChatMini("chat_init");
  Frames(2);
  ChatMiniManager* mini = ChatMiniManager::Instance();
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(seam.Exists());
  EXPECT_TRUE(mini->IsVisible());
  // Whoever hides the chat lifts it with the same key: first "Share" through the broadcast switch,
  // then "guide" through the tutorial.
  BroadcastOnOff::Disable("Share", ModifyType::ModifyChat);
  EXPECT_FALSE(mini->IsVisible()) << "the broadcast switch hides it";
  BroadcastOnOff::Enable("Share", ModifyType::ModifyChat);
  EXPECT_TRUE(mini->IsVisible());
  StartupGuideOutside guide;
  guide.CloseChatMini("guide");
  EXPECT_FALSE(mini->IsVisible());
  guide.ShowChatMini("guide");
  EXPECT_TRUE(mini->IsVisible());
  seam.isShowMiniWindow(false);
  // Checked on the inner window's own object, not through IsVisible.
  EXPECT_FALSE(mini->mChatWindow->gameObject()->activeSelf());
  seam.Clear();
  seam.CloseChatMini("chat_init");
  EXPECT_FALSE(mini->IsVisible());
  // The key given to the seam shows up among the manager's reasons, so both work on the same
  // object.
  EXPECT_EQ(mini->reasons().count("chat_init"), 1u);
}

TEST_F(ChatWiringTest, TheHandlersKnowTheEmoticonsAndTheBridgeStartsTheVoice) {
  EXPECT_TRUE(HandlerServices::text().CheckFace("#wq_21#"));
  // Code 21 is known and 22 is not, although both have the same form, so the test must look the
  // code up and not just match its shape.
  EXPECT_FALSE(HandlerServices::text().CheckFace("#wq_22#"));
  // A null inner is enough here, since both calls below end in the voice tool.
  BridgeServices::SetHooks(chat_wiring::WithVoice(nullptr));
  BridgeServices::hooks().VoiceInit();
  ASSERT_NE(VoiceTool::Instance(), nullptr);
  BridgeServices::hooks().RegisterVoiceUser("wqz", "demo-player");
  EXPECT_EQ(device::NativeStandIn::Shared().calls("speexsdkInit"),
            (std::vector<std::vector<std::string>>{{"wqz", "demo-player", ""}}))
      << "the native layer's own voice server";
}

}  // namespace
