#include "startup/bridge_adapters.h"

#include <gtest/gtest.h>

#include "handlers/handler_services.h"
#include "login/bridge/platform_interface.h"
#include "player/player_services.h"

namespace {

// Start-up's adapters give the message handlers coloured names (and filled
// broadcast templates) instead of the plain defaults.
TEST(BridgeAdaptersTest, InstallGivesTheHandlersColouredTexts) {
  HandlerServices::Reset();
  EXPECT_EQ(HandlerServices::text().GetColoredString("Lady Mei", 3), "Lady Mei");
  bridge_adapters::Install();
  EXPECT_EQ(HandlerServices::text().GetColoredString("Lady Mei", 3), "[00b4ff]Lady Mei[-]");
  HandlerServices::Reset();
}

// Before the bridge's object exists (and after it is gone) the server id set at login is the one read back.
TEST(BridgeAdaptersTest, TheServerIdIsKeptWithoutTheBridge) {
  ASSERT_EQ(PlatFormInterface::Existing(), nullptr);
  bridge_adapters::Install();
  PlayerServices::platform().setServerId("1024");
  EXPECT_EQ(PlayerServices::platform().getServerId(), "1024");
  PlayerServices::platform().setServerId("7");
  EXPECT_EQ(PlayerServices::platform().getServerId(), "7");
  HandlerServices::Reset();
  PlayerServices::Reset();
}

}  // namespace
