#include "engine/instantiate.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/debug.h"
#include "engine/not_copied.h"
#include "engine/recorder_test_util.h"
#include "engine/world.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;

// Holds a reference into its own subtree and one outside it, as prefab fields do.
class Holder : public Behaviour {
 public:
  Ref<GameObject> own_child;
  Ref<Transform> own_transform;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
  int value = 0;
  void VisitRefs(RefVisitor& v) override {
    v.Visit(own_child);
    v.Visit(own_transform);
    v.Visit(outside);
    v.VisitAll(list);
  }
};

class InstantiateTest : public test_util::PlayerTest {};

TEST_F(InstantiateTest, ReferencesIntoTheCopyPointAtTheCopyOthersAreKept) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* tpl = GameObject::Create("Row");
  GameObject* label = GameObject::Create("Label", tpl->transform());
  auto* h = tpl->AddComponent<Holder>();
  h->own_child = label;
  h->own_transform = label->transform();
  h->outside = outside;
  h->list = {label, outside};
  h->value = 7;

  GameObject* c1 = Instantiate(tpl);
  GameObject* c2 = Instantiate(tpl);
  for (GameObject* c : {c1, c2}) {
    auto* ch = c->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(c->name(), "Row(Clone)");
    EXPECT_EQ(ch->value, 7);
    GameObject* copied_label = c->transform()->Find("Label")->gameObject();
    EXPECT_EQ(ch->own_child.get(), copied_label);
    EXPECT_EQ(ch->own_transform.get(), copied_label->transform());
    EXPECT_EQ(ch->outside.get(), outside);
    EXPECT_EQ(ch->list[0].get(), copied_label);
    EXPECT_EQ(ch->list[1].get(), outside);
  }
  EXPECT_NE(c1->GetComponent<Holder>()->own_child.get(), c2->GetComponent<Holder>()->own_child.get());
  EXPECT_EQ(h->own_child.get(), label);  // the template is untouched
}

// Values the engine keeps with an object, and a callback set from code.
class WithCallback : public Behaviour {
 public:
  int value = 0;
  NotCopied<std::function<int()>> callback;
  NotCopied<std::vector<std::function<void()>>> more;
};

TEST_F(InstantiateTest, ACallbackSetFromCodeIsNotCopiedAPlainCopyKeepsIt) {
  GameObject* tpl = GameObject::Create("Row");
  auto* w = tpl->AddComponent<WithCallback>();
  w->value = 3;
  w->callback = [] { return 42; };
  w->more->push_back([] {});

  auto* copy = Instantiate(tpl)->GetComponent<WithCallback>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 3);
  EXPECT_FALSE(copy->callback);
  EXPECT_TRUE(copy->more->empty());
  ASSERT_TRUE(w->callback);
  EXPECT_EQ(w->callback.get()(), 42);

  // Outside Instantiate it is an ordinary value, and a std::function made
  // from it holds the callback itself (so an empty one reads as empty).
  NotCopied<std::function<int()>> kept = w->callback;
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.get()(), 42);
  std::function<int()> plain = copy->callback;
  EXPECT_FALSE(plain);
  plain = w->callback;
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain(), 42);
}

TEST_F(InstantiateTest, CopiesWakeAtOnceAndKeepActiveFlags) {
  GameObject* tpl = GameObject::Create("T");
  GameObject* hidden = GameObject::Create("Hidden", tpl->transform());
  hidden->SetActive(false);
  tpl->AddComponent<Recorder>(&journal_, "tpl");
  hidden->AddComponent<Recorder>(&journal_, "hidden");
  journal_.clear();
  GameObject* copy = Instantiate(tpl);
  EXPECT_EQ(journal_, (Journal{"tpl.Awake", "tpl.OnEnable"}));
  GameObject* copy_hidden = copy->transform()->Find("Hidden")->gameObject();
  EXPECT_FALSE(copy_hidden->activeSelf());
  copy_hidden->SetActive(true);
  EXPECT_EQ(journal_.back(), "hidden.OnEnable");
}

TEST_F(InstantiateTest, PlacementWithAndWithoutParent) {
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->set_localPosition({100, 0, 0});
  GameObject* tpl = GameObject::Create("T", holder->transform());
  tpl->transform()->set_localPosition({5, 0, 0});
  GameObject* root_copy = Instantiate(tpl);
  EXPECT_EQ(root_copy->transform()->parent(), nullptr);
  EXPECT_TRUE(root_copy->transform()->position() == Vector3(105, 0, 0));
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_localPosition({0, 50, 0});
  GameObject* local_copy = Instantiate(tpl, parent->transform());
  EXPECT_TRUE(local_copy->transform()->localPosition() == Vector3(5, 0, 0));
  GameObject* world_copy = Instantiate(tpl, parent->transform(), true);
  EXPECT_TRUE(world_copy->transform()->position() == Vector3(105, 0, 0));
  EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(InstantiateTest, ComponentFormReturnsTheMatchingCopy) {
  GameObject* tpl = GameObject::Create("T");
  tpl->AddComponent<Holder>()->value = 1;
  auto* second = tpl->AddComponent<Holder>();
  second->value = 2;
  Holder* copy = Instantiate(second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 2);
  EXPECT_NE(copy->gameObject(), tpl);
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedIsReported) {
  struct Pinned : Behaviour {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
  };
  GameObject* tpl = GameObject::Create("T");
  tpl->AddComponent<Pinned>();
  Debug::SetEchoToStderr(false);
  LogCapture log;
  GameObject* copy = Instantiate(tpl);
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  Debug::SetEchoToStderr(true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Pinned>(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot be copied"));
  EXPECT_TRUE(log.Contains(LogType::Error, "null"));
}

TEST_F(InstantiateTest, PrefabBuildsMakeAssetsOutsideTheScene) {
  World& world = World::Instance();
  world.BeginAssetBuild();
  GameObject* prefab = GameObject::Create("Prefab");
  prefab->AddComponent<Recorder>(&journal_, "prefab");
  auto built = world.EndAssetBuild();
  ASSERT_EQ(built.size(), 1u);
  EXPECT_TRUE(prefab->isAsset());
  EXPECT_TRUE(journal_.empty());  // no life cycle for a prefab
  EXPECT_EQ(GameObject::Find("Prefab"), nullptr);
  GameObject* copy = Instantiate(prefab);
  EXPECT_FALSE(copy->isAsset());
  EXPECT_EQ(journal_, (Journal{"prefab.Awake", "prefab.OnEnable"}));
  Step();
  EXPECT_EQ(journal_.back(), "prefab.LateUpdate");
  EXPECT_EQ(GameObject::Find("Prefab(Clone)"), copy);
}

}  // namespace
}  // namespace engine
