/*
 * Checks the small 3D helpers by driving real components: the camera viewport, the turn towards a
 * target, the texture sheet animation and the pivot tool. Most tests build objects in a ToolsTest
 * fixture, whose player steps frames so that the components' own callbacks run before the results
 * are read. Expected values are worked out by hand from the sizes set in each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/shader.h"
#include "engine/test_support.h"
#include "widgets/render/camera_3d_config.h"
#include "widgets/render/gravity_center_tool.h"
#include "widgets/render/look_at_target.h"
#include "widgets/render/mesh_texture_anim_fx.h"

namespace {

TEST(Camera3DConfigTest, AWideScreenGetsACentredBandOfTheDesignAspect) {
  struct Row {
    float w, h;
    engine::Rect expected;
  };
  // The design is 640 by 960. A 1024 by 768 screen is 1024 / 768 * 960 = 1280 units wide at design
  // height, so the band takes 640 / 1280 = 0.5 of it and starts at (1 - 0.5) / 2 = 0.25. The other
  // two screens are no wider than the design and are used whole.
  const Row rows[] = {
      {1024, 768, {0.25f, 0, 0.5f, 1}},  // 1280 design units wide
      {640, 1136, {0, 0, 1, 1}},
      {640, 960, {0, 0, 1, 1}},
  };
  for (const Row& r : rows) {
    const engine::Rect v = Camera3DConfig::Viewport(r.w, r.h, 640, 960);
    EXPECT_FLOAT_EQ(v.x, r.expected.x) << r.w;
    EXPECT_FLOAT_EQ(v.width, r.expected.width) << r.w;
    EXPECT_FLOAT_EQ(v.height, 1);
  }
}

class ToolsTest : public ::testing::Test {
 protected:
  // The resolution is static state, so a size set by one test would otherwise reach the next one.
  ~ToolsTest() override {
    engine::Screen::Reset();
  }
  engine::Player player;
};

TEST_F(ToolsTest, TheConfigGivesTheCameraItsViewportAtStart) {
  engine::Screen::SetResolution(1024, 768);
  auto* go = engine::GameObject::Create("camera");
  auto* camera = go->AddComponent<engine::Camera>();
  auto* config = go->AddComponent<Camera3DConfig>();
  player.StepFrame(0.1f);
  EXPECT_FLOAT_EQ(camera->rect.x, 0.25f);
  EXPECT_FLOAT_EQ(camera->rect.width, 0.5f);
  EXPECT_FLOAT_EQ(config->viewport().width, 0.5f);
  // Without a camera the viewport is only kept.
  auto* bare = engine::GameObject::Create("bare")->AddComponent<Camera3DConfig>();
  player.StepFrame(0.1f);
  EXPECT_FLOAT_EQ(bare->viewport().x, 0.25f);
}

TEST_F(ToolsTest, LookingAtATargetTurnsOnlyAboutTheVerticalAxis) {
  auto* target = engine::GameObject::Create("target");
  target->transform()->set_position({0, 10, 0});
  auto* self = engine::GameObject::Create("board");
  // The target lies towards minus x and ten units up, while the forward axis expected below is
  // plus x: the board's back faces the target. The height difference must not show in forward.y or
  // tilt the up axis.
  self->transform()->set_position({5, 0, 0});
  self->AddComponent<LookAtTarget2>()->target = target->transform();
  player.StepFrame(0.1f);
  const engine::Vector3 f = self->transform()->forward(), up = self->transform()->up();
  EXPECT_NEAR(f.x, 1, 1e-5f);
  EXPECT_NEAR(f.y, 0, 1e-5f);
  EXPECT_NEAR(up.y, 1, 1e-5f) << "stays upright although the target is higher";
}

TEST_F(ToolsTest, ASheetOfFourByTwoRunsAlongRowsFromTheTopLeft) {
  auto* go = engine::GameObject::Create("fx");
  // The object stays inactive while it is put together, so the effect first wakes with its
  // lifetime, material and tile counts already set.
  go->SetActive(false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->startLifetime = 0.8f;
  auto* asset = engine::Material::Create(engine::Shader::Find("Particles/Additive"));
  ps->renderer()->set_sharedMaterial(asset);
  auto* fx = go->AddComponent<MeshTextureAnimFx>();
  fx->tilesX = 4;
  fx->tilesY = 2;
  fx->cycle = 1;
  go->SetActive(true);
  // A lifetime of 0.8 seconds over one cycle of 4 * 2 = 8 tiles leaves 0.1 seconds a tile.
  EXPECT_FLOAT_EQ(fx->secondsPerFrame(), 0.1f);
  ASSERT_NE(fx->material(), nullptr);
  EXPECT_NE(fx->material(), asset) << "the renderer's own copy";
  std::vector<engine::Vector2> offsets;
  for (int i = 0; i < 9; ++i) {
    // The extra 0.01 seconds adds up to 0.09 over nine steps, still less than one tile's time, so
    // no tile is skipped.
    player.StepFrame(0.11f);  // a little over a frame's time: one tile per frame
    offsets.push_back(fx->material()->GetTextureOffset("_MainTex"));
  }
  EXPECT_EQ(fx->material()->GetTextureScale("_MainTex"), engine::Vector2(0.25f, 0.5f));
  // Texture offsets count from the bottom, so the top row of two starts at 0.5. Frame 5 is column
  // 1 of the second row, hence (0.25, 0), and frame 8 wraps round to frame 0.
  EXPECT_EQ(offsets[0], engine::Vector2(0, 0.5f));
  EXPECT_EQ(offsets[5], engine::Vector2(0.25f, 0));
  EXPECT_EQ(offsets[8], engine::Vector2(0, 0.5f)) << "back to the first frame";

  auto* bare = engine::GameObject::Create("bare")->AddComponent<MeshTextureAnimFx>();
  player.StepFrame(0.1f);
  EXPECT_EQ(bare->currentFrame(), 0) << "no material, nothing to play";
}

TEST_F(ToolsTest, ThePivotToolKeepsThePivotOnThePicture) {
  auto* go = engine::GameObject::Create("hero");
  auto* tex = go->AddComponent<UITextureFreePivot>();
  auto* tool = go->AddComponent<GravityCenterTool>();
  tool->set_GravityCenterX(150);
  EXPECT_EQ(tool->GravityCenterX(), 50) << "beyond the 100-pixel picture: its centre";
  tool->set_GravityCenterY(25);
  // The offset is the pivot as a fraction of the picture: 50 / 100 and 25 / 100. The tool also
  // keeps it in the static pivotOffset, which all tools share.
  EXPECT_EQ(tex->freePivotOffset(), engine::Vector2(0.5f, 0.25f));
  EXPECT_EQ(GravityCenterTool::pivotOffset, engine::Vector2(0.5f, 0.25f));

  tool->set_GravityCenterY(-1);  // outside: the centre as well
  EXPECT_EQ(tool->GravityCenterY(), 50);
  // A new picture brings its own size and moves the pivot to its centre, here 200 / 2 and 300 / 2.
  tool->TextureLoaded(engine::Texture2D::Create(200, 300));
  EXPECT_EQ(tool->mTexWidth, 200);
  EXPECT_EQ(tool->GravityCenterX(), 100);
  EXPECT_EQ(tool->GravityCenterY(), 150);
  EXPECT_EQ(tex->mainTexture()->width(), 200);
}

TEST_F(ToolsTest, ThePivotToolLoadsHeroPicturesByName) {
  engine::ScopedAppFolders folders;
  ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / "textures" / "heros" / "hero_1.png",
                                          engine::media_fixtures::Png(120, 240)));
  auto* go = engine::GameObject::Create("hero");
  auto* tex = go->AddComponent<UITextureFreePivot>();
  auto* tool = go->AddComponent<GravityCenterTool>();
  tool->m_textureName = "hero_1";
  tool->ApplyTexture();
  ASSERT_NE(tex->mainTexture(), nullptr);
  EXPECT_EQ(tex->mainTexture()->height(), 240);

  // Capturing starts after the successful load, so the message found below comes from the second
  // call.
  engine::LogCapture log;
  tool->m_textureName = "hero_2";
  tool->ApplyTexture();
  EXPECT_TRUE(log.Contains("Can not find the file : " + engine::Application::streamingAssetsPath() +
                           "/textures/heros/hero_2.png"));
  EXPECT_EQ(tex->mainTexture()->height(), 240) << "nothing changes";
}

TEST_F(ToolsTest, ThePivotToolFreesAPictureItCannotShowAndCentresOnAnEmptyOne) {
  // Without a widget the picture has no holder: it is released.
  auto* bare = engine::GameObject::Create("bare")->AddComponent<GravityCenterTool>();
  // The reference turns false once its texture is destroyed, which lets the test look at it
  // afterwards; a raw pointer would dangle.
  engine::Ref<engine::Texture2D> orphan(engine::Texture2D::Create(64, 64));
  bare->TextureLoaded(orphan.get());
  EXPECT_FALSE(orphan);

  // A picture of no size puts the pivot at the centre rather than dividing by zero.
  auto* go = engine::GameObject::Create("hero");
  auto* tex = go->AddComponent<UITextureFreePivot>();
  auto* tool = go->AddComponent<GravityCenterTool>();
  tool->TextureLoaded(engine::Texture2D::Create(0, 0));
  EXPECT_EQ(tex->freePivotOffset(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(GravityCenterTool::pivotOffset, engine::Vector2(0.5f, 0.5f));
  // Zero divided by the zero width would give NaN, which equals nothing, so this comparison also
  // shows that no such division reaches the offset.
  tool->set_GravityCenterX(0);
  EXPECT_EQ(tex->freePivotOffset(), engine::Vector2(0.5f, 0.5f));
}

}  // namespace
