/*
 * Checks the fixers that set a queue without following a panel, by building small scenes, stepping
 * frames and reading the queues back from the renderers. Each test sets a fixer's fields after
 * AddComponent and before the first StepFrame, because Start reads them only once. The source
 * materials are checked too, since the fixers must change copies and leave the assets alone. One
 * test puts fixed and panel-following components side by side to show where they part.
 */
#include "widgets/render/render_queue_fixed.h"

#include <gtest/gtest.h>

#include "engine/debug.h"
#include "uikit/ui_texture.h"
#include "widgets/render/render_queue_fixer.h"
#include "widgets/widget_scene_test_support.h"

namespace {

class FixedQueueTest : public widgettest::WidgetScene {
 protected:
  static engine::Material* Mat(int queue) {
    auto* m = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
    m->set_renderQueue(queue);
    return m;
  }
  template <class R>
  R* Add(const char* name, engine::GameObject* parent, std::vector<engine::Material*> mats) {
    auto* r = Child(name, parent)->AddComponent<R>();
    r->set_sharedMaterials(mats);
    return r;
  }
};

// The middle slot is null and one renderer is inactive, so each row also checks that empty slots
// keep their index and hidden objects stay untouched.
TEST_F(FixedQueueTest, RendererFixerSetsEverySlotOfEveryActiveRenderer) {
  struct Row {
    const char* name;
    int target;
    int delta;
    int expectedFirst;   // slot with own queue 2000
    int expectedSecond;  // slot with own queue 3100
  };
  // The target replaces a material's own queue before the delta is added, so 3002 and 3 give 3005
  // in both slots. Only a negative target keeps 2000 and 3100 apart.
  const Row rows[] = {
      {"own queues kept", -1, 0, 2000, 3100},
      {"own queues raised", -1, 5, 2005, 3105},
      {"one target", 3002, 0, 3002, 3002},
      {"target raised", 3002, 3, 3005, 3005},
      {"target zero counts", 0, 1, 1, 1},
  };
  for (const Row& row : rows) {
    auto* root = Child(row.name);
    auto* fixer = root->AddComponent<RenderQueueFixer>();
    fixer->targetRenderQueue = row.target;
    fixer->deltaRendererQueue = row.delta;
    engine::Material* low = Mat(2000);
    engine::Material* high = Mat(3100);
    auto* mesh = Add<engine::MeshRenderer>("mesh", root, {low, nullptr, high});
    auto* skin = Add<engine::SkinnedMeshRenderer>("skin", root, {high});
    auto* off = Add<engine::MeshRenderer>("off", root, {low});
    // Must happen before the frame that runs Start, as flush gathers active renderers only.
    off->gameObject()->SetActive(false);
    player.StepFrame(0.1f);
    std::vector<engine::Material*> m = mesh->sharedMaterials();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_NE(m[0], low) << row.name;
    EXPECT_EQ(m[0]->renderQueue(), row.expectedFirst) << row.name;
    EXPECT_EQ(m[1], nullptr) << row.name;
    EXPECT_EQ(m[2]->renderQueue(), row.expectedSecond) << row.name;
    EXPECT_EQ(skin->sharedMaterial()->renderQueue(), row.expectedSecond) << row.name;
    EXPECT_EQ(off->sharedMaterial(), low) << row.name << ": inactive renderers are left";
    EXPECT_EQ(low->renderQueue(), 2000) << row.name << ": the assets keep their queues";
    // Two filled slots on the mesh and one on the skin; the null slot and the inactive renderer
    // add no copy.
    EXPECT_EQ(fixer->copies().size(), 3u) << row.name;
  }
}

TEST_F(FixedQueueTest, ParticleFixerRaisesTheQueuesOfActiveParticleRenderersOnly) {
  auto* root = Child("effect");
  auto* fixer = root->AddComponent<RenderQueueParticleFixer>();
  fixer->rendererQueue = 2;
  engine::Material* glow = Mat(3000);
  auto* spark = Child("spark", root)->AddComponent<engine::ParticleSystem>()->renderer();
  spark->set_sharedMaterial(glow);
  auto* smoke = Child("smoke", root)->AddComponent<engine::ParticleSystem>()->renderer();
  // The same glow material sits in two renderers, which shows that this fixer copies per slot and
  // does not share by source.
  smoke->set_sharedMaterials({glow, Mat(3010)});
  // Its slots are left without a material, so the fixer has nothing to copy here.
  auto* bare = Child("bare", root)->AddComponent<engine::ParticleSystem>()->renderer();
  auto* mesh = Add<engine::MeshRenderer>("mesh", root, {glow});
  player.StepFrame(0.1f);
  EXPECT_EQ(spark->sharedMaterial()->renderQueue(), 3002);
  EXPECT_EQ(smoke->sharedMaterials()[0]->renderQueue(), 3002);
  EXPECT_EQ(smoke->sharedMaterials()[1]->renderQueue(), 3012);
  EXPECT_NE(spark->sharedMaterial(), smoke->sharedMaterials()[0]) << "each slot its own copy";
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  EXPECT_EQ(mesh->sharedMaterial(), glow) << "plain meshes are not particles";
  EXPECT_EQ(glow->renderQueue(), 3000);
}

TEST_F(FixedQueueTest, CopiesGoWithTheFixer) {
  auto* root = Child("model");
  auto* fixer = root->AddComponent<RenderQueueFixer>();
  auto* mesh = Add<engine::MeshRenderer>("mesh", root, {Mat(2000)});
  player.StepFrame(0.1f);
  // A weak handle taken while the copy is alive; it turns false once the fixer's OnDestroy has
  // destroyed the material.
  engine::Ref<engine::Material> copy(mesh->sharedMaterial());
  ASSERT_TRUE(copy);
  engine::Object::Destroy(fixer);
  player.StepFrame(0.1f);
  EXPECT_FALSE(copy);
}

TEST_F(FixedQueueTest, FixedQueuesSitBetweenDrawCallsAndStayWhenThePanelRebuilds) {
  // With StartAt the test can shift the whole panel later by raising startingRenderQueue.
  panel->renderQueue = uikit::UIPanel::RenderQueue::StartAt;
  auto* back = Pic("back", 0);
  auto* frame = Pic("frame", 10);
  player.StepFrame(0.1f);
  ASSERT_EQ(QueueOf(frame), QueueOf(back) + 1);
  // An effect tuned between the two draw calls, and one following the panel for contrast.
  auto* fixed = Child("fixed")->AddComponent<RenderQueueParticleFixer>();
  // The material's own queue is 3000, so adding this difference lands exactly on the queue of the
  // back widget's draw call.
  fixed->rendererQueue = QueueOf(back) - 3000;
  auto* fixedPs = Child("ps", fixed->gameObject())->AddComponent<engine::ParticleSystem>()->renderer();
  fixedPs->set_sharedMaterial(Mat(3000));
  auto* art = Child("art")->AddComponent<FixRenderQueueArt>();
  art->_renderQueue = QueueOf(frame);
  // The mesh renderer was never added by hand: it comes with the component through
  // RequiredComponents.
  auto* artMesh = art->GetComponent<engine::MeshRenderer>();
  engine::Material* artAsset = Mat(2000);
  artMesh->set_sharedMaterial(artAsset);
  auto* follow = Child("follow")->AddComponent<RenderQueueFixerInUIForParticle>();
  // Depth 5 lies between back at 0 and frame at 10, so the follower picks the draw call of back.
  follow->set_depth(5);
  auto* followPs = Child("ps", follow->gameObject())->AddComponent<engine::ParticleSystem>()->renderer();
  followPs->set_sharedMaterial(Mat(3000));
  player.StepFrame(0.1f);
  EXPECT_EQ(fixedPs->sharedMaterial()->renderQueue(), QueueOf(back));
  EXPECT_EQ(art->material()->renderQueue(), QueueOf(frame));
  EXPECT_EQ(artAsset->renderQueue(), 2000) << "the art fixer works on the renderer's own copy";
  EXPECT_EQ(followPs->sharedMaterial()->renderQueue(), QueueOf(back));
  // Saved as a plain number, because QueueOf(back) itself changes once the panel moves.
  const int fixedQueue = fixedPs->sharedMaterial()->renderQueue();
  // The screen moves up: the panel rebuilds at a higher queue.
  panel->startingRenderQueue += 50;
  frame->set_depth(11);
  // Two frames, so the follower sees the finished rebuild whichever of the two updates first
  // within a frame.
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  EXPECT_EQ(followPs->sharedMaterial()->renderQueue(), QueueOf(back)) << "the follower moves with the panel";
  EXPECT_EQ(fixedPs->sharedMaterial()->renderQueue(), fixedQueue) << "a fixed queue does not";
  EXPECT_EQ(art->material()->renderQueue(), art->_renderQueue);
  // Someone else moves the art's queue: the next frame puts it back.
  art->material()->set_renderQueue(1);
  player.StepFrame(0.1f);
  EXPECT_EQ(art->material()->renderQueue(), art->_renderQueue);
}

// Start returns before storing a material, so material() stays null and Update has nothing to
// write to.
TEST_F(FixedQueueTest, ArtFixerWithoutMeshLogsAndDoesNothing) {
  auto* go = Child("art");
  auto* art = go->AddComponent<FixRenderQueueArt>();
  // The required renderer has to go before the first frame, while Start has not yet looked for it.
  engine::Object::DestroyImmediate(go->GetComponent<engine::MeshRenderer>());
  engine::LogCapture log;
  player.StepFrame(0.1f);
  EXPECT_EQ(art->material(), nullptr);
  EXPECT_TRUE(log.Contains("FixRenderQueueArt needs a MeshRenderer"));
}

}  // namespace
