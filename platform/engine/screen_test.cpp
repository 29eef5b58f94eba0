/*
 * Checks that screen settings survive a frame, and that constructing a new Player puts the static
 * Screen state back to its defaults.
 */
#include "engine/screen.h"

#include <gtest/gtest.h>

#include "engine/player.h"

namespace engine {
namespace {

TEST(ScreenTest, TheSizeIsWhatWasSetAndANewPlayerStartsFromThePhonesDefaults) {
  {
    Player player;
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 960);
    Screen::SetResolution(1136, 640);
    Screen::set_sleepTimeout(Screen::kNeverSleep);
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
    player.StepFrame(0.1f);
    EXPECT_EQ(Screen::width(), 1136);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  }
  // The block above has ended the first player, so the values changed there could only persist
  // through Screen's static fields.
  Player next;
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace engine
