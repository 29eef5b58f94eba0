/*
 * Checks through public calls how renderers share, copy and release materials, and how particle
 * systems play and hold particles. Objects are made under the fixture's Player, which is stepped
 * by hand where destruction needs frames to pass. Weak-looking Ref handles serve as probes: they
 * turn false once their material is destroyed.
 */
#include "engine/renderer.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/test_support.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  // Gives a named material on a fixed shader; without a queue argument it passes kShaderQueue on
  // to set_renderQueue.
  static Material* Mat(const char* name, int queue = Material::kShaderQueue) {
    Material* m = Material::Create(Shader::Find("Unlit/Transparent"));
    m->set_name(name);
    m->set_renderQueue(queue);
    return m;
  }

  QuietLog quiet_;
  Player player_;
};

TEST_F(RendererTest, SharedSlotsHoldTheAssetsAsGiven) {
  auto* r = GameObject::Create("box")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->material(), nullptr) << "no slot, no copy";
  Material* a = Mat("a");
  Material* b = Mat("b");
  // The null in the middle shows that empty slots keep their position instead of being squeezed
  // out.
  r->set_sharedMaterials({a, nullptr, b});
  EXPECT_EQ(r->sharedMaterials(), (std::vector<Material*>{a, nullptr, b}));
  r->set_sharedMaterial(b);
  EXPECT_EQ(r->sharedMaterials(), (std::vector<Material*>{b, nullptr, b})) << "the other slots stay";
  EXPECT_EQ(r->instanceCount(), 0);
}

TEST_F(RendererTest, MaterialsGiveOwnCopiesOnceAndLeaveTheAssetAlone) {
  auto* r = GameObject::Create("hero")->AddComponent<SkinnedMeshRenderer>();
  Material* body = Mat("body", 2000);
  Material* hair = Mat("hair", 3000);
  r->set_sharedMaterials({body, hair, nullptr});
  // Three slots with one of them null give two copies, which is the instance count expected
  // further down.
  std::vector<Material*> own = r->materials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_NE(own[0], body);
  EXPECT_EQ(own[0]->name(), "body (Instance)");
  EXPECT_EQ(own[1]->renderQueue(), 3000) << "a copy keeps the queue";
  EXPECT_EQ(own[2], nullptr) << "an empty slot stays empty";
  EXPECT_EQ(r->sharedMaterials(), own) << "the copies now sit in the slots";
  EXPECT_EQ(r->materials(), own) << "no second copy";
  EXPECT_EQ(r->material(), own[0]);
  // Changing the copy's queue to 3100 must leave the asset at 2000, which proves the two share no
  // queue value.
  own[0]->set_renderQueue(3100);
  EXPECT_EQ(body->renderQueue(), 2000);
  EXPECT_EQ(r->instanceCount(), 2);
  // Another asset put into a slot is copied on the next read, the old copy stays owned.
  r->set_sharedMaterial(body);
  // The slot holds the plain asset again, so the earlier copy is not reused: the two from before
  // plus this one make 3.
  Material* again = r->material();
  EXPECT_NE(again, body);
  EXPECT_NE(again, own[0]);
  EXPECT_EQ(r->instanceCount(), 3);
}

TEST_F(RendererTest, CopiesGoWithTheirRendererButSharedAssetsStay) {
  auto* go = GameObject::Create("fx");
  auto* r = go->AddComponent<MeshRenderer>();
  Material* asset = Mat("asset");
  r->set_sharedMaterial(asset);
  // Holding the copy in a Ref lets the test ask later whether it still exists without touching a
  // destroyed object.
  Ref<Material> own(r->material());
  ASSERT_TRUE(own);
  Object::Destroy(go);
  // Destroy is given two frames to take effect before the handles are checked.
  player_.StepFrame(0.1f);
  player_.StepFrame(0.1f);
  EXPECT_FALSE(own);
  EXPECT_TRUE(Ref<Material>(asset));
}

TEST_F(RendererTest, AnInstantiatedCopyDrawsWithTheSameMaterialsAndFollowsItsBones) {
  auto* model = GameObject::Create("model");
  auto* bone = GameObject::Create("bone", model->transform());
  auto* r = model->AddComponent<SkinnedMeshRenderer>();
  r->set_sharedMaterial(Mat("skin"));
  // Reading material() first puts the original's own copy into slot 0, so the instantiated object
  // starts out pointing at a material that another renderer owns.
  Material* own = r->material();
  r->rootBone = bone->transform();
  r->bones = {bone->transform(), model->transform()};
  GameObject* copy = Instantiate(model);
  auto* cr = copy->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->sharedMaterial(), own);
  EXPECT_EQ(cr->instanceCount(), 0) << "the copy owns nothing";
  // The copied renderer must refer to the bone in its own tree, not to the one in the model it was
  // made from.
  EXPECT_EQ(cr->rootBone.get(), copy->transform()->Find("bone"));
  EXPECT_EQ(cr->bones[1].get(), copy->transform());
  Material* copyOwn = cr->material();
  EXPECT_NE(copyOwn, own) << "reading materials gives the copy its own";
  // Destroying the copy leaves the original's material.
  Ref<Material> ownRef(own);
  Object::DestroyImmediate(copy);
  EXPECT_TRUE(ownRef);
}

TEST_F(RendererTest, AParticleSystemBringsItsRendererAndPlaysWithItsChildren) {
  auto* root = GameObject::Create("effect");
  auto* ps = root->AddComponent<ParticleSystem>();
  // Only ParticleSystem was added; its renderer comes from RequiredComponents.
  ASSERT_NE(ps->renderer(), nullptr);
  auto* spark = GameObject::Create("spark", root->transform())->AddComponent<ParticleSystem>();
  auto* off = GameObject::Create("off", root->transform());
  auto* hidden = off->AddComponent<ParticleSystem>();
  off->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_FALSE(hidden->isPlaying()) << "inactive children are passed over";
  // Passing false keeps the pause to the root, so the spark goes on playing.
  ps->Pause(false);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_TRUE(spark->isPlaying());
  ps->Stop();
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->isPaused());
  EXPECT_TRUE(spark->isStopped());
  // The spark has no children, so this call reaches just one system and counts once.
  spark->Clear();
  EXPECT_EQ(spark->clearCount(), 1);
  EXPECT_EQ(spark->playCount(), 1) << "played with its parent";
  EXPECT_EQ(hidden->playCount(), 0);
  // The walk skips inactive objects, so this passes by way of the extra call ForEach makes for the
  // system itself.
  hidden->Play();
  EXPECT_TRUE(hidden->isPlaying()) << "an inactive system still answers for itself";
  EXPECT_EQ(hidden->playCount(), 1);
}

TEST_F(RendererTest, AParticleSystemHoldsTheParticlesCodeGaveItUntilCleared) {
  auto* ps = GameObject::Create("effect")->AddComponent<ParticleSystem>();
  EXPECT_FALSE(ps->IsAlive());
  Particle in[3];
  for (int i = 0; i < 3; ++i) in[i].position = Vector3(static_cast<float>(i), 0, 0);
  ps->SetParticles(in, 3);
  EXPECT_TRUE(ps->IsAlive()) << "stopped but with live particles";
  // The buffer is smaller than the 3 particles held, so the copy must stop at 2.
  Particle out[2];
  ASSERT_EQ(ps->GetParticles(out, 2), 2) << "no more than the buffer holds";
  EXPECT_EQ(out[1].position, Vector3(1, 0, 0));
  ps->Clear(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  // No particles are left, so playing alone must make the system count as alive.
  ps->Play(false);
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(RendererTest, MaterialsPlaceTheirTexturesAndCopiesKeepThePlacement) {
  auto* m = Material::Create(Shader::Find("Particles/Additive"));
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(1, 1));
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0, 0));
  // Values other than the defaults of scale 1 and offset 0 are needed, or a copy that lost its
  // placement would still pass.
  m->SetTextureScale("_MainTex", {0.25f, 0.5f});
  m->SetTextureOffset("_MainTex", {0.25f, 0});
  auto* copy = Material::Create(*m);
  EXPECT_EQ(copy->GetTextureScale("_MainTex"), Vector2(0.25f, 0.5f));
  EXPECT_EQ(copy->GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
}

}  // namespace
}  // namespace engine
