/*
 * Checks the water through real frames and camera renders: a stepped Player runs Start and Update,
 * and a viewer's Render call sets off the passes. The tests then read the global keywords, the
 * count of pass cameras, the textures and the material's properties. The two matrix functions are
 * static and are checked directly with points worked out by hand.
 */
#include "world/shading/water.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/system_info.h"
#include "world/shading/game_light.h"
#include "world/shading/render_queue.h"

namespace {

// The light singleton and the device description outlive a test, so TearDown puts both back;
// otherwise a light added by one test or a device without render textures would change the next.
class WaterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    GameLight::clearInstance();
    engine::SystemInfo::Reset();
  }
  // The mode is set after AddComponent yet still counts, because Start runs in the next StepFrame.
  // Without a material, the member `material` keeps whatever it held before.
  Water* MakeWater(Water::WaterMode mode, bool withMaterial = true) {
    auto* go = engine::GameObject::Create("lake");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    if (withMaterial) {
      material = engine::Material::Create(engine::Shader::Find("Scene/Water"));
      r->set_sharedMaterial(material);
    }
    auto* w = go->AddComponent<Water>();
    w->m_WaterMode = mode;
    return w;
  }
  engine::Camera* Viewer(const char* name, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->set_position(at);
    // Pitched down by 30 degrees, so that a viewer above the origin looks towards the water.
    go->transform()->set_eulerAngles({30, 0, 0});
    return go->AddComponent<engine::Camera>();
  }
  static bool On(const char* k) { return engine::Shader::IsKeywordEnabled(k); }
  engine::Material* material = nullptr;
  engine::Player player;
};

TEST_F(WaterTest, TheModeThatCanRunSetsTheGlobalKeywords) {
  struct Row {
    Water::WaterMode wanted;
    bool renderTextures, material;
    Water::WaterMode result;
    bool simple, reflective, refractive;
  };
  // The first two rows each lack one need, render textures or a material, and either is enough for
  // the fall to Simple. The others have both and keep the mode they ask for.
  const Row rows[] = {
      {Water::WaterMode::Reflective, false, true, Water::WaterMode::Simple, true, false, false},
      {Water::WaterMode::RefleAndRefra, true, false, Water::WaterMode::Simple, true, false, false},
      {Water::WaterMode::Reflective, true, true, Water::WaterMode::Reflective, false, true, false},
      {Water::WaterMode::Refractive, true, true, Water::WaterMode::Refractive, false, false, true},
      {Water::WaterMode::RefleAndRefra, true, true, Water::WaterMode::RefleAndRefra, false, true, true},
  };
  for (const Row& row : rows) {
    engine::DeviceDescription d;
    d.supportsRenderTextures = row.renderTextures;
    engine::SystemInfo::Describe(d);
    Water* w = MakeWater(row.wanted, row.material);
    player.StepFrame(0.1f);
    EXPECT_EQ(w->GetWaterMode(), row.result) << static_cast<int>(row.wanted);
    EXPECT_EQ(On("WATER_SIMPLE"), row.simple);
    EXPECT_EQ(On("WATER_REFLECTIVE"), row.reflective);
    EXPECT_EQ(On("WATER_REFRACTIVE"), row.refractive);
    // The water has to be gone before the next row, so that a single water writes the keywords.
    engine::Object::Destroy(w->gameObject());
    player.StepFrame(0.1f);
  }
}

TEST_F(WaterTest, ASimpleWaterRendersNoPasses) {
  engine::DeviceDescription d;
  d.supportsRenderTextures = false;
  engine::SystemInfo::Describe(d);
  // Asks for both passes, so the zero counts below come from the fallback and not from the mode
  // wanted.
  Water* w = MakeWater(Water::WaterMode::RefleAndRefra);
  engine::Camera* cam = Viewer("Main", {0, 5, -10});
  player.StepFrame(0.1f);
  cam->Render();
  EXPECT_EQ(w->passCameraCount(), 0u);
  EXPECT_EQ(w->reflectionTexture(), nullptr);
}

TEST_F(WaterTest, EachViewingCameraGetsItsOwnPassCamerasAndTheMapsAreSet) {
  Water* w = MakeWater(Water::WaterMode::RefleAndRefra);
  engine::Camera* a = Viewer("A", {0, 5, -10});
  engine::Camera* b = Viewer("B", {3, 5, -10});
  player.StepFrame(0.1f);
  a->Render();
  EXPECT_EQ(w->passCameraCount(), 2u);
  // A second draw by the same viewer finds its two cameras by instance ID and adds none; viewer b
  // then brings the count to 2 + 2 = 4.
  a->Render();
  EXPECT_EQ(w->passCameraCount(), 2u);
  b->Render();
  EXPECT_EQ(w->passCameraCount(), 4u);
  ASSERT_NE(w->reflectionTexture(), nullptr);
  ASSERT_NE(w->refractionTexture(), nullptr);
  EXPECT_EQ(material->GetTexture("_ReflectionMap"), w->reflectionTexture());
  EXPECT_EQ(material->GetTexture("_RefractionMap"), w->refractionTexture());
  EXPECT_EQ(w->reflectionTexture()->width(), 256);
  EXPECT_FALSE(Water::insideWater());
  // The reflection camera looks from below the plane, mirrored.
  auto* refl = engine::GameObject::Find("Water Refl Camera id" + std::to_string(w->GetInstanceID()) + " for " +
                                        std::to_string(a->GetInstanceID()));
  ASSERT_NE(refl, nullptr);
  auto* passCam = refl->GetComponent<engine::Camera>();
  ASSERT_NE(passCam, nullptr);
  // An enabled pass camera would also draw by itself, outside OnWillRenderObject.
  EXPECT_FALSE(passCam->enabled());
  // This water has no RenderQueue, so the mask is every layer but 4.
  EXPECT_EQ(passCam->cullingMask & (1 << 4), 0);

  // Disabling runs OnDisable, which empties both camera maps and drops the textures.
  w->set_enabled(false);
  EXPECT_EQ(w->passCameraCount(), 0u);
  EXPECT_EQ(w->reflectionTexture(), nullptr);
}

TEST_F(WaterTest, RefractiveMakesNoReflectionAndANewSizeRebuildsTheTexture) {
  Water* w = MakeWater(Water::WaterMode::Refractive);
  engine::Camera* cam = Viewer("Main", {0, 5, -10});
  player.StepFrame(0.1f);
  cam->Render();
  EXPECT_EQ(w->reflectionTexture(), nullptr);
  ASSERT_NE(w->refractionTexture(), nullptr);
  // A Ref reads as false once its object is destroyed, which shows below that the old texture was
  // freed and not merely replaced.
  engine::Ref<engine::RenderTexture> old(w->refractionTexture());
  // Neither Start nor changeMode is called again: MakeTexture compares the sizes at each draw.
  w->m_TextureSize = 128;
  cam->Render();
  EXPECT_FALSE(old);
  ASSERT_NE(w->refractionTexture(), nullptr);
  EXPECT_EQ(w->refractionTexture()->width(), 128);
}

TEST_F(WaterTest, AWaterSeenInAnotherWatersReflectionRendersNoPassesOfItsOwn) {
  Water* outer = MakeWater(Water::WaterMode::Reflective);
  Water* inner = MakeWater(Water::WaterMode::Reflective);
  engine::Camera* cam = Viewer("Main", {0, 5, -10});
  // Start has to run first, since it moves both waters to the Water layer and would undo a layer
  // set earlier.
  player.StepFrame(0.1f);
  // On a layer the reflection sees, the inner water is drawn inside the outer one's reflection.
  inner->gameObject()->set_layer(0);
  cam->Render();
  // Each renders for the main camera only, none for the other's pass camera.
  EXPECT_EQ(outer->passCameraCount(), 1u);
  // Without the static flag the outer water's pass camera would count as one more viewer here,
  // making 2.
  EXPECT_EQ(inner->passCameraCount(), 1u);
  EXPECT_FALSE(Water::insideWater());
}

// Speed is worked out from the offset reached so far, so that a frame of one second lands just
// past the limit whatever the earlier frames added. From 0.003, for instance, the missing 1.0 at
// 0.03 a second needs a Speed of about 33.3.
TEST_F(WaterTest, OffsetsScrollAndWrapAndTheFirstLightIsWrittenOnlyWhenThereIsOne) {
  Water* w = MakeWater(Water::WaterMode::Reflective);
  player.StepFrame(0.1f);
  // The fourth component scrolls 0.03 a second: one frame taking it to 1.003.
  w->Speed = (1.003f - w->texOffsets().w) / 0.03f;
  player.StepFrame(1.0f);
  EXPECT_NEAR(w->texOffsets().w, 0.003f, 1e-4);
  // With no light, Update returns after scrolling and before its first write to the material.
  EXPECT_FALSE(material->HasProperty("gTexOffsets"));
  // The third scrolls -0.01 a second: -1.002 wraps to -0.002.
  float z = w->texOffsets().z;
  // z is negative, so adding it gives the distance left: from -0.334 that is 0.668, a Speed of
  // 66.8.
  w->Speed = (1.002f + z) / 0.01f;
  player.StepFrame(1.0f);
  EXPECT_NEAR(w->texOffsets().z, -0.002f, 1e-4);

  auto* lightGo = engine::GameObject::Create("sun");
  lightGo->transform()->set_position({1, 2, 3});
  auto* light = lightGo->AddComponent<LightSource>();
  light->Intensity = 4;
  light->range = 50;
  GameLight::Instance().AddLight(light);
  player.StepFrame(0.1f);
  EXPECT_FLOAT_EQ(material->GetFloat("gTexSize"), 256);
  EXPECT_EQ(material->GetVector("gTexOffsets"), w->texOffsets());
  EXPECT_EQ(material->GetVector("_LightPosW"), engine::Vector4(1, 2, 3, 0));
  // The test sets no colour, so this is the light's default white.
  EXPECT_EQ(material->GetVector("_LightMtrl"), engine::Vector4(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(material->GetFloat("_SpecPower"), 4);
  EXPECT_FLOAT_EQ(material->GetFloat("_Range"), 50);
}

TEST_F(WaterTest, TheReflectionMatrixMirrorsPointsAboutThePlane) {
  // The second row of the matrix is 0, -1, 0, 4, which takes the height 5 to -5 + 4 = -1 and
  // leaves x and z alone.
  engine::Matrix4x4 r = Water::CalculateReflectionMatrix(engine::Vector4(0, 1, 0, -2));  // the plane y = 2
  engine::Vector3 p = r.MultiplyPoint({1, 5, 3});
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  EXPECT_EQ(Water::sgn(-3), -1);
  // Zero has no side: a plane with no x or y part picks the middle of the far plane in
  // CalculateObliqueMatrix instead of a corner.
  EXPECT_EQ(Water::sgn(0), 0);
}

TEST_F(WaterTest, TheObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
  engine::Camera* cam = Viewer("Main", {0, 0, 0});
  engine::Matrix4x4 proj = cam->projectionMatrix();
  // A camera-space plane 5 units ahead, facing the camera (z forward is -z in camera space).
  engine::Vector4 clip(0, 0, -1, -5);
  engine::Matrix4x4 o = Water::CalculateObliqueMatrix(proj, clip);
  // A point on the plane lands on the near clip of the new projection (ndc z = -1).
  engine::Vector3 ndc = o.MultiplyPoint({0.5f, 0.2f, -5});
  // The point's product with the plane is (-1)(-5) - 5 = 0, so its new depth is -w, and dividing
  // by w gives -1. Its x and y are off centre to show that this holds across the plane, not just
  // on the view axis.
  EXPECT_NEAR(ndc.z, -1, 1e-3);
}

}  // namespace
