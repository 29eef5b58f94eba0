#include "engine/object.h"

#include <gtest/gtest.h>

#include "engine/debug.h"
#include "engine/recorder_test_util.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;

class DestroyTest : public test_util::PlayerTest {};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    bool seen_after = false;
    void Update() override {
      if (!victim) return;
      Object::Destroy(victim.get());
      seen_after = victim && GameObject::Find("victim") != nullptr;  // still present this frame
    }
  };
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>(&journal_);
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->victim = victim;
  Ref<GameObject> ref(victim);
  Step();
  EXPECT_TRUE(killer->seen_after);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  // The victim updated in its last frame (it comes first), then went away.
  EXPECT_EQ(journal_, (Journal{"victim.Awake", "victim.OnEnable", "victim.Start", "victim.Update",
                               "victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(DestroyTest, DestroyWithADelayWaitsInScaledTime) {
  GameObject* go = GameObject::Create("timed");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.3f);
  Time::setTimeScale(0.5f);
  Step(5);  // 0.25 s of scaled time
  EXPECT_TRUE(ref);
  Step(1);  // 0.3 s
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyImmediateIsImmediateAndTakesTheChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>(&journal_);
  Ref<GameObject> child_ref(child);
  Ref<Recorder> rec(child->GetComponent<Recorder>());
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(World::Instance().roots().empty());
  EXPECT_EQ(journal_, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
  Object::DestroyImmediate(parent);  // a second time does nothing (the pointer is still valid memory until the frame ends)
  Step();
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&journal_);
  Object::Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), r);  // until the end of the frame
  Step();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->alive());
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(DestroyTest, TheTransformCannotBeDestroyedAlone) {
  GameObject* go = GameObject::Create("a");
  Debug::SetEchoToStderr(false);
  LogCapture log;
  Object::DestroyImmediate(go->transform());
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(go->transform()->alive());
  EXPECT_TRUE(log.Contains(LogType::Error, "Can't destroy Transform"));
}

TEST_F(DestroyTest, OnDestroyMayDestroyOthersInTheSameFrame) {
  struct Chain : Behaviour {
    Ref<GameObject> next;
    void OnDestroy() override {
      if (next) Object::Destroy(next.get());
    }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> rb(b);
  Object::Destroy(a);
  Step();
  EXPECT_FALSE(rb);
}

TEST_F(DestroyTest, InstanceIdsAreUniqueAndRefsCompareByTarget) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  Ref<GameObject> ra(a), ra2(a), rb(b);
  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  Ref<Object> as_object = ra;
  EXPECT_EQ(as_object.get(), a);
  Ref<Behaviour> wrong_type(nullptr);
  EXPECT_FALSE(wrong_type);
}

}  // namespace
}  // namespace engine
