/*
 * Calls the listener's handlers directly and steps frames of 0.05 s to check when the repeats, the
 * long press and the click arrive. The fixture records the times of the first two, measured from
 * the latest press. Hold plays a press, a wait and, unless told otherwise, a release and a click.
 */
#include "widgets/controls/ui_long_press_event_listener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/time.h"
#include "uikit/uikit_test_support.h"

namespace {

class LongPressTest : public uikit::UIScene {
 protected:
  LongPressTest() {
    go = Child("feed");
    l = UILongPressEventListener::Get(go);
    l->onAlwaysPress = [this](engine::GameObject*) { repeats.push_back(Now()); };
    l->onLongPress = [this](engine::GameObject*) { longs.push_back(Now()); };
    l->onClick = [this](engine::GameObject*) { ++clicks; };
    player.StepFrame(0.05f);
  }
  float Now() const { return engine::Time::time() - start; }
  void Hold(float seconds, bool release = true) {
    start = engine::Time::time();
    l->OnPress(true);
    // The added half rounds to the nearest frame; a quotient just under 20 would otherwise be cut
    // to 19.
    player.RunFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f);
    if (!release) return;
    // The release must come before the click, as the test relies on the long-press flag surviving
    // it.
    l->OnPress(false);
    l->OnClick();
  }
  engine::GameObject* go = nullptr;
  UILongPressEventListener* l = nullptr;
  std::vector<float> repeats, longs;
  int clicks = 0;
  float start = 0;
};

TEST_F(LongPressTest, HoldingOneSecondIsALongPress) {
  Hold(1.0f);
  // The repeats fall near 0.2 s and 0.75 s; a third would be due near 1.3 s, after the release.
  ASSERT_EQ(repeats.size(), 2u);
  EXPECT_NEAR(repeats[0], 0.2f, 0.051f);
  EXPECT_NEAR(repeats[1], 0.7f, 0.11f) << "half a second and a frame later";
  ASSERT_EQ(longs.size(), 1u);
  EXPECT_NEAR(longs[0], 0.7f, 0.051f);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(l->isLongPress());
}

TEST_F(LongPressTest, ReleasingEarlyIsAClick) {
  Hold(0.5f);
  EXPECT_EQ(repeats.size(), 1u);
  EXPECT_TRUE(longs.empty());
  EXPECT_EQ(clicks, 1);
  player.RunFrames(20, 0.05f);
  EXPECT_EQ(repeats.size(), 1u) << "the release ends the repetition";
}

// The drag comes at 0.1 s, before either timing is due. As no long press was reached, the click
// still counts.
TEST_F(LongPressTest, ADragCancelsBothTimings) {
  Hold(0.1f, false);
  l->OnDrag({3, 0});
  player.RunFrames(20, 0.05f);
  EXPECT_TRUE(repeats.empty());
  EXPECT_TRUE(longs.empty());
  l->OnPress(false);
  l->OnClick();
  EXPECT_EQ(clicks, 1);
}

TEST_F(LongPressTest, DisabledLongPressStillRepeats) {
  UILongPressEventListener::EnableLongPress(go, false);
  Hold(1.0f);
  EXPECT_TRUE(longs.empty());
  EXPECT_EQ(repeats.size(), 2u);
  // Without a long press nothing swallows the click, even after a full second.
  EXPECT_EQ(clicks, 1);

  // Now the switch is on but the check callback refuses, which must have the same effect.
  UILongPressEventListener::EnableLongPress(go, true);
  l->checkLongPressEnable = [](engine::GameObject*) { return false; };
  longs.clear();
  Hold(1.0f);
  EXPECT_TRUE(longs.empty()) << "asked at the press";
}

}  // namespace
