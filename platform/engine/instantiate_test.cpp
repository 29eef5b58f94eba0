/*
 * Checks what a copy made by Instantiate shares with its template and what it gets anew:
 * references, plain values, callbacks, active flags, placement and life cycle events. Most tests
 * build a small template, copy it, then compare the copy with objects found by walking its own
 * tree. Recorder components write their events to the fixture's journal, which is emptied after
 * setup so that later checks see only what the copying caused. The panel tests share one scene
 * made by BuildPanel.
 */
#include "engine/instantiate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/not_copied.h"
#include "engine/recorder_test_support.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// Holds a reference into its own subtree and one outside it, as prefab fields do.
class Holder : public Behaviour {
 public:
  Ref<GameObject> own_child;
  Ref<Transform> own_transform;
  Ref<GameObject> outside;
  // References held in a container go through VisitAll instead of Visit.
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
  // One entry points into the subtree and one out of it, so redirecting must be decided entry by
  // entry and not for the list as a whole.
  h->list = {label, outside};
  h->value = 7;

  GameObject* c1 = Instantiate(tpl);
  GameObject* c2 = Instantiate(tpl);
  // Two copies of one template are both checked, which shows that the first copy left the
  // template's references as they were for the second.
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

// Every reference of a large copy finds its target's copy, whether it points down, up, across
// or out of the subtree.
TEST_F(InstantiateTest, EveryReferenceOfALargeCopyFindsItsTargetsCopy) {
  // Many siblings with a script on each, so a reference often points to a child that comes later
  // in the tree than its holder.
  constexpr int kChildren = 600;
  GameObject* outside = GameObject::Create("outside");
  GameObject* tpl = GameObject::Create("List");
  std::vector<GameObject*> children;
  for (int i = 0; i < kChildren; ++i) children.push_back(GameObject::Create("c" + std::to_string(i), tpl->transform()));
  for (int i = 0; i < kChildren; ++i) {
    auto* h = children[static_cast<size_t>(i)]->AddComponent<Holder>();
    h->value = i;
    // The modulo closes the ring: child 599 refers to child 0.
    h->own_child = children[static_cast<size_t>((i + 1) % kChildren)];     // across
    h->own_transform = tpl->transform();                                     // up
    h->outside = i % 2 ? outside : nullptr;                                  // out, or none
    // Multiplying by 7 scatters the targets: child 86 refers to 602 % 600 = child 2, while child
    // 100 refers to 700 % 600 = 100, itself. As 7 and 600 share no factor, each child is the
    // target exactly once.
    h->list = {children[static_cast<size_t>((i * 7) % kChildren)], outside};  // across and out
  }
  GameObject* copy = Instantiate(tpl);
  // The loop below uses child indices on both sides, so it relies on the copy keeping the number
  // and the order of the children.
  ASSERT_EQ(copy->transform()->childCount(), kChildren);
  for (int i = 0; i < kChildren; ++i) {
    SCOPED_TRACE(i);
    auto* h = copy->transform()->GetChild(i)->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->value, i);
    EXPECT_EQ(h->own_child.get(), copy->transform()->GetChild((i + 1) % kChildren)->gameObject());
    EXPECT_EQ(h->own_transform.get(), copy->transform());
    EXPECT_EQ(h->outside.get(), i % 2 ? outside : nullptr);
    EXPECT_EQ(h->list[0].get(), copy->transform()->GetChild((i * 7) % kChildren)->gameObject());
    EXPECT_EQ(h->list[1].get(), outside);
  }
}

// Values the engine keeps with an object, and a callback set from code.
class WithCallback : public Behaviour {
 public:
  int value = 0;
  // The wrapper drops its content when Instantiate copies the component, but keeps it in an
  // ordinary copy; the test below needs both.
  NotCopied<std::function<int()>> callback;
  NotCopied<std::vector<std::function<void()>>> more;
};

TEST_F(InstantiateTest, ACallbackSetFromCodeIsNotCopiedAPlainCopyKeepsIt) {
  GameObject* tpl = GameObject::Create("Row");
  auto* w = tpl->AddComponent<WithCallback>();
  w->value = 3;
  w->callback = [] { return 42; };
  // The arrow reaches the wrapped vector itself.
  w->more->push_back([] {});

  auto* copy = Instantiate(tpl)->GetComponent<WithCallback>();
  ASSERT_NE(copy, nullptr);
  // The plain value next to the wrappers shows that the component was really copied, and that only
  // the wrapped members came out empty.
  EXPECT_EQ(copy->value, 3);
  EXPECT_FALSE(copy->callback);
  EXPECT_TRUE(copy->more->empty());
  // The template must still hold its callback: the copy starts empty, but nothing is moved out of
  // the original.
  ASSERT_TRUE(w->callback);
  EXPECT_EQ(w->callback.get()(), 42);

  // Outside Instantiate it is an ordinary value, and a std::function made
  // from it holds the callback itself (so an empty one reads as empty).
  NotCopied<std::function<int()>> kept = w->callback;
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.get()(), 42);
  std::function<int()> plain = copy->callback;
  EXPECT_FALSE(plain);
  // Assigning over the empty function shows that conversion works for a filled wrapper too, and
  // that the result can be called directly.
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
  // Adding recorders to objects in the scene may already log, so the journal is cleared just
  // before the copy.
  journal_.clear();
  GameObject* copy = Instantiate(tpl);
  // The whole journal is compared, so an event from the hidden child would fail the test as well.
  EXPECT_EQ(journal_, (Journal{"tpl.Awake", "tpl.OnEnable"}));
  GameObject* copy_hidden = copy->transform()->Find("Hidden")->gameObject();
  EXPECT_FALSE(copy_hidden->activeSelf());
  copy_hidden->SetActive(true);
  // Only the last entry is checked here; the panel test below also pins the Awake that comes
  // before it.
  EXPECT_EQ(journal_.back(), "hidden.OnEnable");
}

// The template sits at local 5 under a holder at 100, so its world position is (105, 0, 0). Local
// and world values differ on purpose: a copy that mixed them up could not pass.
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
  // Local values are kept, so this copy moves with its new parent and stands at (5, 50, 0) in the
  // world.
  GameObject* local_copy = Instantiate(tpl, parent->transform());
  EXPECT_TRUE(local_copy->transform()->localPosition() == Vector3(5, 0, 0));
  // With world placement kept, the local position has to make up for the parent's (0, 50, 0): it
  // becomes (105, -50, 0).
  GameObject* world_copy = Instantiate(tpl, parent->transform(), true);
  EXPECT_TRUE(world_copy->transform()->position() == Vector3(105, 0, 0));
  EXPECT_EQ(parent->transform()->childCount(), 2);
}

// Two components of the same type sit on one object. The component form finds the argument's index
// among them, here 1, and returns the component at that index on the copy; taking the first match
// would give value 1 instead of 2.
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
    // Declaring the deleted copy constructor suppresses the implicit default one, which
    // AddComponent<Pinned>() needs, so it is asked for explicitly.
    Pinned() = default;
    Pinned(const Pinned&) = delete;
  };
  GameObject* tpl = GameObject::Create("T");
  tpl->AddComponent<Pinned>();
  // The errors are expected, so they are kept off stderr; the capture below still records them.
  Debug::SetEchoToStderr(false);
  LogCapture log;
  GameObject* copy = Instantiate(tpl);
  // A GameObject pointer fits both overloads equally well, and the language then prefers the
  // non-template one. The call therefore reaches World, which reports the null, and not the
  // component form, which returns nullptr without logging.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  Debug::SetEchoToStderr(true);
  // One component that cannot be copied does not fail the whole copy: the object is made without
  // it and an error is logged.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Pinned>(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot be copied"));
  EXPECT_TRUE(log.Contains(LogType::Error, "null"));
}

TEST_F(InstantiateTest, PrefabBuildsMakeAssetsOutsideTheScene) {
  World& world = World::Instance();
  // Objects created between this call and EndAssetBuild become assets, and EndAssetBuild returns
  // them. The recorder is added inside the pair too, so no event of its own reaches the journal.
  world.BeginAssetBuild();
  GameObject* prefab = GameObject::Create("Prefab");
  prefab->AddComponent<Recorder>(&journal_, "prefab");
  auto built = world.EndAssetBuild();
  ASSERT_EQ(built.size(), 1u);
  EXPECT_TRUE(prefab->isAsset());
  EXPECT_TRUE(journal_.empty());  // no life cycle for a prefab
  // Lookup by name passes over assets, although the prefab exists and has this very name.
  EXPECT_EQ(GameObject::Find("Prefab"), nullptr);
  GameObject* copy = Instantiate(prefab);
  // Being an asset is not inherited: the copy is an ordinary scene object that wakes at once and
  // can be found by name.
  EXPECT_FALSE(copy->isAsset());
  EXPECT_EQ(journal_, (Journal{"prefab.Awake", "prefab.OnEnable"}));
  Step();
  EXPECT_EQ(journal_.back(), "prefab.LateUpdate");
  EXPECT_EQ(GameObject::Find("Prefab(Clone)"), copy);
}

// ---- copies of a panel ----

class CloneMarker : public Component {
 public:
  int value = 0;
};

// Holds references the way a panel script holds its widgets.
class PanelRefs : public Behaviour {
 public:
  Ref<GameObject> own_child;
  Ref<CloneMarker> own_marker;
  Ref<Transform> own_root;
  Ref<GameObject> outside;
  Ref<GameObject> nothing;
  int count = 0;
  std::string text;

  // Each reference member is visited, the null one included; a member left out here would not be
  // offered to the visitor.
  void VisitRefs(RefVisitor& v) override {
    v.Visit(own_child);
    v.Visit(own_marker);
    v.Visit(own_root);
    v.Visit(outside);
    v.Visit(nothing);
  }
};

// A panel whose script holds references the way a panel script holds its
// widgets: into its own subtree (an inactive label deep inside) and outside it.
struct PanelScene {
  // Plain pointers for the tests to compare against; the struct does not delete what they point
  // to.
  GameObject* outside = nullptr;
  GameObject* panel = nullptr;
  GameObject* label = nullptr;
  PanelRefs* refs = nullptr;
};

// Builds Panel > Frame > Label with Outside apart from it. The label is two levels down and
// inactive, so copies are tested on nested and sleeping objects as well as on the root. The log
// must outlive the recorders, which are given its address.
PanelScene BuildPanel(Journal* log) {
  PanelScene s;
  s.outside = GameObject::Create("Outside");
  s.panel = GameObject::Create("Panel");
  s.panel->transform()->set_localPosition({10, 20, 0});
  GameObject* frame = GameObject::Create("Frame", s.panel->transform());
  s.label = GameObject::Create("Label", frame->transform());
  s.label->transform()->set_localPosition({1, 2, 3});
  s.label->AddComponent<CloneMarker>()->value = 42;
  s.label->AddComponent<Recorder>(log, "label");
  // Comes after the label's components are added, so the template's label has been active once;
  // its copies must still wake on their own.
  s.label->SetActive(false);
  s.refs = s.panel->AddComponent<PanelRefs>();
  s.refs->own_child = s.label;
  s.refs->own_marker = s.label->GetComponent<CloneMarker>();
  s.refs->own_root = s.panel->transform();
  s.refs->outside = s.outside;
  s.refs->count = 3;
  s.refs->text = "title";
  s.panel->AddComponent<Recorder>(log, "panel");
  // Empties the log, so the scene is handed over with no setup events in it.
  Take(*log);
  return s;
}

TEST_F(InstantiateTest, EachCopysReferencesPointIntoItself) {
  PanelScene scene = BuildPanel(&journal_);
  GameObject* copies[2] = {Instantiate(scene.panel), Instantiate(scene.panel)};
  ASSERT_NE(copies[0], nullptr);
  ASSERT_NE(copies[1], nullptr);
  for (GameObject* copy : copies) {
    SCOPED_TRACE(copy->GetInstanceID());
    EXPECT_NE(copy, scene.panel);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    // The path leaves out the panel's own name, which differs in the copy; the names below the
    // root are unchanged.
    Transform* label = copy->transform()->Find("Frame/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->name(), "Label");
    EXPECT_NE(label->gameObject(), scene.label);

    auto* refs = copy->GetComponent<PanelRefs>();
    ASSERT_NE(refs, nullptr);
    EXPECT_NE(refs, scene.refs);
    // All three kinds of reference are checked: to an object, to a component on it and to a
    // transform.
    EXPECT_EQ(refs->own_child.get(), label->gameObject());
    EXPECT_EQ(refs->own_marker.get(), label->gameObject()->GetComponent<CloneMarker>());
    EXPECT_EQ(refs->own_root.get(), copy->transform());
    EXPECT_EQ(refs->outside.get(), scene.outside) << "a reference outside the copied tree is kept";
    EXPECT_EQ(refs->nothing.get(), nullptr);
    EXPECT_EQ(refs->count, 3);
    EXPECT_EQ(refs->text, "title");
    EXPECT_EQ(label->gameObject()->GetComponent<CloneMarker>()->value, 42);
    EXPECT_EQ(label->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(10, 20, 0));
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "active flags are copied";
    EXPECT_TRUE(copy->activeSelf());
  }
  // Each copy must have its own child, not merely one that differs from the template's.
  EXPECT_NE(copies[0]->GetComponent<PanelRefs>()->own_child.get(),
            copies[1]->GetComponent<PanelRefs>()->own_child.get());
  // The template is untouched.
  EXPECT_EQ(scene.refs->own_child.get(), scene.label);
  EXPECT_EQ(scene.panel->name(), "Panel");
}

TEST_F(InstantiateTest, CopiesWakeLikeNewObjects) {
  PanelScene scene = BuildPanel(&journal_);
  GameObject* copy = Instantiate(scene.panel);
  ASSERT_NE(copy, nullptr);
  // The active root wakes; the inactive label waits for its activation.
  EXPECT_EQ(Take(journal_), "panel.Awake panel.OnEnable");
  player_.StepFrame(1 / 30.0f);
  // Template and copy both run their first frame here, hence the pairs; the label's recorder is
  // silent because the label is inactive.
  EXPECT_EQ(Take(journal_), "panel.Start panel.Start panel.Update panel.Update panel.LateUpdate panel.LateUpdate");
  Transform* label = copy->transform()->Find("Frame/Label");
  ASSERT_NE(label, nullptr);
  label->gameObject()->SetActive(true);
  EXPECT_EQ(Take(journal_), "label.Awake label.OnEnable");

  scene.panel->SetActive(false);
  // Throws away the events of switching the panel off, which would otherwise be taken for those of
  // the next copy.
  Take(journal_);
  Instantiate(scene.panel);
  EXPECT_EQ(Take(journal_), "") << "a copy of an inactive object is inactive and asleep";
}

TEST_F(InstantiateTest, ChangingACopyLeavesTheTemplateAlone) {
  PanelScene scene = BuildPanel(&journal_);
  GameObject* copy = Instantiate(scene.panel);
  ASSERT_NE(copy, nullptr);
  // These checks come first because the lines below use the results without testing them again.
  ASSERT_NE(copy->GetComponent<PanelRefs>(), nullptr);
  ASSERT_NE(copy->transform()->Find("Frame"), nullptr);
  copy->GetComponent<PanelRefs>()->count = 9;
  // Goes through the copied reference and not through a lookup, so it also proves that changes
  // made by way of the copy's references stay in the copy.
  copy->GetComponent<PanelRefs>()->own_marker->value = 1;
  Object::DestroyImmediate(copy->transform()->Find("Frame")->gameObject());
  EXPECT_EQ(scene.refs->count, 3);
  EXPECT_EQ(scene.label->GetComponent<CloneMarker>()->value, 42);
  EXPECT_NE(scene.panel->transform()->Find("Frame/Label"), nullptr);
  // A Ref reads as empty once its target is destroyed: Label went with Frame, so no dangling
  // pointer is left to test.
  EXPECT_FALSE(copy->GetComponent<PanelRefs>()->own_child) << "the copy's child is gone";
  EXPECT_EQ(scene.refs->own_child.get(), scene.label);
}

TEST_F(InstantiateTest, ACopyUnderAParentKeepsItsLocalPlacement) {
  PanelScene scene = BuildPanel(&journal_);
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->set_localPosition({100, 0, 0});
  GameObject* copy = Instantiate(scene.panel, holder->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(10, 20, 0));
  // (100, 0, 0) from the holder plus (10, 20, 0) kept from the template.
  EXPECT_EQ(copy->transform()->position(), Vector3(110, 20, 0));
  // The default arguments are used except for the parent, and the copy is attached exactly once.
  EXPECT_EQ(holder->transform()->childCount(), 1);
}

TEST_F(InstantiateTest, ACopyOfAComponentIsTheSameComponentOfTheCopy) {
  PanelScene scene = BuildPanel(&journal_);
  // The marker's object is the root of this copy, so neither Panel nor Frame is copied along.
  CloneMarker* marker = Instantiate(scene.label->GetComponent<CloneMarker>());
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker, scene.label->GetComponent<CloneMarker>());
  EXPECT_EQ(marker->value, 42);
  EXPECT_EQ(marker->gameObject()->name(), "Label(Clone)");
}

}  // namespace
}  // namespace engine
