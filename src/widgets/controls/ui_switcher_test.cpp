/*
 * Checks the switch's animated click, its silent setter and a duration of zero. The fixture builds
 * a switch that is on, with the knob at 30 for on and -30 for off, and counts the reports. Time
 * passes only where a test runs frames, so the checks can stop in mid-animation.
 */
#include "widgets/controls/ui_switcher.h"

#include <gtest/gtest.h>

#include "uikit/tweens.h"
#include "uikit/uikit_test_support.h"

namespace {

class UISwitcherTest : public uikit::UIScene {
 protected:
  UISwitcherTest() {
    auto* go = Child("switch");
    sw = go->AddComponent<UISwitcher>();
    sw->switcher = Child("knob", go);
    sw->switcherPositionOn = {30, 0, 0};
    sw->switcherPositionOff = {-30, 0, 0};
    sw->labelOn = Child("on", go)->AddComponent<uikit::UILabel>();
    sw->labelOff = Child("off", go)->AddComponent<uikit::UILabel>();
    sw->onSwitch = [this](UISwitcher*) { ++switches; };
    sw->duration = 1;
    sw->set_value(true);
  }
  engine::Vector3 knob() const { return sw->switcher->transform()->localPosition(); }
  UISwitcher* sw = nullptr;
  int switches = 0;
};

TEST_F(UISwitcherTest, AClickCrossFadesAndSlides) {
  sw->gameObject()->SendMessage("OnClick");
  EXPECT_EQ(switches, 1) << "reported at the click";
  EXPECT_FALSE(sw->value());
  EXPECT_TRUE(sw->labelOff->gameObject()->activeSelf());
  // Half of the one second duration: the first fade is over, the second is about to begin, and the
  // knob is midway between 30 and -30, at 0.
  player.RunFrames(8, 1 / 16.0f);  // 0.5 s
  EXPECT_FALSE(sw->labelOn->gameObject()->activeSelf()) << "faded out and hidden";
  EXPECT_NEAR(sw->labelOff->alpha(), 0, 0.01f) << "fades in during the second half";
  EXPECT_NEAR(knob().x, 0, 1);
  player.RunFrames(8, 1 / 16.0f);
  EXPECT_NEAR(sw->labelOff->alpha(), 1, 1e-4);
  EXPECT_EQ(knob(), sw->switcherPositionOff);
  EXPECT_EQ(switches, 1);
}

TEST_F(UISwitcherTest, SettingTheValueIsSilentAndStopsAFade) {
  sw->OnClick();
  // After 0.25 s both the first fade and the slide are still under way.
  player.RunFrames(4, 1 / 16.0f);
  sw->set_value(true);
  EXPECT_EQ(switches, 1);
  EXPECT_FLOAT_EQ(sw->labelOn->alpha(), 1);
  EXPECT_FALSE(sw->labelOff->gameObject()->activeSelf());
  EXPECT_FALSE(sw->labelOn->GetComponent<uikit::TweenAlpha>()->enabled());
  EXPECT_EQ(knob(), sw->switcherPositionOn);
  // These 1.25 s exceed the duration, so a slide still running would have reached the off
  // position.
  player.RunFrames(20, 1 / 16.0f);
  EXPECT_EQ(knob(), sw->switcherPositionOn) << "the slide was stopped";
}

TEST_F(UISwitcherTest, NoDurationAppliesTheStateAtOnce) {
  sw->duration = 0;
  sw->OnClick();
  EXPECT_EQ(knob(), sw->switcherPositionOff);
  EXPECT_FLOAT_EQ(sw->labelOn->alpha(), 0);
  EXPECT_FLOAT_EQ(sw->labelOff->alpha(), 1);
}

}  // namespace
