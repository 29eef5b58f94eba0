/*
 * Checks how fixers inside a panel choose their queue, share and release material copies, and
 * react when the panel, its widgets or their own place changes. Scenes are built under a panel and
 * advanced with StepFrame, because a fixer learns its panel only in LateUpdate. The expected
 * queues mostly come from the panel's own draw calls, so they hold whatever number the panel
 * starts from. The last tests cover closing a screen, by message and by direct lookup.
 */
#include "widgets/render/render_queue_fixer.h"

#include <gtest/gtest.h>

#include "uikit/ui_texture.h"
#include "widgets/widget_scene_test_support.h"

namespace {

// Shared helpers that put renderers with given materials under a fixer's object.
class RenderQueueTest : public widgettest::WidgetScene {
 protected:
  // An effect object with one particle system drawing with `mat`.
  engine::ParticleSystemRenderer* Effect(const char* name, engine::Material* mat, engine::GameObject* parent = nullptr) {
    auto* r = Child(name, parent)->AddComponent<engine::ParticleSystem>()->renderer();
    r->set_sharedMaterial(mat);
    return r;
  }
  engine::SkinnedMeshRenderer* Skin(const char* name, engine::GameObject* parent, std::vector<engine::Material*> mats) {
    auto* r = Child(name, parent)->AddComponent<engine::SkinnedMeshRenderer>();
    r->set_sharedMaterials(mats);
    return r;
  }
  engine::Material* Source() {
    // The counter lives across tests, so each source gets its own name and the name check on
    // copies cannot match another source.
    static int n = 0;
    auto* m = engine::Material::Create(engine::Shader::Find("Particles/Additive"));
    m->set_name("fx" + std::to_string(n++));
    return m;
  }
};

// Both rules agree while a drawn widget lies at or below the depth. They part at depth -1, where
// the model rule takes the first widget and the particle rule the panel's starting queue.
TEST_F(RenderQueueTest, ModelAndParticleRules) {
  auto* w0 = Pic("w0", 0);
  auto* w5 = Pic("w5", 5);
  auto* w10 = Pic("w10", 10);
  player.StepFrame(0.1f);
  // One draw call for each widget, so the three queues differ and a wrong pick would show.
  ASSERT_EQ(panel->drawCalls().size(), 3u);
  EXPECT_EQ(render_queue::ModelQueue(*panel, 7), QueueOf(w5));
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 7), QueueOf(w5));
  EXPECT_EQ(render_queue::ModelQueue(*panel, -1), QueueOf(w0)) << "the first widget, whatever its depth";
  EXPECT_EQ(render_queue::ParticleQueue(*panel, -1), panel->startingRenderQueue);
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 20), QueueOf(w10));
  w5->set_alpha(0);  // hidden: no draw call
  // The next frame drops the draw call of w5, so the particle rule at depth 7 passes over it and
  // lands on w0.
  player.StepFrame(0.1f);
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 7), QueueOf(w0));
}

TEST_F(RenderQueueTest, AnEmptyPanelGivesItsStartingQueue) {
  EXPECT_EQ(render_queue::ModelQueue(*panel, 3), panel->startingRenderQueue);
  EXPECT_EQ(render_queue::ParticleQueue(*panel, 3), panel->startingRenderQueue);
}

// Both fixers ask for the same source at the same queue, so they build the same key and the record
// counts two references. The copy must outlive the first fixer and go with the second.
TEST_F(RenderQueueTest, TwoEffectsShareOneCopyUntilTheLastGoes) {
  Pic("w0", 0);
  player.StepFrame(0.1f);
  engine::Material* source = Source();
  auto make = [&](const char* name) {
    auto* fx = Child(name)->AddComponent<RenderQueueFixerInUIForParticle>();
    fx->set_depth(3);
    return Effect("ps", source, fx->gameObject());
  };
  auto* a = make("a");
  auto* b = make("b");
  player.StepFrame(0.1f);
  ASSERT_NE(a->sharedMaterial(), source);
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  // Held as a weak handle, so it can tell after each destruction whether the copy still exists.
  engine::Ref<engine::Material> copy(a->sharedMaterial());
  EXPECT_EQ(copy->renderQueue(), render_queue::ParticleQueue(*panel, 3));
  EXPECT_EQ(copy->name(), source->name() + "_" + std::to_string(copy->renderQueue()));
  engine::Object::Destroy(a->transform()->parent()->gameObject());  // the fixer's object
  player.StepFrame(0.1f);
  EXPECT_TRUE(copy);
  engine::Object::Destroy(b->transform()->parent()->gameObject());
  player.StepFrame(0.1f);
  EXPECT_FALSE(copy);
  // The last release also removes the record from the map, not just the material.
  EXPECT_TRUE(RenderQueueFixerInUIForParticle::materialsShared().empty());
}

TEST_F(RenderQueueTest, QueuesFollowThePanelsStartingQueue) {
  panel->renderQueue = uikit::UIPanel::RenderQueue::StartAt;
  Pic("w0", 0);
  auto* model = Child("model")->AddComponent<RenderQueueFixerInUIForModel>();
  auto* skin = Skin("body", model->gameObject(), {Source(), Source()});
  // No panel is known yet, so this call only stores the depth; the frame below does the assigning.
  model->set_depth(1);
  player.StepFrame(0.1f);
  const int before = skin->sharedMaterial()->renderQueue();
  panel->startingRenderQueue += 100;
  // One frame to rebuild and one more, so the model has seen the new draw call queue whatever the
  // update order.
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  for (engine::Material* m : skin->sharedMaterials()) EXPECT_EQ(m->renderQueue(), before + 100);
}

TEST_F(RenderQueueTest, ParticleDepthWaitsForTheNextRebuildWhileTheModelsActsAtOnce) {
  Pic("w0", 0);
  auto* w5 = Pic("w5", 5);
  auto* fx = Child("fx")->AddComponent<RenderQueueFixerInUIForParticle>();
  auto* ps = Effect("ps", Source(), fx->gameObject());
  fx->set_depth(1);
  player.StepFrame(0.1f);
  const int q0 = ps->sharedMaterial()->renderQueue();
  // Only the number is stored. The effect stays at the queue of w0, although depth 6 would now
  // choose w5.
  fx->set_depth(6);
  EXPECT_EQ(ps->sharedMaterial()->renderQueue(), q0);
  // Moving from 5 to 4 keeps the widget order and stays below 6. Its only purpose is to raise the
  // rebuild count that LateUpdate compares.
  w5->set_depth(4);  // the panel rebuilds
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  EXPECT_EQ(ps->sharedMaterial()->renderQueue(), render_queue::ParticleQueue(*panel, 6));
  EXPECT_NE(ps->sharedMaterial()->renderQueue(), q0);
}

// Both kinds go through the same steps, since finding and leaving a panel is done in the base
// class.
TEST_F(RenderQueueTest, AFixerFollowsItsObjectToAnotherPanelAndKeepsItsQueuesWithoutOne) {
  auto* other = engine::GameObject::Create("Other", root->transform())->AddComponent<uikit::UIPanel>();
  other->renderQueue = uikit::UIPanel::RenderQueue::StartAt;
  other->startingRenderQueue = 5000;
  struct Case {
    const char* name;
    bool model;
  };
  for (const Case& c : {Case{"model", true}, Case{"particle", false}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = Child(c.name);
    RenderQueueFixerInUI* fixer = nullptr;
    engine::Renderer* r = nullptr;
    if (c.model) {
      fixer = go->AddComponent<RenderQueueFixerInUIForModel>();
      r = Skin("body", go, {Source()});
    } else {
      fixer = go->AddComponent<RenderQueueFixerInUIForParticle>();
      r = Effect("ps", Source(), go);
    }
    player.StepFrame(0.1f);
    EXPECT_EQ(fixer->followedPanel(), panel);
    // Neither panel has widgets, so both rules fall back to the starting queue, which makes 5000
    // below an exact expectation.
    EXPECT_EQ(r->sharedMaterial()->renderQueue(), panel->startingRenderQueue);
    go->transform()->SetParent(other->transform(), false);
    player.StepFrame(0.1f);
    EXPECT_EQ(fixer->followedPanel(), other);
    EXPECT_EQ(r->sharedMaterial()->renderQueue(), 5000);
    // With no parent there is no panel to find, so LateUpdate clears its reference and returns
    // before touching any material.
    go->transform()->SetParent(nullptr, false);
    player.StepFrame(0.1f);
    EXPECT_EQ(fixer->followedPanel(), nullptr) << "no panel above: it lets go";
    EXPECT_EQ(r->sharedMaterial()->renderQueue(), 5000) << "and changes nothing";
    other->startingRenderQueue = 6000;
    player.StepFrame(0.1f);
    EXPECT_EQ(r->sharedMaterial()->renderQueue(), 5000) << "a panel it left no longer moves it";
    // Put back for the second case, which expects 5000 again from the same panel.
    other->startingRenderQueue = 5000;
    engine::Object::Destroy(go);
    player.StepFrame(0.1f);
  }
}

TEST_F(RenderQueueTest, MaterialDataReleaseRules) {
  engine::Material* source = Source();
  MaterialData data(source, 3001, false);
  EXPECT_EQ(data.key(), MaterialData::getKey(source, 3001));
  // The count is 0 here, so nothing is decreased and the copy stays alive for the steps below.
  EXPECT_EQ(data.release(), nullptr) << "never retained";
  data.retain();
  data.retain();
  EXPECT_EQ(data.release(), &data);
  // Taken before the last release, while the record can still hand out its material.
  engine::Ref<engine::Material> copy(data.material());
  EXPECT_EQ(data.release(), nullptr);
  EXPECT_FALSE(copy);
  // The last release set the count to INT_MIN, so one more retain leaves it deep in the negative
  // range.
  data.retain();
  EXPECT_LT(data.refs(), 0) << "a released record stays dead";
}

// The first frame assigns at depth 0, so every copy exists before the depth changes below. No
// frame is stepped after set_depth, which shows that the model fixer acts at once.
TEST_F(RenderQueueTest, AModelTakesItsQueueOnEverySkinBelowItInactiveOnesToo) {
  Pic("w0", 0);
  auto* w5 = Pic("w5", 5);
  Pic("w10", 10);
  auto* model = Child("model")->AddComponent<RenderQueueFixerInUIForModel>();
  engine::Material* shared = Source();
  auto* body = Skin("body", model->gameObject(), {shared, Source()});
  auto* cape = Skin("cape", model->gameObject(), {shared});
  // The model fixer searches inactive children as well, so a part shown later already has its
  // queue.
  cape->gameObject()->SetActive(false);
  auto* mesh = Child("plain", model->gameObject())->AddComponent<engine::MeshRenderer>();
  mesh->set_sharedMaterial(shared);
  player.StepFrame(0.1f);
  model->set_depth(7);
  for (auto* r : {body, cape})
    for (engine::Material* m : r->sharedMaterials()) {
      EXPECT_NE(m, shared);
      EXPECT_EQ(m->renderQueue(), QueueOf(w5)) << r->name();
    }
  EXPECT_EQ(mesh->sharedMaterial(), shared) << "only skinned meshes follow the model fixer";
  // The source was never given a queue, so it must still have its shader's own.
  EXPECT_EQ(shared->renderQueue(), engine::Shader::Find("Particles/Additive")->renderQueue());
  EXPECT_EQ(model->fixedRenderers().size(), 2u);
  // A later depth moves the same copies in place.
  engine::Material* first = body->sharedMaterial();
  // Depth 20 chooses w10. The renderer is already fixed, so the slot keeps its material and only
  // the queue rises.
  model->set_depth(20);
  EXPECT_EQ(body->sharedMaterial(), first);
  EXPECT_GT(first->renderQueue(), QueueOf(w5));
  // Two slots on the body and one on the cape. The common source still gives two records, because
  // each renderer's own instance is the source of its key.
  EXPECT_EQ(RenderQueueFixerInUIForModel::materialsShared().size(), 3u) << "one copy a slot: models never share";
  engine::Object::Destroy(model->gameObject());
  player.StepFrame(0.1f);
  EXPECT_TRUE(RenderQueueFixerInUIForModel::materialsShared().empty());
}

// The renderer without a material must neither get a copy nor be counted as fixed, and must not
// stop the loop before the next one.
TEST_F(RenderQueueTest, AParticleSystemWithoutMaterialIsPassedOver) {
  Pic("w0", 0);
  auto* fx = Child("fx")->AddComponent<RenderQueueFixerInUIForParticle>();
  auto* bare = Effect("bare", nullptr, fx->gameObject());
  auto* lit = Effect("lit", Source(), fx->gameObject());
  player.StepFrame(0.1f);
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  // The default depth 0 chooses w0, whose draw call is the panel's first and so has the starting
  // queue.
  EXPECT_EQ(lit->sharedMaterial()->renderQueue(), panel->startingRenderQueue);
  EXPECT_EQ(fx->fixedRenderers().size(), 1u);
}

TEST_F(RenderQueueTest, OnReadyToDestroyDestroysTheFixersObject) {
  auto* fx = Child("fx")->AddComponent<RenderQueueFixerInUIForModel>();
  engine::Ref<engine::GameObject> go(fx->gameObject());
  // Reaches the fixer by the name its constructor registered; the object itself goes by the end of
  // the next frame.
  panelObject->BroadcastMessage("OnReadyToDestroy");
  player.StepFrame(0.1f);
  EXPECT_FALSE(go);
}

// Notes the order objects are destroyed in.
class DestroyLog : public engine::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnDestroy() override {
    // The name is read while the object still exists, so the log shows which objects went and in
    // what order.
    if (log) log->push_back(gameObject()->name());
  }
};

// Two equal trees are closed in the two ways and their logs compared. The second tree's names
// carry the prefix b_, which is added again for the comparison.
TEST_F(RenderQueueTest, ReadyToDestroyUnderReachesWhatTheBroadcastReachesInItsOrder) {
  // Built twice, once for the broadcast and once for the lookup: the fixers are made in an
  // order other than the tree's, some are hidden, and one is outside the closing tree.
  auto build = [&](const std::string& tag, std::vector<std::string>& log) {
    engine::GameObject* root = Child(tag + "root");
    engine::GameObject* first = Child(tag + "first", root);
    engine::GameObject* second = Child(tag + "second", root);
    engine::GameObject* hidden = Child(tag + "hidden", root);
    engine::GameObject* outside = Child(tag + "outside");
    auto fix = [&](engine::GameObject* go) {
      go->AddComponent<RenderQueueFixerInUIForParticle>();
      go->AddComponent<DestroyLog>()->log = &log;
    };
    // Creation order is second, deep, first, while the tree order is first, deep, second. A lookup
    // that did not sort would fail.
    fix(second);
    fix(Child(tag + "deep", Child(tag + "mid", first)));
    fix(first);
    fix(Child(tag + "under_hidden", hidden));
    fix(outside);
    // Has a log but no fixer, so its name would appear only if something destroyed more than the
    // fixers' objects.
    Child(tag + "plain", root)->AddComponent<DestroyLog>()->log = &log;
    hidden->SetActive(false);
    return root;
  };
  // Kept past the test: the scene's other logged objects go at its teardown.
  static std::vector<std::string> broadcast;
  static std::vector<std::string> looked_up;
  // The static logs survive when the test is repeated in one process, so each run has to start
  // them empty.
  broadcast.clear();
  looked_up.clear();
  engine::GameObject* a = build("", broadcast);
  engine::GameObject* b = build("b_", looked_up);
  player.StepFrame(0.1f);
  a->BroadcastMessage("OnReadyToDestroy");
  player.StepFrame(0.1f);
  RenderQueueFixerInUI::ReadyToDestroyUnder(b);
  player.StepFrame(0.1f);
  // Leaves out under_hidden, whose parent is inactive, outside, which is not below the root, and
  // plain, which has no fixer.
  const std::vector<std::string> expected = {"first", "deep", "second"};
  EXPECT_EQ(broadcast, expected);
  // Stops the test on a wrong length, since the loop below indexes both lists.
  ASSERT_EQ(looked_up.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(looked_up[i], "b_" + expected[i]);
  RenderQueueFixerInUI::ReadyToDestroyUnder(nullptr);  // nothing to close: no effect
}

}  // namespace
