/*
 * Runs the 3D tweens on real objects under a Player and reads the results back from the
 * components, the sprite's mesh and the material. The fixture supplies an atlas and objects with
 * an image, or with an image and a sprite. Time moves in frames of a quarter second, so two frames
 * are half of a one-second tween and four complete it.
 */
#include "widgets/tween3d/tween_3d.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "tween/test_support.h"

namespace {

using engine::Color;

class Tween3DTest : public ::testing::Test {
 protected:
  // The sprite needs an atlas with a material and a texture before it can build the mesh that the
  // tests inspect.
  Tween3DTest() {
    atlas = engine::GameObject::Create("Atlas")->AddComponent<uikit::UIAtlas>();
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Saturation"));
    mat->set_mainTexture(engine::Texture2D::Create(64, 64));
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(uikit::UISpriteData("bar", 0, 0, 32, 8));
  }
  engine::GameObject* WithImage() {
    auto* go = engine::GameObject::Create("Card");
    go->AddComponent<Image3D>();
    return go;
  }
  // The name is set before the atlas; \"bar\" must match the sprite added in the constructor.
  engine::GameObject* WithBoth() {
    engine::GameObject* go = WithImage();
    auto* s = go->AddComponent<Sprite3D>();
    s->mSpriteName = "bar";
    s->set_atlas(atlas);
    return go;
  }
  static void ExpectColor(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
  }

  // As a member it is built before the constructor body runs, so the player exists when the atlas
  // object is created.
  engine::Player player;
  uikit::UIAtlas* atlas = nullptr;
};

TEST_F(Tween3DTest, AnInstantAlphaTweenAppliesItsEndAtOnceAndStaysOff) {
  engine::GameObject* go = WithImage();
  // A duration of 0 must take effect inside Begin, as no frame is run before the checks.
  TweenAlpha3D* t = TweenAlpha3D::Begin(go, 0, 0.5f);
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(go->GetComponent<Image3D>()->color().a, 0.5f);
  EXPECT_FALSE(t->enabled());
  EXPECT_FLOAT_EQ(t->from, 1) << "from the alpha it had";
}

TEST_F(Tween3DTest, AlphaAndSaturationReachBothTheImageAndTheSprite) {
  engine::GameObject* go = WithBoth();
  auto* img = go->GetComponent<Image3D>();
  auto* sprite = go->GetComponent<Sprite3D>();
  TweenAlpha3D* alpha = TweenAlpha3D::Begin(go, 1, 0);
  TweenSaturation3D* grey = TweenSaturation3D::Begin(go, 1, 0);
  // The image's saturation, not the class default, supplies the start; Begin overwrites both ends.
  EXPECT_FLOAT_EQ(grey->from, 1);
  player.RunFrames(2, 0.25f);
  EXPECT_NEAR(img->color().a, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-5f);
  EXPECT_NEAR(img->saturation(), 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->saturation(), 0.5f, 1e-5f);
  // The sprite was rebuilt: its vertices carry the new values.
  engine::Mesh* mesh = sprite->SpriteMesh()->sharedMesh.get();
  ASSERT_NE(mesh, nullptr);
  // Alpha travels in the vertex colours and saturation in x of the second texture coordinates, so
  // this shows that the setters led to a rebuild and not just to new fields.
  EXPECT_NEAR(mesh->colors()[0].a, 0.5f, 1e-5f);
  EXPECT_NEAR(mesh->uv2()[0].x, 0.5f, 1e-5f);
  player.RunFrames(2, 0.25f);
  EXPECT_FALSE(alpha->enabled());
  EXPECT_FLOAT_EQ(img->color().a, 0);
  EXPECT_FLOAT_EQ(sprite->saturation(), 0);
  // The image's colour keeps its red, green and blue.
  EXPECT_EQ(img->color(), Color(1, 1, 1, 0));
}

TEST_F(Tween3DTest, AColourTweenRunsFromItsArgumentToTheCurrentColour) {
  engine::GameObject* go = WithImage();
  TweenColor3D* t = TweenColor3D::Begin(go, 1, Color::red());
  ExpectColor(t->from, Color::red(), "from");
  ExpectColor(t->to, Color::white(), "to");
  player.RunFrames(2, 0.25f);
  // Halfway from red (1, 0, 0) to white (1, 1, 1): red stays at 1, green and blue reach 0 + 0.5 *
  // 1 = 0.5.
  ExpectColor(go->GetComponent<Image3D>()->color(), Color(1, 0.5f, 0.5f, 1), "halfway");
  player.RunFrames(2, 0.25f);
  ExpectColor(go->GetComponent<Image3D>()->color(), Color::white(), "end");
}

// The getters fall back to 0, white and 0, and the setters must not add a component to write to.
TEST_F(Tween3DTest, AnObjectWithoutImageOrSpriteReadsDefaultsAndWritesNothing) {
  auto* go = engine::GameObject::Create("Empty");
  TweenAlpha3D* alpha = TweenAlpha3D::Begin(go, 0, 0.3f);
  EXPECT_FLOAT_EQ(alpha->alpha(), 0);
  EXPECT_EQ(TweenColor3D::Begin(go, 0, Color::red())->color(), Color::white());
  EXPECT_FLOAT_EQ(TweenSaturation3D::Begin(go, 0, 0.3f)->saturation(), 0);
  EXPECT_EQ(go->GetComponent<Image3D>(), nullptr);
}

TEST_F(Tween3DTest, MaterialPropertiesTweenAsInstancesThatGoAtTheirEnd) {
  auto* go = engine::GameObject::Create("Fx");
  engine::Material* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
  // The null result is the expected one for an instant run; the value has been written to the
  // material by then.
  EXPECT_EQ(TweenMaterialProperty::Begin(go, 0, mat, "_Cutoff", 0.2f, 0.8f), nullptr);
  EXPECT_FLOAT_EQ(mat->GetFloat("_Cutoff"), 0.8f);
  EXPECT_EQ(go->GetComponent<TweenMaterialProperty>(), nullptr) << "no tween is left";

  TweenMaterialProperty* a = TweenMaterialProperty::Begin(go, 1, mat, "_OffsetX", 0, 10);
  TweenMaterialProperty* b = TweenMaterialProperty::Begin(go, 0.5f, mat, "_OffsetY", 4, 2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, a) << "one object runs several";
  player.RunFrames(2, 0.25f);
  // After 0.5 s the first tween is halfway, 0 + 0.5 * 10 = 5, while the second, lasting 0.5 s, has
  // reached its end at 2.
  EXPECT_NEAR(mat->GetFloat("_OffsetX"), 5, 1e-4f);
  EXPECT_NEAR(mat->GetFloat("_OffsetY"), 2, 1e-4f);
  player.RunFrames(2, 0.25f);
  EXPECT_NEAR(mat->GetFloat("_OffsetX"), 10, 1e-4f);
  EXPECT_EQ(tween_test::Running<TweenMaterialProperty>(go), 0u);
  // Ended ones are taken again, with only the new run's material and values.
  engine::Material* other = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
  TweenMaterialProperty* c = TweenMaterialProperty::Begin(go, 0.5f, other, "_OffsetX", 1, 3);
  EXPECT_TRUE(c == a || c == b);
  EXPECT_EQ(c->mMat.get(), other);
  player.RunFrames(2, 0.25f);
  EXPECT_NEAR(other->GetFloat("_OffsetX"), 3, 1e-4f);
  // The reused tween must have let go of its earlier material, whose value stays at 10.
  EXPECT_NEAR(mat->GetFloat("_OffsetX"), 10, 1e-4f);
  // Three runs with a duration have needed two components, since the third took an idle one.
  EXPECT_EQ(go->GetComponents<TweenMaterialProperty>().size(), 2u);
}

}  // namespace
