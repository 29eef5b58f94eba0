/*
 * Plays the icon flight on a stepped frame clock and checks where the icon is, how its picture
 * fades and when the arrival is reported. The first test goes through TweenImg and lets the whole
 * script run. The second calls PlayTweenAlpha directly, to see how a bad expression is treated.
 */
#include "ui/motion/ui_parabolic_img.h"

#include <gtest/gtest.h>

#include "engine/debug.h"
#include "uikit/tweens.h"
#include "widgets/widget_scene_test_support.h"

namespace {

class ParabolicTest : public widgettest::WidgetScene {};

TEST_F(ParabolicTest, TheIconFliesThroughTheMiddlePointToTheCounterAndReports) {
  auto* flyer = Child("flyer")->AddComponent<UIParabolicImg>();
  auto* icon = Child("icon");
  auto* image = Sprite("image", 2, icon);
  int items = -1, silver = -1;
  float arrivedAt = -1;
  flyer->addItems = [&](int i, int s) {
    items = i;
    silver = s;
    arrivedAt = engine::Time::time();
  };
  // The flight destroys the icon, so the raw pointer must not be used afterwards; the Ref turns
  // false instead.
  engine::Ref<engine::GameObject> iconRef(icon);
  flyer->TweenImg(icon, 100, 50, -200, 300, 1.0f, 0.5f, 0.2f, 1.5f, 1.2f, 0.6f, 3, 250);

  player.RunFrames(25, 0.02f);  // half way through the delay
  EXPECT_EQ(icon->transform()->localPosition(), engine::Vector3(0, 0, 0));
  // The move ends at 0.5 + 0.01 + 0.3 = 0.81 s and the two pulses last until 1.03 s, so this
  // moment falls before the curve starts.
  player.RunFrames(20, 0.02f);  // 0.9 s: at the middle point, faded in and pulsing
  EXPECT_NEAR(icon->transform()->localPosition().x, 100, 0.5f);
  EXPECT_NEAR(icon->transform()->localPosition().y, 50, 0.5f);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
  auto* fade = image->GetComponent<uikit::TweenAlpha>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->from, 0.2f);
  EXPECT_NEAR(fade->duration, 0.3f, 1e-6f);

  player.RunUntil([&] { return items >= 0; }, 0.02f, 100);
  EXPECT_EQ(items, 3);
  EXPECT_EQ(silver, 250);
  // 0.5 + 0.01 + 0.3 + 0.11 + 0.11 + 0.6 s; each of the script's six steps
  // may start up to a frame late on the frame clock.
  EXPECT_GE(arrivedAt, 1.63f - 0.02f);
  EXPECT_LE(arrivedAt, 1.63f + 6 * 0.02f);
  player.StepFrame(0.02f);
  EXPECT_FALSE(iconRef) << "the icon is gone";
}

TEST_F(ParabolicTest, AFadeWithABadExpressionIsLoggedAndSkipped) {
  auto* flyer = Child("flyer")->AddComponent<UIParabolicImg>();
  auto* icon = Child("icon");
  auto* image = Sprite("image", 2, icon);
  // TweenImg is not called here, so the target and the variable d, which the duration text needs,
  // are set by hand.
  flyer->gobj = icon;
  flyer->d1.Set("d", 1);
  engine::LogCapture log;
  flyer->PlayTweenAlpha("0.3*d", "(");
  EXPECT_EQ(image->GetComponent<uikit::TweenAlpha>(), nullptr);
  EXPECT_TRUE(log.Contains("UIParabolicImg"));
  flyer->PlayTweenAlpha("0.3*d", "0.5");
  ASSERT_NE(image->GetComponent<uikit::TweenAlpha>(), nullptr);
  EXPECT_FLOAT_EQ(image->GetComponent<uikit::TweenAlpha>()->from, 0.5f);
}

}  // namespace
