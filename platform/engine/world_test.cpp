#include "engine/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/recorder_test_support.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Writes its object's name to `freed` when it is freed.
struct FreeMark : Component {
  std::vector<std::string>* freed = nullptr;
  std::string label;
  ~FreeMark() override {
    if (freed) freed->push_back(label);
  }
};

class DeferredFreeTest : public test_util::PlayerTest {
 public:
  void TearDown() override {
    World::Instance().set_free_budget(kDefaultBudget);
    World::Instance().set_after_freeing_behind(saved_after_freeing_);
  }
  // Counts the frames that go on freeing a tree of an earlier frame; the previous hook is put back.
  void CountFreeingBehind(std::vector<std::string>* at) {
    saved_after_freeing_ = World::Instance().after_freeing_behind();
    World::Instance().set_after_freeing_behind([this, at] { at->push_back(std::to_string(freed_.size())); });
  }

  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* mark = go->AddComponent<FreeMark>();
    mark->freed = &freed_;
    mark->label = name;
    return go;
  }
  // A root with `wide` children of `deep` descendants each, named r, r0, r0.0, r0.0.0, ...
  GameObject* MakeTree(int wide, int deep) {
    GameObject* root = Make("r");
    for (int i = 0; i < wide; ++i) {
      GameObject* at = Make("r" + std::to_string(i), root);
      std::string name = at->name();
      for (int d = 0; d < deep; ++d) at = Make(name += ".0", at);
    }
    return root;
  }

  static constexpr int kDefaultBudget = 400;
  std::vector<std::string> freed_;
  std::function<void()> saved_after_freeing_;
};

TEST_F(DeferredFreeTest, OnlyFramesGoingOnWithAnEarlierFramesTreeRunTheHookAfterTheirFreeing) {
  // Each entry is how many objects were freed when the hook ran.
  std::vector<std::string> runs;
  CountFreeingBehind(&runs);
  World::Instance().set_free_budget(10);
  Object::Destroy(Make("small"));  // within the budget: freed in its own frame
  Step(3);
  EXPECT_EQ(freed_.size(), 1u);
  EXPECT_TRUE(runs.empty());

  Object::Destroy(MakeTree(8, 3));  // 33 objects, three or four a frame
  Step();
  EXPECT_EQ(freed_.size(), 5u);
  EXPECT_TRUE(runs.empty());
  std::vector<std::string> expected;
  for (int frame = 0; frame < 20 && World::Instance().waiting_to_free() > 0; ++frame) {
    Step();
    expected.push_back(std::to_string(freed_.size()));
  }
  EXPECT_EQ(freed_.size(), 34u);
  EXPECT_GE(expected.size(), 7u);
  EXPECT_EQ(runs, expected);  // once a frame, after that frame's freeing
  Step(3);
  EXPECT_EQ(runs, expected);
}

TEST_F(DeferredFreeTest, ALargeTreeReadsDeadAtOnceAndIsFreedOverLaterFrames) {
  World::Instance().set_free_budget(10);
  GameObject* root = MakeTree(8, 3);  // 33 objects, each with a transform and a mark
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<FreeMark>> marks;
  for (Transform* t : root->GetComponentsInChildren<Transform>(true)) {
    objects.emplace_back(t->gameObject());
    marks.emplace_back(t->GetComponent<FreeMark>());
  }
  ASSERT_EQ(objects.size(), 33u);
  Object::Destroy(root);
  Step();
  for (const auto& o : objects) EXPECT_FALSE(o);
  for (const auto& m : marks) EXPECT_FALSE(m);
  EXPECT_EQ(GameObject::Find("r"), nullptr);
  EXPECT_EQ(GameObject::Find("r3.0"), nullptr);
  // Three objects a frame (each costs itself and two components): the rest waits.
  EXPECT_EQ(freed_.size(), 4u);
  EXPECT_EQ(World::Instance().waiting_to_free(), 29);
  Step(10);
  EXPECT_EQ(freed_.size(), 33u);
  EXPECT_EQ(World::Instance().waiting_to_free(), 0);
}

TEST_F(DeferredFreeTest, ChildrenGoBeforeParentsAndSiblingsInOrderWhateverTheBudget) {
  std::vector<std::string> whole;
  for (int budget : {-1, 1, 2, 3, 5, 400}) {
    SCOPED_TRACE(budget);
    freed_.clear();
    World::Instance().set_free_budget(budget);
    GameObject* root = MakeTree(3, 2);
    Make("r1.0.x", root->transform()->Find("r1/r1.0")->gameObject());
    Object::Destroy(root);
    Step(40);
    if (budget < 0) {
      whole = freed_;
      EXPECT_EQ(whole, (std::vector<std::string>{"r0.0.0", "r0.0", "r0", "r1.0.0", "r1.0.x", "r1.0", "r1", "r2.0.0",
                                                 "r2.0", "r2", "r"}));
    } else {
      EXPECT_EQ(freed_, whole);
    }
  }
}

TEST_F(DeferredFreeTest, TreesDyingInOneFrameAreFreedOldestFirst) {
  World::Instance().set_free_budget(1);
  GameObject* a = Make("a");
  Make("a.child", a);
  GameObject* b = Make("b");
  Object::Destroy(a);
  Object::Destroy(b);
  Step(10);
  EXPECT_EQ(freed_, (std::vector<std::string>{"a.child", "a", "b"}));
}

TEST_F(DeferredFreeTest, ObjectsMadeAndDestroyedInOneFrameNeverStartAndAreFreedOnce) {
  struct MakesAndDrops : Behaviour {
    DeferredFreeTest* test = nullptr;
    test_util::Journal* journal = nullptr;
    Ref<GameObject> made;
    void Update() override {
      if (made || !test) return;
      GameObject* tree = test->MakeTree(4, 2);
      tree->AddComponent<test_util::Recorder>(journal, "made");
      made = tree;
      Object::DestroyImmediate(tree);
      test = nullptr;
    }
  };
  World::Instance().set_free_budget(2);
  auto* maker = GameObject::Create("maker")->AddComponent<MakesAndDrops>();
  maker->test = this;
  maker->journal = &journal_;
  Step();
  EXPECT_EQ(journal_, (test_util::Journal{"made.Awake", "made.OnEnable", "made.OnDisable", "made.OnDestroy"}));
  EXPECT_LT(freed_.size(), 13u);
  Step(20);
  EXPECT_EQ(freed_.size(), 13u);  // each once
}

TEST_F(DeferredFreeTest, ADestructorThatDestroysAnotherObjectLeavesItDeadAtOnceAndFreedLater) {
  struct DropsOnFree : Component {
    Ref<GameObject> other;
    ~DropsOnFree() override { Object::DestroyImmediate(other.get()); }
  };
  World::Instance().set_free_budget(1);
  GameObject* other = Make("other");
  Ref<GameObject> other_ref(other);
  GameObject* doomed = Make("doomed");
  doomed->AddComponent<DropsOnFree>()->other = other;
  Object::Destroy(doomed);
  Step();
  EXPECT_EQ(freed_, (std::vector<std::string>{"doomed"}));
  EXPECT_FALSE(other_ref);
  EXPECT_EQ(GameObject::Find("other"), nullptr);
  Step(3);
  EXPECT_EQ(freed_, (std::vector<std::string>{"doomed", "other"}));
}

TEST_F(DeferredFreeTest, WhatWaitsIsFreedWhenTheWorldIsReset) {
  World::Instance().set_free_budget(1);
  Object::Destroy(MakeTree(10, 5));
  Step();
  ASSERT_GT(World::Instance().waiting_to_free(), 0);
  World::Instance().Reset();
  EXPECT_EQ(World::Instance().waiting_to_free(), 0);
  EXPECT_EQ(freed_.size(), 61u);
}


// A destroyed tree calls every OnDisable, then every OnDestroy, in the tree's order, and
// keeps that order when a callback adds behaviours to its objects or moves one out of it.
class TreeDestroyTest : public test_util::PlayerTest {
 protected:
  // A root "r" with children "c0", "c1", ...: `wide` of them, each with a recorder.
  GameObject* MakeTree(int wide) {
    GameObject* root = GameObject::Create("r");
    root->AddComponent<test_util::Recorder>(&journal_);
    for (int i = 0; i < wide; ++i)
      GameObject::Create("c" + std::to_string(i), root->transform())->AddComponent<test_util::Recorder>(&journal_);
    journal_.clear();
    return root;
  }
  test_util::Recorder* RecorderOf(GameObject* root, int child) {
    return root->transform()->GetChild(child)->GetComponent<test_util::Recorder>();
  }
};

TEST_F(TreeDestroyTest, AWideTreeCallsEachBehaviourInOrder) {
  for (int wide : {1, 3, 40}) {
    SCOPED_TRACE(wide);
    GameObject* root = MakeTree(wide);
    std::vector<Ref<GameObject>> objects{root};
    for (int i = 0; i < wide; ++i) objects.emplace_back(root->transform()->GetChild(i)->gameObject());
    Object::DestroyImmediate(root);
    std::string expected = "r.OnDisable";
    for (int i = 0; i < wide; ++i) expected += " c" + std::to_string(i) + ".OnDisable";
    expected += " r.OnDestroy";
    for (int i = 0; i < wide; ++i) expected += " c" + std::to_string(i) + ".OnDestroy";
    EXPECT_EQ(test_util::Take(journal_), expected);
    for (const auto& o : objects) EXPECT_FALSE(o);
  }
}

TEST_F(TreeDestroyTest, CallbacksThatAddOrMoveObjectsKeepTheOrder) {
  struct Case {
    const char* name;
    int acting_child;  // whose OnDestroy acts
    int target_child;  // on which child
    bool moves;        // moves the target out of the tree, else adds a recorder "late" to it
    const char* journal;
  };
  const Case cases[] = {
      {"a behaviour added to a later object is woken, then destroyed in its turn", 0, 2, false,
       "r.OnDisable c0.OnDisable c1.OnDisable c2.OnDisable r.OnDestroy c0.OnDestroy late.Awake late.OnEnable "
       "c1.OnDestroy c2.OnDestroy late.OnDestroy"},
      {"a behaviour added to the object being destroyed is destroyed next", 1, 1, false,
       "r.OnDisable c0.OnDisable c1.OnDisable c2.OnDisable r.OnDestroy c0.OnDestroy c1.OnDestroy late.Awake "
       "late.OnEnable late.OnDestroy c2.OnDestroy"},
      {"an object moved out of the tree is left alive", 0, 2, true,
       "r.OnDisable c0.OnDisable c1.OnDisable c2.OnDisable r.OnDestroy c0.OnDestroy c1.OnDestroy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = MakeTree(3);
    GameObject* target = root->transform()->GetChild(c.target_child)->gameObject();
    Ref<GameObject> target_ref(target);
    const bool moves = c.moves;
    RecorderOf(root, c.acting_child)->on_destroy = [this, target, moves](test_util::Recorder&) {
      if (moves) {
        target->transform()->SetParent(nullptr);
      } else {
        target->AddComponent<test_util::Recorder>(&journal_, "late");
      }
    };
    Object::DestroyImmediate(root);
    EXPECT_EQ(test_util::Take(journal_), c.journal);
    EXPECT_EQ(static_cast<bool>(target_ref), moves);
    if (target_ref) Object::DestroyImmediate(target_ref.get());
    journal_.clear();
  }
}

// Deep trees: once a callback has changed the hierarchy, each object still below the destroyed
// root dies and each one moved out of it lives on, however deep and wherever it was moved.
TEST_F(TreeDestroyTest, ObjectsMovedInsideADeepTreeDieAndThoseMovedOutLive) {
  struct Case {
    const char* name;
    const char* moved;     // the object that the first child's OnDestroy moves
    const char* new_parent;  // where to (empty: out of the tree; "-": destroyed instead)
    std::vector<std::string> survivors;
  };
  const Case cases[] = {
      {"a deep branch moved out lives with its children", "r10", "", {"r10", "r100", "r101"}},
      {"a branch moved deeper inside dies", "r11", "r000", {}},
      {"a leaf moved to another branch dies", "r011", "r1", {}},
      {"a branch moved under a later leaf dies", "r01", "r111", {}},
      {"a leaf moved out lives alone", "r110", "", {"r110"}},
      {"a branch destroyed by the callback leaves the rest where it was", "r10", "-", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // r, r0, r1, r00, ... r111: three levels of two children each below the root.
    GameObject* root = GameObject::Create("r");
    std::vector<Ref<GameObject>> all{root};
    std::vector<GameObject*> level{root};
    for (int depth = 0; depth < 3; ++depth) {
      std::vector<GameObject*> next;
      for (GameObject* parent : level)
        for (int i = 0; i < 2; ++i) {
          GameObject* child = GameObject::Create(parent->name() + std::to_string(i), parent->transform());
          child->AddComponent<test_util::Recorder>(&journal_);
          next.push_back(child);
          all.emplace_back(child);
        }
      level = next;
    }
    auto find = [&](const std::string& name) -> GameObject* {
      for (const auto& ref : all)
        if (ref && ref->name() == name) return ref.get();
      return nullptr;
    };
    GameObject* moved = find(c.moved);
    const bool destroys = std::string(c.new_parent) == "-";
    GameObject* new_parent = *c.new_parent && !destroys ? find(c.new_parent) : nullptr;
    ASSERT_NE(moved, nullptr);
    find("r0")->GetComponent<test_util::Recorder>()->on_destroy = [moved, new_parent, destroys](test_util::Recorder&) {
      if (destroys) {
        Object::DestroyImmediate(moved);
      } else {
        moved->transform()->SetParent(new_parent ? new_parent->transform() : nullptr);
      }
    };
    Object::DestroyImmediate(root);
    // Each behaviour that died saw its OnDestroy once; those that live saw none.
    const std::string journal = test_util::Take(journal_);
    size_t destroyed = 0;
    for (size_t at = journal.find("OnDestroy"); at != std::string::npos; at = journal.find("OnDestroy", at + 1))
      ++destroyed;
    EXPECT_EQ(destroyed, 14 - c.survivors.size()) << journal;
    std::vector<std::string> alive;
    for (const auto& ref : all)
      if (ref) alive.push_back(ref->name());
    EXPECT_EQ(alive, c.survivors);
    for (const auto& ref : all)
      if (ref && !ref->transform()->parent()) Object::DestroyImmediate(ref.get());
    journal_.clear();
  }
}


// The frame's walks leave out every behaviour that died, wherever it was registered among the
// others: the first, the last, a few in between, one destroyed alone, some in each frame.
class DeadLeaveTheWalksTest : public test_util::PlayerTest {
 protected:
  struct Counter : Behaviour {
    int updates = 0, late = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++late; }
  };
};

TEST_F(DeadLeaveTheWalksTest, SurvivorsRunOnceAFrameAndTheDeadNoMore) {
  struct Row {
    const char* name;
    std::vector<std::vector<int>> destroyed;  // per frame, the rows destroyed (-1 - i: the component alone)
  };
  const Row rows[] = {
      {"the first", {{0}}},
      {"the last", {{7}}},
      {"a few in between", {{2, 5, 3}}},
      {"first and last together", {{0, 7}}},
      {"one component alone, then its object's neighbour", {{-1 - 4}, {5}}},
      {"some each frame, later ones first", {{6}, {1}, {7, 0}}},
      {"all", {{0, 1, 2, 3, 4, 5, 6, 7}}},
  };
  constexpr int kRows = 8;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Others registered before and after, as a busy scene has them.
    GameObject* before = GameObject::Create("before");
    auto* first = before->AddComponent<Counter>();
    std::vector<GameObject*> objects;
    std::vector<Ref<Counter>> counters;
    for (int i = 0; i < kRows; ++i) {
      objects.push_back(GameObject::Create("row" + std::to_string(i)));
      counters.emplace_back(objects.back()->AddComponent<Counter>());
    }
    GameObject* after = GameObject::Create("after");
    auto* last = after->AddComponent<Counter>();
    Step();
    std::vector<int> expected(kRows, 1);
    int frames = 1;
    for (const auto& frame : row.destroyed) {
      for (int i : frame) {
        if (i >= 0) {
          Object::Destroy(objects[static_cast<size_t>(i)]);
          expected[static_cast<size_t>(i)] = -1;
        } else {
          Object::Destroy(counters[static_cast<size_t>(-1 - i)].get());
          expected[static_cast<size_t>(-1 - i)] = -1;
        }
      }
      Step();
      ++frames;
      for (int i = 0; i < kRows; ++i)
        if (expected[static_cast<size_t>(i)] > 0) expected[static_cast<size_t>(i)] = frames;
    }
    Step();
    ++frames;
    int alive = 2;
    for (int i = 0; i < kRows; ++i) {
      SCOPED_TRACE(i);
      if (expected[static_cast<size_t>(i)] < 0) {
        EXPECT_FALSE(counters[static_cast<size_t>(i)]);
      } else {
        ASSERT_TRUE(counters[static_cast<size_t>(i)]);
        EXPECT_EQ(counters[static_cast<size_t>(i)]->updates, frames);
        EXPECT_EQ(counters[static_cast<size_t>(i)]->late, frames);
        ++alive;
      }
    }
    EXPECT_EQ(first->updates, frames);
    EXPECT_EQ(last->updates, frames);
    EXPECT_EQ(last->late, frames);
    EXPECT_EQ(World::Instance().behaviour_count(), alive);
    World::Instance().Reset();
  }
}

}  // namespace
}  // namespace engine
