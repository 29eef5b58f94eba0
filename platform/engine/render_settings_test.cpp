/*
 * Follows the look and lightmap settings through three scene loads: a full one that sets them, an
 * additive one that must leave them alone, and a full one to a scene that sets nothing. The
 * settings are static, so what one load leaves is what the next begins with.
 */
#include "engine/render_settings.h"

#include <gtest/gtest.h>

#include "engine/player.h"
#include "engine/scene_manager.h"
#include "engine/shader.h"

namespace engine {
namespace {

TEST(RenderSettingsTest, AFullLoadStartsFromTheDefaultsAndAnAdditiveOneKeepsThem) {
  Player player;
  Material* sky = Material::Create(Shader::Find("Skybox/6 Sided"));
  Texture2D* far = Texture2D::Create(4, 4);
  // The fog, skybox and lightmap values set here all differ from the defaults, so a reset that
  // skipped one of them would show in the last checks.
  SceneManager::Register("lit", [&] {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::skybox = sky;
    LightmapSettings::lightmaps = {LightmapData{far, nullptr}, std::nullopt};
    LightmapSettings::lightmapsMode = LightmapsMode::CombinedDirectional;
  });
  SceneManager::Register("empty1", [] {});
  SceneManager::Register("overlay", [] {});

  SceneManager::LoadScene("lit");
  // The results are checked after a stepped frame, not straight after LoadScene.
  player.StepFrame(0.1f);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::skybox.get(), sky);
  ASSERT_EQ(LightmapSettings::lightmaps.size(), 2u);
  ASSERT_TRUE(LightmapSettings::lightmaps[0].has_value());
  EXPECT_EQ(LightmapSettings::lightmaps[0]->lightmapFar.get(), far);
  // An empty slot still counts towards the size of 2.
  EXPECT_FALSE(LightmapSettings::lightmaps[1].has_value());

  SceneManager::LoadScene("overlay", LoadSceneMode::Additive);
  player.StepFrame(0.1f);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(LightmapSettings::lightmaps.size(), 2u);

  SceneManager::LoadScene("empty1");
  player.StepFrame(0.1f);
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, FogMode::ExponentialSquared);
  EXPECT_EQ(RenderSettings::skybox.get(), nullptr);
  EXPECT_EQ(RenderSettings::ambientLight, Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_TRUE(LightmapSettings::lightmaps.empty());
  EXPECT_EQ(LightmapSettings::lightmapsMode, LightmapsMode::NonDirectional);
}

}  // namespace
}  // namespace engine
