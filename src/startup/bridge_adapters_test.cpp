#include "startup/bridge_adapters.h"

#include <gtest/gtest.h>

#include "handlers/handler_services.h"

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

}  // namespace
