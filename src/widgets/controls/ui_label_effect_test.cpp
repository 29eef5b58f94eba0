/*
 * Plays the blink frame by frame and checks the alpha at known points of its two-second cycle.
 */
#include "widgets/controls/ui_label_effect.h"

#include <gtest/gtest.h>

#include "uikit/ui_label.h"
#include "uikit/uikit_test_support.h"

namespace {

class LabelEffectTest : public uikit::UIScene {};

TEST_F(LabelEffectTest, BlinkFadesToAFifthAndBackWithoutEnd) {
  auto* label = Child("tip")->AddComponent<uikit::UILabel>();
  uikit::TweenAlpha* tween = UILabelEffect::LabelBlink(label->gameObject());
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->style, uikit::UITweener::Style::PingPong);
  int finishes = 0;
  uikit::EventDelegate::Add(tween->onFinished, [&] { ++finishes; }, false);
  player.RunFrames(10, 0.1f);  // one second down
  EXPECT_NEAR(label->alpha(), 0.2f, 0.02f);
  player.RunFrames(5, 0.1f);   // half way back
  // Half of the way from 0.2 to 1 is 0.6.
  EXPECT_NEAR(label->alpha(), 0.6f, 0.06f);
  player.RunFrames(5, 0.1f);
  EXPECT_NEAR(label->alpha(), 1.0f, 0.02f);
  // The 4.5 s from full alpha are two whole cycles and half a second down, so the alpha is near
  // 0.6, well inside both bounds.
  player.RunFrames(45, 0.1f);  // still going
  EXPECT_TRUE(tween->enabled());
  EXPECT_GT(label->alpha(), 0.19f);
  EXPECT_LT(label->alpha(), 0.99f);
  EXPECT_EQ(finishes, 0);
}

TEST_F(LabelEffectTest, NullObjectIsIgnored) { EXPECT_EQ(UILabelEffect::LabelBlink(nullptr), nullptr); }

}  // namespace
