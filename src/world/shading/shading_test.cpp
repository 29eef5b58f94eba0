/*
 * Runs the light registry, the layer switch and the material components in a stepped player and
 * reads the results back from objects and materials. Components act when the player steps a frame,
 * so a test sets its fields first, steps, and then checks. The light list is shared through
 * GameLight's instance and is cleared after each test, so that lights of one test do not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/player.h"
#include "engine/renderer.h"
#include "engine/shader.h"
#include "engine/time.h"
#include "world/shading/game_light.h"
#include "world/shading/material_effects.h"
#include "world/shading/render_queue.h"

namespace {

class ShadingTest : public ::testing::Test {
 protected:
  void TearDown() override { GameLight::clearInstance(); }
  engine::Material* Renderable(engine::GameObject* go, const char* shader = "Scene/Lit") {
    auto* m = engine::Material::Create(engine::Shader::Find(shader));
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(m);
    return m;
  }
  // Range and colour follow from the intensity, so one number identifies a light: intensity 2
  // gives range 20 and red 0.2.
  LightSource* Light(engine::Transform* parent, engine::Vector3 at, float intensity) {
    auto* go = engine::GameObject::Create("light", parent);
    go->transform()->set_position(at);
    auto* l = go->AddComponent<LightSource>();
    l->Intensity = intensity;
    l->range = intensity * 10;
    l->lightColor = engine::Color(intensity / 10, 0, 0, 1);
    return l;
  }
  engine::Player player;
};

TEST_F(ShadingTest, TheManagerRegistersEveryLightBelowItOnceAndAnyManagerGoingEmptiesTheList) {
  auto* scene = engine::GameObject::Create("scene");
  scene->AddComponent<LightManager>();
  Light(scene->transform(), {1, 0, 0}, 1);
  // Inactive, yet expected in the list: the search for lights includes switched-off objects.
  Light(scene->transform(), {2, 0, 0}, 2)->gameObject()->SetActive(false);
  player.StepFrame(0.1f);
  // A second frame shows that the lights are not registered again.
  player.StepFrame(0.1f);
  ASSERT_EQ(GameLight::Instance().GetLightInfo().size(), 2u);
  EXPECT_FLOAT_EQ(GameLight::Instance().GetLightInfo()[1]->Intensity, 2);

  auto* other = engine::GameObject::Create("other");
  other->AddComponent<LightManager>();
  Light(other->transform(), {3, 0, 0}, 3);
  player.StepFrame(0.1f);
  // The second manager adds its one light to the two already there.
  EXPECT_EQ(GameLight::Instance().GetLightInfo().size(), 3u);
  engine::Object::Destroy(other);
  player.StepFrame(0.1f);
  // Empty rather than back to two: the lights of the first scene leave the list as well, although
  // their manager still lives.
  EXPECT_TRUE(GameLight::Instance().GetLightInfo().empty());
}

TEST_F(ShadingTest, SetLayerMovesWholeTreesAndResetGivesEachObjectItsOwnLayerBack) {
  auto* a = engine::GameObject::Create("a");
  auto* child = engine::GameObject::Create("child", a->transform());
  auto* b = engine::GameObject::Create("b");
  // Three different layers, so a reset that gave a child its root's layer would be noticed.
  a->set_layer(3);
  child->set_layer(5);
  b->set_layer(7);
  auto* q = engine::GameObject::Create("q")->AddComponent<RenderQueue>();
  // The child is not listed, as it is reached through its root; listing it too would save its
  // layer twice, the second time as 30.
  q->_layerObjLst = {engine::Ref<engine::Transform>(a->transform()), engine::Ref<engine::Transform>(b->transform())};
  q->setLayer(30);
  EXPECT_EQ(a->layer(), 30);
  EXPECT_EQ(child->layer(), 30);
  EXPECT_EQ(b->layer(), 30);
  q->resetLayer();
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(b->layer(), 7);
}

TEST_F(ShadingTest, ScrollUVMovesTheThreeTexturesOfTheSharedMaterialWithTime) {
  auto* go = engine::GameObject::Create("river");
  engine::Material* m = Renderable(go);
  auto* s = go->AddComponent<ScrollUV>();
  s->MainTex_ScrollSpeed_X = 1;
  player.RunFrames(10, 0.1f);
  // The expected offsets use the engine's own clock, so they do not depend on when its time began.
  float t = engine::Time::time();
  EXPECT_NEAR(m->GetTextureOffset("_MainTex").x, t, 1e-5);
  EXPECT_NEAR(m->GetTextureOffset("_MainTex").y, 0.5f * t, 1e-5);
  EXPECT_NEAR(m->GetTextureOffset("_Tex2").y, 0.3f * t, 1e-5);
  // The mask speeds drive the texture named _Cutout.
  EXPECT_NEAR(m->GetTextureOffset("_Cutout").y, 0.3f * t, 1e-5);
  EXPECT_TRUE(s->mRender);

  // No renderer, hence no material: the update must get through the frame and leave mRender false.
  auto* bare = engine::GameObject::Create("bare")->AddComponent<ScrollUV>();
  player.StepFrame(0.1f);
  EXPECT_FALSE(bare->mRender);
}

TEST_F(ShadingTest, ShaderTimerWritesASineOfRealTimeAndRunsWhilePaused) {
  auto* go = engine::GameObject::Create("flag");
  engine::Material* m = Renderable(go);
  auto* timer = go->AddComponent<ShaderTimer>();
  timer->Speed = 2;
  // Stops game time, so a timer that read it would stay at one value while the expected sine moves
  // on.
  engine::Time::setTimeScale(0);
  for (int i = 0; i < 12; ++i) {
    player.StepFrame(0.125f);
    EXPECT_NEAR(m->GetFloat("gTimer"), std::sin(engine::Time::realtimeSinceStartup() * 2), 1e-5);
  }
  float before = engine::Time::realtimeSinceStartup();
  float value = m->GetFloat("gTimer");
  // Speed 2: one period is pi seconds.
  player.StepFrame(3.14159265f);
  // Makes sure the real clock took the whole long step; otherwise the comparison below would not
  // span a full period.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - before, 3.14159265f, 1e-3);
  // sin(2 * (t + pi)) = sin(2t + 2 * pi) = sin(2t), so the value comes back to where it was.
  EXPECT_NEAR(m->GetFloat("gTimer"), value, 1e-3);
  engine::Time::setTimeScale(1);

  auto* bare = engine::GameObject::Create("bare")->AddComponent<ShaderTimer>();
  player.StepFrame(0.1f);
  // The timer runs on an object without a renderer and does not add one.
  EXPECT_FALSE(bare->gameObject()->GetComponent<engine::Renderer>());
}

TEST_F(ShadingTest, SteupLightWritesEveryRegisteredLightIntoEveryMaterialOnce) {
  auto* scene = engine::GameObject::Create("scene");
  Light(scene->transform(), {1, 2, 3}, 1);
  Light(scene->transform(), {4, 5, 6}, 2);
  Light(scene->transform(), {7, 8, 9}, 3);
  // Added by hand, as this scene has no manager. The order of adding gives each light the number
  // that ends its property names.
  for (auto* l : scene->GetComponentsInChildren<LightSource>(true)) GameLight::Instance().AddLight(l);
  auto* go = engine::GameObject::Create("statue");
  auto* m0 = engine::Material::Create(engine::Shader::Find("Scene/PointLit"));
  auto* m1 = engine::Material::Create(engine::Shader::Find("Scene/PointLit"));
  go->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({m0, m1});
  go->AddComponent<SteupLight>();
  player.StepFrame(0.1f);
  for (auto* m : {m0, m1}) {
    for (int i = 0; i < 3; ++i) {
      std::string n = std::to_string(i);
      EXPECT_FLOAT_EQ(m->GetFloat("_PointLightIntensity" + n), static_cast<float>(i + 1));
      EXPECT_FLOAT_EQ(m->GetFloat("_PointLightRange" + n), static_cast<float>(10 * (i + 1)));
      EXPECT_FLOAT_EQ(m->GetColor("_PointLightColor" + n).r, static_cast<float>(i + 1) / 10);
      // Light i stands at (3i + 1, 3i + 2, 3i + 3), so light 2 is at (7, 8, 9); w is 0.
      EXPECT_EQ(m->GetVector("_PointLightPos" + n),
                engine::Vector4(static_cast<float>(3 * i + 1), static_cast<float>(3 * i + 2), static_cast<float>(3 * i + 3), 0));
    }
    // Three lights use the numbers 0 to 2, so nothing may have been written under 3.
    EXPECT_FALSE(m->HasProperty("_PointLightIntensity3"));
  }
  // Written once: a light added later is not seen.
  Light(scene->transform(), {0, 0, 0}, 4);
  // back() is the light just created, the last child of the scene. It would be number 3 if the
  // component wrote again.
  GameLight::Instance().AddLight(scene->GetComponentsInChildren<LightSource>(true).back());
  player.StepFrame(0.1f);
  EXPECT_FALSE(m0->HasProperty("_PointLightIntensity3"));
}

}  // namespace
