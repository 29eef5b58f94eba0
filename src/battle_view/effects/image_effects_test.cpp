/*
 * Steps full-screen camera effects through time and checks what they leave on their fields and
 * material, when they call back and when they remove themselves. The fixture supplies a player and
 * one camera; each test creates an effect on that camera, starts it, then steps the clock and
 * renders. Steps alone are used where only the passing of time or the end matters, and rendering
 * is called directly where the source image must be chosen.
 */
#include "battle_view/effects/image_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics.h"
#include "engine/player.h"
#include "engine/system_info.h"

namespace {

class ImageEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = engine::GameObject::Create("BattleCamera");
    camera = go->AddComponent<engine::Camera>();
  }
  // The device description is shared by the whole process, and one test replaces it; without the
  // reset later tests would inherit a device without image effects.
  void TearDown() override { engine::SystemInfo::Reset(); }
  // One frame of `dt`, then one image of the camera.
  void Frame(float dt) {
    player.StepFrame(dt);
    camera->Render();
  }
  engine::Player player;
  engine::Camera* camera = nullptr;
};

TEST_F(ImageEffectsTest, CloseMaskFadesOutAndRemovesItselfOnceWithOneCallback) {
  auto* blend = EffectControler::CreateEffect<BlendColor>(camera);
  ASSERT_NE(blend, nullptr);
  EXPECT_FALSE(blend->enabled());
  int ended = 0;
  blend->Register([&] { ++ended; });
  // The raw pointer cannot tell that the effect has been destroyed, while this reference turns
  // false.
  engine::Ref<BlendColor> ref(blend);
  blend->CloseMask(0.5f);
  // A step of no length starts the effect without using up time, so the first image is still fully
  // opaque.
  player.StepFrame(0.0f);
  camera->Render();
  EXPECT_FLOAT_EQ(blend->_blendAlpha, 1.0f);
  ASSERT_NE(blend->material(), nullptr);
  EXPECT_FLOAT_EQ(blend->material()->GetColor("_blendColor").a, 1.0f);
  // Steps of 0.0625 add up exactly in binary: four make 0.25 s, half of the 0.5 s fade, so the
  // alpha is 1 - 0.25 / 0.5 = 0.5.
  for (int i = 0; i < 4; ++i) Frame(0.0625f);
  EXPECT_NEAR(blend->_blendAlpha, 0.5f, 1e-4);
  for (int i = 0; i < 4; ++i) Frame(0.0625f);
  ASSERT_TRUE(ref) << "0.5 s played does not exceed 0.5";
  EXPECT_NEAR(blend->_blendAlpha, 0.0f, 1e-4);
  EXPECT_EQ(ended, 0);
  // The ninth step brings the time to 0.5625 s, past the end. The effect is destroyed here, so
  // from now on only the reference and the counter may be read.
  player.StepFrame(0.0625f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(ref);
  player.RunFrames(3, 0.0625f);
  EXPECT_EQ(ended, 1);
}

TEST_F(ImageEffectsTest, ADelayedOpenMaskLeavesTheImageThenDarkensAndStaysDark) {
  auto* blend = EffectControler::CreateEffect<BlendColor>(camera);
  blend->Dely(0.15f);
  blend->OpenMask(0.3f);
  int waiting = 0;
  // The cap of ten frames ends the loop even if the delay never runs out.
  while (blend->isDelying() && waiting < 10) {
    Frame(0.05f);
    if (blend->isDelying()) {
      EXPECT_EQ(blend->material(), nullptr) << "passed through unchanged while waiting";
    }
    ++waiting;
  }
  // Three steps of 0.05 land on the 0.15 s delay only up to rounding, so a fourth frame is
  // allowed.
  EXPECT_GE(waiting, 3);
  EXPECT_LE(waiting, 4);
  for (int i = 0; i < 3; ++i) {
    Frame(0.05f);
    // The expected alpha comes from the effect's own clock, as it is not fixed how much of the
    // frame that ended the delay counts as played.
    EXPECT_NEAR(blend->_blendAlpha, blend->passTime() / 0.3f, 1e-4);
  }
  EXPECT_GT(blend->_blendAlpha, 0.3f);
  // Three more seconds are ten times the opening time: unlike a closing mask, an opened one holds
  // at 1 and keeps playing.
  for (int i = 0; i < 60; ++i) Frame(0.05f);
  EXPECT_FLOAT_EQ(blend->_blendAlpha, 1.0f);
  EXPECT_TRUE(blend->isPlaying());
}

TEST_F(ImageEffectsTest, PlayOnAFreshBlendIsAFlashPeakingHalfway) {
  auto* blend = EffectControler::CreateEffect<BlendColor>(camera);
  engine::Ref<BlendColor> ref(blend);
  blend->Play(1.5f);
  EXPECT_TRUE(blend->enabled());
  float peak = 0, peakAt = 0, t = 0;
  for (int i = 0; i < 30; ++i) {
    Frame(0.05f);
    t += 0.05f;
    if (!ref) break;
    // The strict comparison keeps the first frame that reaches the maximum; with 0.05 s steps the
    // middle of 1.5 s is frame 15, at 0.75 s.
    if (blend->_blendAlpha > peak) {
      peak = blend->_blendAlpha;
      peakAt = t;
    }
  }
  EXPECT_NEAR(peak, 1.0f, 1e-3);
  EXPECT_NEAR(peakAt, 0.75f, 1e-3);
  EXPECT_NEAR(blend->_blendAlpha, 0.0f, 1e-3) << "gone at 1.5 s";
  player.StepFrame(0.05f);
  EXPECT_FALSE(ref);
}

TEST_F(ImageEffectsTest, VortexTurnsWithTheTimePlayedAndMirrorsAnUpsideDownSource) {
  auto* vortex = EffectControler::CreateEffect<VortexEffect>(camera);
  vortex->center = {0.5f, 0.3f};
  int ended = 0;
  vortex->Register([&] { ++ended; });
  vortex->Play(2.0f);
  player.StepFrame(0.0f);  // starts: the angle is reset
  EXPECT_FLOAT_EQ(vortex->angle, 0);
  auto* up = engine::RenderTexture::Create(64, 64);
  auto* down = engine::RenderTexture::Create(64, 64);
  down->storedUpsideDown = true;
  auto* out = engine::RenderTexture::Create(64, 64);
  // Eight steps make 0.5 s, a quarter of the 2 s play time, hence a quarter of a full turn: 90
  // degrees.
  for (int i = 0; i < 8; ++i) player.StepFrame(0.0625f);
  vortex->OnRenderImage(up, out);
  EXPECT_NEAR(vortex->angle, 90, 1e-3);
  EXPECT_EQ(vortex->lastCenter(), engine::Vector2(0.5f, 0.3f));
  EXPECT_NEAR(vortex->material()->GetFloat("_Angle"), 90 * 0.017453292f, 1e-5);
  engine::Matrix4x4 r = vortex->material()->GetMatrix("_RotationMatrix");
  engine::Vector3 turned = r.MultiplyVector({1, 0, 0});
  EXPECT_NEAR(turned.x, 0, 1e-5);
  // The absolute value leaves the direction of the turn open; only its size and axis are checked.
  EXPECT_NEAR(std::fabs(turned.y), 1, 1e-5) << "a quarter turn about the view axis";
  vortex->OnRenderImage(down, out);
  // For an upside-down source the centre's height becomes 1 - 0.3 = 0.7 and the angle changes
  // sign, so the picture turns the same way once shown.
  EXPECT_EQ(vortex->lastCenter(), engine::Vector2(0.5f, 0.7f));
  EXPECT_NEAR(vortex->material()->GetFloat("_Angle"), -90 * 0.017453292f, 1e-5);
  EXPECT_EQ(vortex->material()->GetVector("_CenterRadius"), engine::Vector4(0.5f, 0.7f, 1, 1));
  // 24 more steps bring the total to exactly 2 s, a full turn, which is not yet past the end.
  for (int i = 0; i < 24; ++i) player.StepFrame(0.0625f);
  EXPECT_EQ(ended, 0) << "2 s played does not exceed 2";
  vortex->OnRenderImage(up, out);
  EXPECT_NEAR(vortex->angle, 360, 1e-3);
  player.StepFrame(0.0625f);
  EXPECT_EQ(ended, 1);
}

TEST_F(ImageEffectsTest, PastTimeFractionAndStopReset) {
  auto* blend = EffectControler::CreateEffect<BlendColor>(camera);
  // With a play time of zero the fraction must come out as 0 rather than as a division by zero.
  EXPECT_EQ(blend->GetPastTimePresent(), 0) << "no play time";
  blend->Play(1.0f);
  player.RunFrames(5, 0.1f);
  EXPECT_NEAR(blend->GetPastTimePresent(), 0.5f, 1e-4);
  blend->Stop();
  EXPECT_FALSE(blend->isPlaying());
  EXPECT_EQ(blend->passTime(), 0);
  EXPECT_TRUE(blend->enabled()) << "stopped effects stay enabled";
  blend->Reset();
  EXPECT_EQ(blend->playTime(), 0);
}

TEST_F(ImageEffectsTest, RadiationBlurFadesOverThePlayTime) {
  auto* blur = EffectControler::CreateEffect<RadiationBlur>(camera);
  blur->Play(0.5f);
  Frame(0.25f);
  EXPECT_NEAR(blur->_centerRadio, 0.5f, 1e-4);
  ASSERT_NE(blur->material(), nullptr);
  EXPECT_NEAR(blur->material()->GetFloat("_radio"), 0.5f, 1e-4);
  EXPECT_EQ(blur->material()->GetVector("_stepSample"), engine::Vector4(0.08f, 0.08f, 0, 0));
}

TEST_F(ImageEffectsTest, AStaticBlurShowsNothingNewFirstThenTheSameFrame) {
  auto* blur = EffectControler::CreateEffect<BlurScene>(camera);
  blur->set_IsStatic(true);
  blur->Play(10);
  // This points at the live list, so it also shows what is drawn after the clearing below.
  auto* screenBefore = &engine::Graphics::screenDraws();
  engine::Graphics::ClearScreenDraws();
  Frame(0.1f);
  EXPECT_TRUE(screenBefore->empty()) << "the first image is only cached";
  ASSERT_NE(blur->cache(), nullptr);
  EXPECT_EQ(blur->cache()->width(), 256);
  Frame(0.1f);
  Frame(0.1f);
  // The first of the three frames drew nothing, and the two after it drew once each.
  EXPECT_EQ(engine::Graphics::screenDraws().size(), 2u);
}

TEST_F(ImageEffectsTest, WithoutImageEffectsAnEffectDisablesItself) {
  engine::DeviceDescription d;
  d.supportsImageEffects = false;
  // The device is described before the effect is created and played, so the effect meets the
  // missing support from its start.
  engine::SystemInfo::Describe(d);
  auto* blend = EffectControler::CreateEffect<BlendColor>(camera);
  blend->Play(1);
  player.StepFrame(0.1f);
  EXPECT_FALSE(blend->enabled());
}

}  // namespace
