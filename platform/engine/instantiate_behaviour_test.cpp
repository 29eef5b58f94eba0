// Instantiate: a deep copy whose references into the copied subtree point at
// the copies, while references outside it are kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/recorder_test_util.h"
#include "engine/transform.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// A component with one plain value: a copy must show the number set on the original, while a
// freshly made one would show 0.
class Marker : public Component {
 public:
  int value = 0;
};

// Holds references the way a panel script holds its widgets.
class PanelRefs : public Behaviour {
 public:
  Ref<GameObject> own_child;
  Ref<Marker> own_marker;
  Ref<Transform> own_root;
  Ref<GameObject> outside;
  Ref<GameObject> nothing;
  int count = 0;
  std::string text;

  // Hands the five references to the visitor in turn. The count and the text are plain values, so
  // they stay out; a Ref member added to this class needs its own Visit here.
  void VisitRefs(RefVisitor& v) override {
    v.Visit(own_child);
    v.Visit(own_marker);
    v.Visit(own_root);
    v.Visit(outside);
    v.Visit(nothing);
  }
};

// Gives the tests a tree Panel > Frame > Label and a separate object, Outside. The panel's
// references cover a descendant object, a component on it, the panel's own transform, the separate
// object and nothing at all.
class InstantiateBehaviourTest : public ::testing::Test {
 protected:
  InstantiateBehaviourTest() {
    outside_ = GameObject::Create("Outside");
    panel_ = GameObject::Create("Panel");
    panel_->transform()->set_localPosition({10, 20, 0});
    GameObject* frame = GameObject::Create("Frame", panel_->transform());
    label_ = GameObject::Create("Label", frame->transform());
    label_->transform()->set_localPosition({1, 2, 3});
    label_->AddComponent<Marker>()->value = 42;
    label_->AddComponent<Recorder>(&log_, "label");
    // Switched off after its components are in place. Whatever this and the recorders log during
    // setup is dropped by the Take at the end, so a test reads only the events it causes.
    label_->SetActive(false);
    refs_ = panel_->AddComponent<PanelRefs>();
    refs_->own_child = label_;
    refs_->own_marker = label_->GetComponent<Marker>();
    refs_->own_root = panel_->transform();
    refs_->outside = outside_;
    refs_->count = 3;
    refs_->text = "title";
    panel_->AddComponent<Recorder>(&log_, "panel");
    Take(log_);
  }

  // Declared before player_, so it is destroyed after it; the recorders are given its address and
  // need it for as long as they may log.
  Journal log_;
  Player player_;
  GameObject* outside_;
  GameObject* panel_;
  GameObject* label_;
  PanelRefs* refs_;
};

TEST_F(InstantiateBehaviourTest, EachCopysReferencesPointIntoItself) {
  // Both copies exist before either is checked, so a second copy that disturbed the first would
  // show.
  GameObject* copies[2] = {Instantiate(panel_), Instantiate(panel_)};
  ASSERT_NE(copies[0], nullptr);
  ASSERT_NE(copies[1], nullptr);
  for (GameObject* copy : copies) {
    SCOPED_TRACE(copy->GetInstanceID());
    EXPECT_NE(copy, panel_);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    Transform* label = copy->transform()->Find("Frame/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->name(), "Label");
    EXPECT_NE(label->gameObject(), label_);

    auto* refs = copy->GetComponent<PanelRefs>();
    ASSERT_NE(refs, nullptr);
    EXPECT_NE(refs, refs_);
    // The expected targets come from walking the copy's own tree, so a reference still aimed at
    // the template's label fails here.
    EXPECT_EQ(refs->own_child.get(), label->gameObject());
    EXPECT_EQ(refs->own_marker.get(), label->gameObject()->GetComponent<Marker>());
    EXPECT_EQ(refs->own_root.get(), copy->transform());
    EXPECT_EQ(refs->outside.get(), outside_) << "a reference outside the copied tree is kept";
    EXPECT_EQ(refs->nothing.get(), nullptr);
    EXPECT_EQ(refs->count, 3);
    EXPECT_EQ(refs->text, "title");
    EXPECT_EQ(label->gameObject()->GetComponent<Marker>()->value, 42);
    EXPECT_EQ(label->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(10, 20, 0));
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "active flags are copied";
    EXPECT_TRUE(copy->activeSelf());
  }
  // Rules out two copies sharing one child.
  EXPECT_NE(copies[0]->GetComponent<PanelRefs>()->own_child.get(),
            copies[1]->GetComponent<PanelRefs>()->own_child.get());
  // The template is untouched.
  EXPECT_EQ(refs_->own_child.get(), label_);
  EXPECT_EQ(panel_->name(), "Panel");
}

TEST_F(InstantiateBehaviourTest, CopiesWakeLikeNewObjects) {
  GameObject* copy = Instantiate(panel_);
  // The active root wakes; the inactive label waits for its activation.
  EXPECT_EQ(Take(log_), "panel.Awake panel.OnEnable");
  player_.StepFrame(1 / 30.0f);
  // Two entries for each phase: the template has not been stepped before either, so it starts in
  // the same frame as its copy. Both finish a phase before the next begins.
  EXPECT_EQ(Take(log_), "panel.Start panel.Start panel.Update panel.Update panel.LateUpdate panel.LateUpdate");
  copy->transform()->Find("Frame/Label")->gameObject()->SetActive(true);
  EXPECT_EQ(Take(log_), "label.Awake label.OnEnable");

  panel_->SetActive(false);
  // Drops what switching the panel off logged, so the check below sees only the new copy.
  Take(log_);
  Instantiate(panel_);
  EXPECT_EQ(Take(log_), "") << "a copy of an inactive object is inactive and asleep";
}

TEST_F(InstantiateBehaviourTest, ChangingACopyLeavesTheTemplateAlone) {
  GameObject* copy = Instantiate(panel_);
  copy->GetComponent<PanelRefs>()->count = 9;
  // Writes through the copied reference; had it still pointed at the template's marker, the 42
  // checked below would have become 1.
  copy->GetComponent<PanelRefs>()->own_marker->value = 1;
  // Destroying Frame takes Label with it, which is why own_child, aimed at Label, tests false
  // afterwards.
  Object::DestroyImmediate(copy->transform()->Find("Frame")->gameObject());
  EXPECT_EQ(refs_->count, 3);
  EXPECT_EQ(label_->GetComponent<Marker>()->value, 42);
  EXPECT_NE(panel_->transform()->Find("Frame/Label"), nullptr);
  EXPECT_FALSE(copy->GetComponent<PanelRefs>()->own_child) << "the copy's child is gone";
  EXPECT_EQ(refs_->own_child.get(), label_);
}

TEST_F(InstantiateBehaviourTest, ACopyUnderAParentKeepsItsLocalPlacement) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->set_localPosition({100, 0, 0});
  GameObject* copy = Instantiate(panel_, holder->transform());
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(10, 20, 0));
  // The holder's (100, 0, 0) plus the kept local (10, 20, 0).
  EXPECT_EQ(copy->transform()->position(), Vector3(110, 20, 0));
  EXPECT_EQ(holder->transform()->childCount(), 1);
}

TEST_F(InstantiateBehaviourTest, ACopyOfAComponentIsTheSameComponentOfTheCopy) {
  // Only Label's subtree is copied, so the clone suffix lands on Label and not on Panel.
  Marker* marker = Instantiate(label_->GetComponent<Marker>());
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker, label_->GetComponent<Marker>());
  EXPECT_EQ(marker->value, 42);
  EXPECT_EQ(marker->gameObject()->name(), "Label(Clone)");
}

}  // namespace
}  // namespace engine
