/*
 * Drives the button behaviours in a widget scene by sending the messages a touch would cause and
 * then stepping frames of fixed length. A first StepFrame lets Start run, after which the scale
 * and blink helpers can be found on the button's object. Expected results follow from comparing
 * the simulated time with the tween or delay length, so a changed duration constant can call for
 * other frame counts.
 */
#include "widgets/controls/button_common.h"

#include <gtest/gtest.h>

#include "tween/audio/audio_manager.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "uikit/ui_label.h"
#include "widgets/widget_scene_test_support.h"

namespace {

class ButtonTest : public widgettest::WidgetScene {
 protected:
  // Adds ButtonCommon last, so its Start finds the collider, sprite and label in place. The sprite
  // and label are also kept in the fixture, because the tests read their colour and saturation.
  ButtonCommon* MakeButton(bool withCollider = true) {
    auto* go = Child("button");
    if (withCollider) go->AddComponent<engine::BoxCollider>()->size = {100, 50, 0};
    bg = go->AddComponent<uikit::UISprite>();
    label = Child("Label", go)->AddComponent<uikit::UILabel>();
    label->set_text("OK");
    return go->AddComponent<ButtonCommon>();
  }
  engine::BoxCollider* collider(ButtonCommon* b) { return b->gameObject()->GetComponent<engine::BoxCollider>(); }
  uikit::UISprite* bg = nullptr;
  uikit::UILabel* label = nullptr;
};

TEST_F(ButtonTest, ADisabledButtonIsGreyAndTakesNoTouchesAfterStart) {
  ButtonCommon* b = MakeButton();
  // Disables the button before its first frame, so the grey look and the switched-off collider
  // have to hold once Start has run.
  b->set_isEnabled(false);
  player.StepFrame(0.1f);
  EXPECT_FALSE(b->isEnabled());
  EXPECT_FALSE(collider(b)->enabled);
  EXPECT_FLOAT_EQ(bg->saturation, 0);
  EXPECT_FLOAT_EQ(label->saturation, 1) << "labels are left out unless asked";
  b->set_isEnabled(true);
  EXPECT_TRUE(b->isEnabled());
  EXPECT_FLOAT_EQ(bg->saturation, 1);
}

// With no collider the button still reports itself disabled, but the sprite keeps its saturation
// of 1: the grey look is not applied.
TEST_F(ButtonTest, ButtonWithoutColliderOnlyLogs) {
  ButtonCommon* b = MakeButton(false);
  player.StepFrame(0.1f);
  b->set_isEnabled(false);
  EXPECT_FALSE(b->isEnabled());
  EXPECT_FLOAT_EQ(bg->saturation, 1);
}

TEST_F(ButtonTest, ColliderDelayBlocksRepeatedTaps) {
  ButtonCommon* b = MakeButton();
  auto* delay = b->gameObject()->AddComponent<ColliderDelay>();
  delay->enableDelay = 0.3f;
  player.StepFrame(0.1f);
  b->gameObject()->SendMessage("OnClick");
  EXPECT_FALSE(collider(b)->enabled);
  b->set_isEnabled(true);
  EXPECT_FALSE(collider(b)->enabled) << "an enable during the delay is left to the delay";
  // Five frames of 0.1 s make 0.5 s, well past the 0.3 s delay, so the delay has handed the
  // collider back by then.
  player.RunFrames(5, 0.1f);
  EXPECT_TRUE(collider(b)->enabled);
  b->gameObject()->SendMessage("OnClick");
  // The same 0.5 s passes again, but this time the delay must not switch the collider back on when
  // its time is up.
  b->set_isEnabled(false);
  player.RunFrames(5, 0.1f);
  EXPECT_FALSE(collider(b)->enabled) << "a disable ends the delay's control";
}

TEST_F(ButtonTest, PressShrinksAndReleaseSpringsBack) {
  ButtonCommon* b = MakeButton();
  player.StepFrame(0.1f);
  b->gameObject()->SendMessage("OnPress", true);
  // 0.3 s is three times SCALE_DURATION, enough for the shrink to settle at 0.98 before the scale
  // is read.
  player.RunFrames(3, 0.1f);
  EXPECT_NEAR(b->transform()->localScale().x, ButtonCommon::SCALE_FACTOR, 1e-4);
  b->gameObject()->SendMessage("OnPress", false);
  player.RunFrames(3, 0.1f);
  EXPECT_NEAR(b->transform()->localScale().x, 1, 1e-4);
}

// A tap (press, release, click) shrinks the button twice and springs it back; the spring
// back then ends: nothing plays on a button left alone, however long it stays.
TEST_F(ButtonTest, ATapsSpringBackEnds) {
  ButtonCommon* b = MakeButton();
  player.StepFrame(0.1f);
  b->gameObject()->SendMessage("OnPress", true);
  b->gameObject()->SendMessage("OnPress", false);
  b->gameObject()->SendMessage("OnClick");
  auto* scale = b->GetComponent<ButtonCommon_Scale>();
  ASSERT_NE(scale, nullptr);
  uikit::TweenScale* tween = scale->tweenScale();
  ASSERT_NE(tween, nullptr);
  // 0.06 s is less than the 0.1 s of one scale run, so the tween is still busy. The 0.6 s that
  // follow cover the rest of the shrink and the spring back. The same tween pointer is read both
  // times, so the runs have to share one component.
  player.RunFrames(3, 0.02f);
  EXPECT_TRUE(tween->enabled()) << "shrinking again";
  player.RunFrames(30, 0.02f);
  EXPECT_FALSE(tween->enabled()) << "the spring back is over";
  EXPECT_NEAR(b->transform()->localScale().x, 1, 1e-4);
}

TEST_F(ButtonTest, ThePulseIsArmedOncePerPressAndReArmsAfterRelease) {
  ButtonCommon* b = MakeButton();
  player.StepFrame(0.1f);
  auto* blink = b->gameObject()->GetComponent<ButtonCommon_Blink>();
  ASSERT_NE(blink, nullptr);
  const engine::Color before = bg->color();
  // Calls the blink directly instead of sending the message, which keeps the press sound and the
  // shrink out of the test.
  blink->OnPress(true);
  EXPECT_TRUE(blink->pulsing());
  // 0.3 s is part of the way through the default 1 s pulse: the colour has darkened but the pulse
  // has not finished.
  player.RunFrames(3, 0.1f);
  const engine::Color pressed = bg->color();
  EXPECT_LT(pressed.r, before.r);
  blink->OnPress(true);  // a second finger changes nothing
  blink->OnPress(false);
  player.RunFrames(6, 0.1f);
  EXPECT_FALSE(blink->pulsing());
  EXPECT_EQ(bg->color(), before);
}

TEST_F(ButtonTest, APulseWhoseWidgetsAreGoneReArmsAtOnce) {
  ButtonCommon* b = MakeButton();
  player.StepFrame(0.1f);
  auto* blink = b->gameObject()->GetComponent<ButtonCommon_Blink>();
  blink->OnPress(true);
  // With the colour tween gone there is nothing left to fade back, so the release itself has to
  // end the pulse; no frame is stepped before the check.
  engine::Object::DestroyImmediate(b->gameObject()->GetComponent<uikit::TweenColor>());
  blink->OnPress(false);
  EXPECT_FALSE(blink->pulsing());
}

TEST_F(ButtonTest, ThePressSoundPlaysOnPressNotOnRelease) {
  engine::Resources::RegisterAsset("audio/sound/dj_jiangli",
                                   [] { return std::make_unique<engine::AudioClip>("dj_jiangli", 4410, 1, 44100); });
  engine::AudioSource::ClearPointPlays();
  AudioManager::Init({0, 0, 0});
  ButtonCommon* b = MakeButton();
  b->sType = soundsType::SoundAward;
  player.StepFrame(0.1f);
  // A reference, not a copy, so the size checks below see plays added later. The list is shared
  // beyond this test, which is why it is cleared before and after.
  const auto& plays = engine::AudioSource::pointPlays();
  b->gameObject()->SendMessage("OnPress", true);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clipName, "dj_jiangli");
  b->gameObject()->SendMessage("OnPress", false);
  EXPECT_EQ(plays.size(), 1u) << "a release is silent";
  b->AudioEffect = false;
  b->gameObject()->SendMessage("OnPress", true);
  EXPECT_EQ(plays.size(), 1u) << "sound switched off";
  b->AudioEffect = true;
  b->set_isEnabled(false);
  b->gameObject()->SendMessage("OnPress", true);
  EXPECT_EQ(plays.size(), 1u) << "a disabled button is silent";
  engine::AudioSource::ClearPointPlays();
}

TEST_F(ButtonTest, SoundPathsByKind) {
  EXPECT_STREQ(ButtonCommon::SoundPath(soundsType::SoundCommon), "audio/sound/dj_anniu");
  EXPECT_STREQ(ButtonCommon::SoundPath(soundsType::SoundAward), "audio/sound/dj_jiangli");
  // 42 lies outside the enum's 0 to 8; an unknown kind gives null and no default sound.
  EXPECT_EQ(ButtonCommon::SoundPath(static_cast<soundsType>(42)), nullptr);
}

}  // namespace
