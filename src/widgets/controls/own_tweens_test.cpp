/*
 * Runs the tweens on objects in a widget scene and checks what reaches the sprite, the panel, the
 * transform or the clip. Time passes in two ways: RunFrames lets the player drive the tween, while
 * Sample sets one factor directly, so the expected number does not depend on frames. The ellipse
 * tweens get their ellipse after Begin and before the first Sample, since without one a step does
 * nothing.
 */
#include "widgets/controls/own_tweens.h"

#include <gtest/gtest.h>

#include "widgets/widget_scene_test_support.h"

namespace {

class OwnTweensTest : public widgettest::WidgetScene {};

TEST_F(OwnTweensTest, SaturationFadesTheWidgetToGrey) {
  auto* s = Sprite("s", 1);
  auto* t = TweenSaturation::Begin(s->gameObject(), 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(t->from, 1);
  player.RunFrames(5, 0.1f);
  EXPECT_GT(s->saturation, 0.0f);
  EXPECT_LT(s->saturation, 1.0f);
  // The 12 frames make 1.2 seconds, past the duration of 1, so the tween has landed on 0 and
  // switched itself off.
  player.RunFrames(7, 0.1f);
  EXPECT_FLOAT_EQ(s->saturation, 0);
  EXPECT_FALSE(t->enabled());
}

// No frame runs here: the end values must be in place when Begin returns.
TEST_F(OwnTweensTest, AZeroDurationLeavesTheEndValueAndTheTweenOff) {
  auto* s = Sprite("s", 1);
  auto* sat = TweenSaturation::Begin(s->gameObject(), 0, 0.25f);
  EXPECT_FLOAT_EQ(s->saturation, 0.25f);
  EXPECT_FALSE(sat->enabled());
  auto* dim = TweenDimensions::Begin(s->gameObject(), 0, {120, 30});
  EXPECT_EQ(s->width(), 120);
  EXPECT_EQ(s->height(), 30);
  EXPECT_FALSE(dim->enabled());
  auto* clip = TweenPanelClip::Begin(panelObject, 0, {1, 2, 300, 400});
  EXPECT_EQ(panel->baseClipRegion(), engine::Vector4(1, 2, 300, 400));
  EXPECT_FALSE(clip->enabled());
}

TEST_F(OwnTweensTest, DimensionsRoundHalvesAwayFromZero) {
  auto* s = Sprite("s", 1);
  s->SetDimensions(100, 40);
  auto* t = TweenDimensions::Begin(s->gameObject(), 1.0f, {101, 40});
  // Halfway is 100.5, which must become 101; rounding halves to even would give 100.
  t->Sample(0.5f, false);
  EXPECT_EQ(s->width(), 101);
  EXPECT_EQ(s->height(), 40);
}

TEST_F(OwnTweensTest, PanelClipOnAnObjectWithoutPanelDoesNothing) {
  auto* go = Child("no panel");
  go->transform()->SetParent(nullptr);
  auto* t = TweenPanelClip::Begin(go, 1.0f, {0, 0, 10, 10});
  t->Sample(1, true);
  EXPECT_EQ(t->value(), engine::Vector4());
}

TEST_F(OwnTweensTest, EclipseCardMovesScalesAndGreysTogether) {
  auto* s = Sprite("card", 1);
  s->transform()->set_localScale({1, 1, 1});
  auto* t = TweenEclipseCard::Begin(s->gameObject(), 1.0f, 90, 0.5f, 0.2f);
  t->eclipse = std::make_shared<Eclipse>(100.0f, 50.0f, 0.0f, engine::Vector2(0, 0));
  t->Sample(1, true);
  // At 90 degrees an ellipse with half axes 100 and 50 around the origin gives (0, 50).
  EXPECT_NEAR(s->transform()->localPosition().x, 0, 1e-3);
  EXPECT_NEAR(s->transform()->localPosition().y, 50, 1e-3);
  EXPECT_FLOAT_EQ(s->transform()->localScale().x, 0.5f);
  EXPECT_NEAR(s->color().r, 0.2f, 1e-5);
  EXPECT_FLOAT_EQ(t->angle(), 90);
  auto* plain = Child("plain");
  auto* move = TweenEclipseCard::Begin(plain, 1.0f, 180, 2, 0);
  move->eclipse = t->eclipse;
  move->Sample(1, true);
  EXPECT_NEAR(plain->transform()->localPosition().x, -100, 1e-3) << "moves without a widget";
  EXPECT_FLOAT_EQ(plain->transform()->localScale().x, 2);
}

TEST_F(OwnTweensTest, EclipseStartsFromItsFromAngleEachTime) {
  auto* go = Child("item");
  auto* t = TweenEclipse::Begin(go, 1.0f, 90);
  t->eclipse = std::make_shared<Eclipse>(10.0f, 10.0f, 0.0f, engine::Vector2(0, 0));
  t->Sample(0.5f, false);
  EXPECT_FLOAT_EQ(t->angle(), 45);
  // The same object gives the same tween, so `t` shows this run too. `from` is still 0, so halfway
  // to 180 is 90; a start at the 45 just reached would give 112.5.
  TweenEclipse::Begin(go, 1.0f, 180)->Sample(0.5f, false);
  EXPECT_FLOAT_EQ(t->angle(), 90);
}

}  // namespace

namespace {

class TweenAnimationTest : public widgettest::WidgetScene {};

TEST_F(TweenAnimationTest, TheClipShowsOnlyAtTheTimesTheTweenGives) {
  auto* go = Child("camera rig");
  auto* anim = go->AddComponent<engine::Animation>();
  anim->AddClip(engine::AnimationClip::Create("move", 2.0f), "move");
  auto* t = TweenAnimation::Begin(go, 1.0f, "move");
  ASSERT_NE(t->state(), nullptr);
  t->Sample(0.25f, false);
  EXPECT_FLOAT_EQ(t->state()->time(), 0.5f);
  EXPECT_FALSE(t->state()->enabled());
  t->set_reverse(true);
  t->Sample(0.25f, false);
  EXPECT_FLOAT_EQ(t->state()->time(), 1.5f);
  t->set_enabled(false);
  // Setting reverse to the value it already has still draws while the tween is off.
  t->set_reverse(true);
  EXPECT_FLOAT_EQ(t->state()->time(), 0.0f) << "a finished reversed tween shows the clip's start";
  // With no Animation the instant finish finds no state and has to return early.
  auto* none = TweenAnimation::Begin(Child("no animation"), 0, "move");
  EXPECT_EQ(none->state(), nullptr);
}

}  // namespace
