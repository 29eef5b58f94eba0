/*
 * Builds a small stage in code and steps frames to check the scene's pictures, camera tween and
 * effects. Effect loads do not finish by themselves: the fixture's loader queues each request, and
 * a test answers the queue in the order it wants. Picture tests go on after enough frames for the
 * slide or the growth to end, and read the moving flag before and after.
 */
#include "hero/hero_3d_scene.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation_clip.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "hero/hero_test_support.h"
#include "widgets/controls/own_tweens.h"

namespace {

using engine::GameObject;

class Hero3DTest : public herotest::Scene {
 protected:
  Hero3DTest() {
    for (const char* path : {"effects/test/a", "effects/test/b"})
      engine::Resources::RegisterPrefab(path, [path] { return GameObject::Create(std::string(path).substr(13)); });
    // Keeps the request's path and callback instead of loading, which lets a test decide when and
    // in what order the answers arrive.
    Hero3DScene::SetEffectLoader([this](const std::string& path, std::function<void(GameObject*)> done) {
      pending.emplace_back(path, std::move(done));
    });
  }
  ~Hero3DTest() override {
    // The loader is static and captures this fixture, so it has to be taken out before the fixture
    // goes, or a later test would call into a dead object.
    Hero3DScene::SetEffectLoader(nullptr);
    for (const char* path : {"effects/test/a", "effects/test/b"}) engine::Resources::UnregisterPrefab(path);
  }
  // A stage: the camera at the origin, the hero 10 units in front of it.
  Hero3DScene* Stage(const char* name) {
    GameObject* root = GameObject::Create(name);
    // Kept inactive while the fields are filled, so that the scene wakes with its camera and hero
    // root already set. The frame after activation lets Start measure the depth.
    root->SetActive(false);
    auto* scene = root->AddComponent<Hero3DScene>();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetParent(root->transform(), false);
    scene->camera3D = cam->AddComponent<engine::Camera>();
    scene->animationCamera = cam->AddComponent<engine::Animation>();
    // The length of 0.5 s differs clearly from the 0.001 s jump, so the focus test can tell which
    // duration was taken.
    scene->animationCamera->AddClip(engine::AnimationClip::Create("focus", 0.5f), "focus");
    scene->animationCameraName = "focus";
    GameObject* stage = GameObject::Create("Stage");
    stage->transform()->SetParent(root->transform(), false);
    GameObject* heroRoot = GameObject::Create("HeroRoot");
    heroRoot->transform()->SetParent(stage->transform(), false);
    heroRoot->transform()->set_localPosition({0, 0, 10});
    scene->heroRoot = heroRoot->transform();
    GameObject* quad = GameObject::Create("Image");
    quad->transform()->SetParent(heroRoot->transform(), false);
    scene->image = quad->AddComponent<Image3D>();
    root->SetActive(true);
    Frames(1);
    return scene;
  }
  // Answers the pending loads in the order given (indices into `pending`).
  void Answer(std::vector<size_t> order) {
    // The queue is emptied after the loop and not during it, which keeps the indices valid. An
    // empty path is answered with null, as the scene's own loading does.
    for (size_t i : order) {
      auto& [path, done] = pending[i];
      done(path.empty() ? nullptr : engine::Resources::Load<GameObject>(path));
    }
    pending.clear();
  }
  std::vector<std::pair<std::string, std::function<void(GameObject*)>>> pending;
};

TEST_F(Hero3DTest, ASecondStageRemovesItself) {
  Hero3DScene* first = Stage("First");
  Hero3DScene* second = Stage("Second");
  (void)second;
  // Gives the second scene's removal a frame to take effect before the first is checked as still
  // registered and alive.
  Frames(1);
  EXPECT_EQ(Hero3DScene::Instance(), first);
  EXPECT_TRUE(engine::Ref<Hero3DScene>(first));
}

TEST_F(Hero3DTest, TheHeroFillsTheViewAtItsDepth) {
  Hero3DScene* s = Stage("Stage");
  EXPECT_NEAR(s->buffDistance(), 10, 1e-4);
  auto* tex = engine::Texture2D::Create(4, 4);
  s->ShowHero(tex);
  EXPECT_TRUE(s->InspectArmHeroMoving());
  Frames(5);
  EXPECT_FALSE(s->InspectArmHeroMoving());
  // Half of 60 degrees has a tangent of about 0.577, so at depth 10 the expected scale is about
  // 0.01203.
  const float expected = 2 * 10 * std::tan(60 * 3.14159265f / 360) / 960;
  EXPECT_NEAR(s->heroRoot->localScale().x, expected, 1e-6);
  EXPECT_EQ(s->image->texture(), tex);
}

TEST_F(Hero3DTest, FocusMovesTheCameraOnlyOnAChange) {
  Hero3DScene* s = Stage("Stage");
  auto* cam = s->animationCamera->gameObject();
  // The stage starts out of focus and Start asks for the same state, so no tween has been created
  // yet.
  EXPECT_EQ(cam->GetComponent<TweenAnimation>(), nullptr);
  s->SetFocus(false, true);  // already out of focus
  EXPECT_EQ(cam->GetComponent<TweenAnimation>(), nullptr);
  s->SetFocus(true, false);
  auto* tween = cam->GetComponent<TweenAnimation>();
  ASSERT_NE(tween, nullptr);
  EXPECT_FLOAT_EQ(tween->duration, 0.001f);
  EXPECT_TRUE(tween->reverse());
  s->SetFocus(false, true);
  // Read through the pointer fetched earlier: the second call reuses the tween component on the
  // camera and changes its duration and direction.
  EXPECT_FLOAT_EQ(tween->duration, 0.5f);
  EXPECT_FALSE(tween->reverse());
}

TEST_F(Hero3DTest, HidingWithoutAPictureLeavesAnEmptyStage) {
  Hero3DScene* s = Stage("Stage");
  s->ShowHero(engine::Texture2D::Create(4, 4));
  Frames(5);
  s->HideHero(nullptr, "left");
  EXPECT_TRUE(s->InspectArmHeroMoving());
  Frames(5);
  EXPECT_FALSE(s->InspectArmHeroMoving());
  // With no next picture, the old texture is gone and the quad is back at its origin, ready for
  // another hero.
  EXPECT_EQ(s->image->texture(), nullptr);
  EXPECT_EQ(s->image->transform()->localPosition(), engine::Vector3::zero());
}

TEST_F(Hero3DTest, TheGreyAndTheSilhouetteLooks) {
  Hero3DScene* s = Stage("Stage");
  // ChangeTex applies the look within the call, so the grey can be checked without a frame in
  // between.
  s->ChangeTex(engine::Texture2D::Create(4, 4), true);  // not owned
  EXPECT_FLOAT_EQ(s->image->saturation(), 0);
  s->HideHero(engine::Texture2D::Create(4, 4), "right", true);  // an empty place
  // The silhouette comes from ShowHero at the end of the slide, so frames must pass first. The
  // colour is 90 / 255, about 0.353.
  Frames(4);
  EXPECT_FLOAT_EQ(s->image->brighten(), 1);
  EXPECT_NEAR(s->image->color().r, Hero3DScene::color90to255, 1e-6);
  // The silhouette flag was used up by the previous picture, so a plain ShowHero returns to full
  // colour and normal brightness.
  s->ShowHero(engine::Texture2D::Create(4, 4));
  EXPECT_FLOAT_EQ(s->image->brighten(), 0);
  EXPECT_FLOAT_EQ(s->image->saturation(), 1);
}

TEST_F(Hero3DTest, OnlyTheLatestEffectRequestCounts) {
  Hero3DScene* s = Stage("Stage");
  s->SetEffect("effects/test/a");
  s->SetEffect("effects/test/b");
  // Both requests must be queued, or the indices given to Answer would run past the end.
  ASSERT_EQ(pending.size(), 2u);
  Answer({1, 0});  // the later request's load ends first
  ASSERT_NE(s->HeroEffect.get(), nullptr);
  EXPECT_EQ(s->HeroEffect->transform()->parent(), s->effectContainer()->transform());
  // In order again: the later one still wins.
  s->SetEffect("effects/test/a");
  s->SetEffect("effects/test/b");
  Answer({0, 1});
  ASSERT_NE(s->HeroEffect.get(), nullptr);
  EXPECT_EQ(s->HeroEffect->transform()->parent(), s->effectContainer()->transform());
}

TEST_F(Hero3DTest, AnEmptyPathRemovesTheEffectAndLaterRequestsStillShow) {
  Hero3DScene* s = Stage("Stage");
  s->SetEffect("effects/test/a");
  Answer({0});
  ASSERT_NE(s->HeroEffect.get(), nullptr);
  // An empty path goes through the loader like any other, so it too waits in the queue for its
  // answer.
  s->SetEffect("");
  Answer({0});
  Frames(1);
  EXPECT_EQ(s->effectContainer(), nullptr);
  EXPECT_FALSE(s->HeroEffect);
  // The container went with the effect; this request has to build a new one, and the counters must
  // still agree after the empty request for the effect to appear.
  s->SetEffect("effects/test/b");
  Answer({0});
  EXPECT_TRUE(s->HeroEffect);
  ASSERT_NE(s->effectContainer(), nullptr);
}

TEST_F(Hero3DTest, AMissingPrefabRemovesTheContainer) {
  Hero3DScene* s = Stage("Stage");
  s->SetEffect("effects/test/a");
  Answer({0});
  // This path has no registered prefab, so the load yields null and the scene clears up just as
  // for an empty path.
  s->SetEffect("effects/test/none");
  Answer({0});
  Frames(1);
  EXPECT_EQ(s->effectContainer(), nullptr);
  EXPECT_FALSE(s->HeroEffect);
}

}  // namespace
