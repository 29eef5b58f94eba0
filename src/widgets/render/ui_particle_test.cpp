/*
 * Checks the particle quads at two levels. The static geometry functions are called directly with
 * plain buffers, while the scene tests add the widget to an object, put hand-made particles into
 * its system and call OnFill themselves, so no passing time affects the numbers.
 */
#include "widgets/render/ui_particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "widgets/shapes/shape_geometry_test_support.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using shapetest::Buffers;
using uikit::Vector2;
using uikit::Vector3;

const Vector2 kUV[4] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};

TEST(UIParticleGeometry, DeeperParticlesAreLargerAndTheQuadTurns) {
  Buffers flat, deep, far, turned;
  UIParticle::DrawParticle(flat.verts, flat.uvs, flat.cols, {0, 0, 0}, {10, 10}, 0, kUV, uikit::Color::white());
  UIParticle::DrawParticle(deep.verts, deep.uvs, deep.cols, {0, 0, 250}, {10, 10}, 0, kUV, uikit::Color::white());
  UIParticle::DrawParticle(far.verts, far.uvs, far.cols, {0, 0, -5000}, {10, 10}, 0, kUV, uikit::Color::white());
  ASSERT_EQ(flat.verts.size(), 4u);
  // Centred half a unit right and down; corners top left, bottom left, bottom right, top right.
  EXPECT_EQ(flat.verts[0], Vector3(-4.5f, 4.5f, 0));
  EXPECT_EQ(flat.verts[2], Vector3(5.5f, -5.5f, 0));
  EXPECT_EQ(flat.uvs[0], Vector2(0, 0));
  EXPECT_EQ(flat.uvs[1], Vector2(0, 1));
  // Depth 250 adds 250 * 0.002 = 0.5 to the size; depth -5000 would take off 10, but the loss
  // stops at 1.
  EXPECT_FLOAT_EQ(deep.verts[2].x - deep.verts[0].x, 10.5f);
  EXPECT_FLOAT_EQ(far.verts[2].x - far.verts[0].x, 9) << "never more than one unit smaller";

  UIParticle::DrawParticle(turned.verts, turned.uvs, turned.cols, {0, 0, 0}, {10, 10}, 3.14159265f / 2, kUV,
                           uikit::Color::white());
  // Turned a quarter anticlockwise about the centre at (0.5, -0.5), the top left corner lands at
  // the bottom left.
  EXPECT_NEAR(turned.verts[0].x, -4.5f, 1e-4f);
  EXPECT_NEAR(turned.verts[0].y, -5.5f, 1e-4f);
}

TEST(UIParticleGeometry, FollowingTheVelocityUpwardsIsNoTurn) {
  engine::Particle p;
  p.velocity = {0, 5, 0};
  EXPECT_FLOAT_EQ(UIParticle::ParticleAngle(p, true), 0);
  p.velocity = {};
  EXPECT_FLOAT_EQ(UIParticle::ParticleAngle(p, true), 0);
  // The particle's rotation is in degrees, the result in radians.
  p.rotation = 90;
  EXPECT_NEAR(UIParticle::ParticleAngle(p, false), 3.14159265f / 2, 1e-6f);
}

// Adds nothing to the shared scene; the name gives these tests a suite of their own.
class UIParticleTest : public widgettest::WidgetScene {};

TEST_F(UIParticleTest, DrawsAtMost128LiveParticles) {
  auto* go = Child("sparks");
  auto* w = go->AddComponent<UIParticle>();
  w->set_atlas(atlas);
  w->set_spriteName("card");
  ASSERT_NE(w->particleSystem(), nullptr);
  EXPECT_TRUE(w->particleSystem()->isPlaying()) << "plays once enabled";
  // More than the widget's list can hold, so the surplus of 172 is left out.
  std::vector<engine::Particle> many(300);
  w->particleSystem()->SetParticles(many.data(), 300);
  Buffers b;
  w->OnFill(b.verts, b.uvs, b.cols);
  EXPECT_EQ(b.quads(), 128u);
  EXPECT_TRUE(b.wellFormed());
  // The sprite's corners: "card" at the top left of the 256 atlas.
  EXPECT_EQ(b.uvs[0], Vector2(0, 1 - 80.0f / 256));

  go->SetActive(false);
  EXPECT_EQ(w->particleSystem(), nullptr) << "disabling stops and forgets the system";
  go->SetActive(true);
  b.clear();
  w->OnFill(b.verts, b.uvs, b.cols);
  EXPECT_TRUE(b.verts.empty()) << "stopped and cleared, then started again empty";
}

TEST_F(UIParticleTest, SizeAndColourFollowAge) {
  auto* w = Child("sparks")->AddComponent<UIParticle>();
  w->mStartSize = {2, 2};
  w->mEndSize = {10, 10};
  w->mColorGradient.SetKeys({{uikit::Color::white(), 0}, {uikit::Color::black(), 1}}, {{1, 0}, {1, 1}});
  engine::Particle p;
  p.startLifetime = 2;
  p.remainingLifetime = 1;  // half way
  w->particleSystem()->SetParticles(&p, 1);
  Buffers b;
  w->OnFill(b.verts, b.uvs, b.cols);
  ASSERT_EQ(b.quads(), 1u);
  // Age is 1 - 1/2 = 0.5, where the curve also gives 0.5, so the size is 2 + 8 * 0.5 = 6.
  EXPECT_NEAR(b.verts[2].x - b.verts[0].x, 6, 1e-4f) << "half way along the flat-ended curve";
  EXPECT_NEAR(b.cols[0].r, 0.5f, 1e-5f);
}

}  // namespace
