#include "widgets/render/render_queue_fixer.h"

#include <gtest/gtest.h>

#include "uikit/ui_texture.h"
#include "widgets/widgets_test_scene.h"

namespace {

class RenderQueueTest : public widgettest::WidgetScene {
 protected:
  uikit::UITexture* Pic(const char* name, int depth) {
    auto* t = Child(name)->AddComponent<uikit::UITexture>();
    t->set_mainTexture(engine::Texture2D::Create(8, 8));
    t->set_depth(depth);
    return t;
  }
  int QueueOf(uikit::UIWidget* w) { return panel->FindDrawCall(w)->renderQueue; }
  engine::Material* Source() {
    static int n = 0;
    auto* m = engine::Material::Create(engine::Shader::Find("Particles/Additive"));
    m->set_name("fx" + std::to_string(n++));
    return m;
  }
};

TEST_F(RenderQueueTest, ModelAndParticleRules) {
  auto* w0 = Pic("w0", 0);
  auto* w5 = Pic("w5", 5);
  auto* w10 = Pic("w10", 10);
  player.StepFrame(0.1f);
  ASSERT_EQ(panel->drawCalls().size(), 3u);
  EXPECT_EQ(render_queue::ModelQueue(*panel, 7), QueueOf(w5));
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 7), QueueOf(w5));
  EXPECT_EQ(render_queue::ModelQueue(*panel, -1), QueueOf(w0)) << "the first widget, whatever its depth";
  EXPECT_EQ(render_queue::ParticleQueue(*panel, -1), panel->startingRenderQueue);
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 20), QueueOf(w10));
  w5->set_alpha(0);  // hidden: no draw call
  player.StepFrame(0.1f);
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 7), QueueOf(w0));
}

TEST_F(RenderQueueTest, AnEmptyPanelGivesItsStartingQueue) {
  EXPECT_EQ(render_queue::ModelQueue(*panel, 3), panel->startingRenderQueue);
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 3), panel->startingRenderQueue);
}

TEST_F(RenderQueueTest, TwoEffectsShareOneCopyUntilTheLastGoes) {
  Pic("w0", 0);
  player.StepFrame(0.1f);
  engine::Material* source = Source();
  auto make = [&](const char* name) {
    auto* fx = Child(name)->AddComponent<RenderQueueFixerInUIForParticle>();
    fx->set_depth(3);
    fx->materials = {source};
    return fx;
  };
  auto* a = make("a");
  auto* b = make("b");
  player.StepFrame(0.1f);
  ASSERT_NE(a->materials[0].get(), source);
  EXPECT_EQ(a->materials[0].get(), b->materials[0].get());
  engine::Ref<engine::Material> copy(a->materials[0].get());
  EXPECT_EQ(copy->renderQueue(), render_queue::ParticleQueue(*panel, 3));
  EXPECT_EQ(copy->name(), source->name() + "_" + std::to_string(copy->renderQueue()));
  engine::Object::Destroy(a->gameObject());
  player.StepFrame(0.1f);
  EXPECT_TRUE(copy);
  engine::Object::Destroy(b->gameObject());
  player.StepFrame(0.1f);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(RenderQueueFixerInUIForParticle::materialsShared().empty());
}

TEST_F(RenderQueueTest, QueuesFollowThePanelsStartingQueue) {
  panel->renderQueue = uikit::UIPanel::RenderQueue::StartAt;
  Pic("w0", 0);
  auto* model = Child("model")->AddComponent<RenderQueueFixerInUIForModel>();
  model->materials = {Source()};
  model->set_depth(1);
  player.StepFrame(0.1f);
  const int before = model->materials[0]->renderQueue();
  panel->startingRenderQueue += 100;
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  EXPECT_EQ(model->materials[0]->renderQueue(), before + 100);
}

TEST_F(RenderQueueTest, ParticleDepthWaitsForTheNextRebuildWhileTheModelsActsAtOnce) {
  Pic("w0", 0);
  auto* w5 = Pic("w5", 5);
  auto* fx = Child("fx")->AddComponent<RenderQueueFixerInUIForParticle>();
  fx->materials = {Source()};
  fx->set_depth(1);
  player.StepFrame(0.1f);
  const int q0 = fx->materials[0]->renderQueue();
  fx->set_depth(6);
  EXPECT_EQ(fx->materials[0]->renderQueue(), q0);
  w5->set_depth(4);  // the panel rebuilds
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  EXPECT_EQ(fx->materials[0]->renderQueue(), render_queue::ParticleQueue(*panel, 6));
  EXPECT_NE(fx->materials[0]->renderQueue(), q0);
}

TEST_F(RenderQueueTest, MaterialDataReleaseRules) {
  engine::Material* source = Source();
  MaterialData data(source, 3001, false);
  EXPECT_EQ(data.key(), MaterialData::getKey(source, 3001));
  EXPECT_EQ(data.release(), nullptr) << "never retained";
  data.retain();
  data.retain();
  EXPECT_EQ(data.release(), &data);
  engine::Ref<engine::Material> copy(data.material());
  EXPECT_EQ(data.release(), nullptr);
  EXPECT_FALSE(copy);
  data.retain();
  EXPECT_LT(data.refs(), 0) << "a released record stays dead";
}

TEST_F(RenderQueueTest, OnReadyToDestroyDestroysTheFixersObject) {
  auto* fx = Child("fx")->AddComponent<RenderQueueFixerInUIForModel>();
  engine::Ref<engine::GameObject> go(fx->gameObject());
  panelObject->BroadcastMessage("OnReadyToDestroy");
  player.StepFrame(0.1f);
  EXPECT_FALSE(go);
}

}  // namespace
