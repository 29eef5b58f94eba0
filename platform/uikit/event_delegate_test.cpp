/*
 * Exercises the delegate lists on their own first, then through buttons and listeners in a small
 * scene that is cloned with Instantiate. The plain tests cover order, one-shot removal, merging
 * and changes made during a run. The scene tests tap originals and copies and compare hit
 * counters, which shows whose behaviour each click reached. The last ones check that handlers
 * bound to an owner stop with it and that callbacks set from code do not follow a copy.
 */
#include "uikit/event_delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/box_collider.h"
#include "uikit/tweens.h"
#include "uikit/ui_button.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_grid.h"
#include "uikit/ui_input.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_widget.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

// The first run records a, once, b and the second only a, b, which leaves two entries in the list.
TEST(EventDelegate, RunsInOrderAndDropsOneShotsAfterTheirCall) {
  EventDelegate::List list;
  std::vector<std::string> calls;
  EventDelegate::Add(list, [&] { calls.push_back("a"); });
  EventDelegate::Add(list, [&] { calls.push_back("once"); }, true);
  EventDelegate::Add(list, [&] { calls.push_back("b"); });
  EventDelegate::Execute(list);
  EventDelegate::Execute(list);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "once", "b", "a", "b"}));
  EXPECT_EQ(list.size(), 2u);
}

TEST(EventDelegate, RemoveByIdOrByTargetAndName) {
  EventDelegate::List list;
  int owner = 0;
  int hits = 0;
  uint64_t id = EventDelegate::Add(list, [&] { hits += 1; });
  EventDelegate::Add(list, &owner, "OnFinished", [&] { hits += 10; });
  // The same target and name again keeps one entry.
  EventDelegate::Add(list, &owner, "OnFinished", [&] { hits += 10; }, true);
  // The second add under the same owner and name did not append; it only turned the existing entry
  // into a one-shot.
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[1].oneShot);
  EXPECT_TRUE(EventDelegate::Remove(list, id));
  // An id stops matching once its entry is gone, so removing it again reports false.
  EXPECT_FALSE(EventDelegate::Remove(list, id));
  EventDelegate::Execute(list);
  // The closure worth 1 was removed by id, so only the named one adds its 10. Being a one-shot by
  // now, it also leaves the list empty.
  EXPECT_EQ(hits, 10);
  EXPECT_TRUE(list.empty());
  EventDelegate::Add(list, &owner, "OnFinished", [] {});
  EXPECT_TRUE(EventDelegate::Remove(list, &owner, "OnFinished"));
  // A list counts as valid when at least one entry can run, so an empty one is not.
  EXPECT_FALSE(EventDelegate::IsValid(list));
}

TEST(EventDelegate, CallbacksMayChangeTheListWhileItRuns) {
  EventDelegate::List list;
  std::vector<std::string> calls;
  uint64_t second = 0;
  // The closure captures second by reference, because the id is only known after the next add but
  // is needed when the list runs.
  EventDelegate::Add(list, [&] {
    calls.push_back("first");
    EventDelegate::Remove(list, second);
    EventDelegate::Add(list, [&] { calls.push_back("added"); }, true);
  });
  second = EventDelegate::Add(list, [&] { calls.push_back("second"); });
  EventDelegate::Execute(list);
  // Removing entry 1 and appending another puts the new one at index 1, just where the walk
  // continues. It therefore runs in the same pass, and the removed one never does.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
  // The added entry was a one-shot and is gone again, so only the first remains.
  EXPECT_EQ(list.size(), 1u);
}

TEST(EventDelegate, SetReplacesAndClearEmpties) {
  EventDelegate::List list;
  int a = 0, b = 0;
  EventDelegate::Add(list, [&] { ++a; });
  EventDelegate::Set(list, [&] { ++b; });
  EventDelegate::Execute(list);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  list.clear();
  EventDelegate::Execute(list);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(EventDelegate::Add(list, EventDelegate::Callback()), 0u);  // an empty callback is refused
}

// After the call the run looks its entry up by id and finds nothing, so it skips its own one-shot
// erase. Erasing by index instead would take out the second delegate, which has moved to index 0.
TEST(EventDelegate, OneShotRemovingItselfIsNotRemovedTwice) {
  EventDelegate::List list;
  std::vector<int> calls;
  uint64_t self = 0;
  self = EventDelegate::Add(list, [&] {
    calls.push_back(1);
    EventDelegate::Remove(list, self);
  }, true);
  EventDelegate::Add(list, [&] { calls.push_back(2); });
  EventDelegate::Execute(list);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.size(), 1u);
}

// A behaviour with a method that kit delegates name.
class Counter : public engine::Behaviour {
 public:
  // Delegates find the method by this string, so it must match the name given to Add exactly.
  Counter() { RegisterMethod("OnOk", &Counter::OnOk); }
  // Only the base is copied, so a clone's hits start at 0 whatever the source had counted. The
  // clone tests compare absolute counts and depend on this.
  Counter(const Counter& other) : Behaviour(other) {}
  void OnOk() { ++hits; }
  int hits = 0;
};

TEST(EventDelegate, AMethodDelegateCallsTheBehaviourByNameWhileItLives) {
  engine::Player player;
  auto* counter = engine::GameObject::Create("Dialog")->AddComponent<Counter>();
  EventDelegate::List list;
  uint64_t id = EventDelegate::Add(list, counter, "OnOk");
  // The id stays the same, but the entry takes the one-shot flag of this second call, which is why
  // the run below empties the list.
  EXPECT_EQ(EventDelegate::Add(list, counter, "OnOk", true), id);  // one entry per target and name
  // An empty method name is refused before a delegate is even built.
  EXPECT_EQ(EventDelegate::Add(list, counter, ""), 0u);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].isMethod());
  EXPECT_EQ(list[0].target(), counter);
  EventDelegate::Execute(list);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_TRUE(list.empty());  // it was one-shot by the second add
  EventDelegate::Add(list, counter, "OnOk");
  EXPECT_TRUE(EventDelegate::Remove(list, counter, "OnOk"));
  // A name the behaviour does not have is not valid and logs when run.
  EventDelegate unknown(counter, "OnMissing");
  // Validity asks the behaviour for the name, so a live target alone is not enough.
  EXPECT_FALSE(unknown.isValid());
  {
    engine::LogCapture log;
    engine::QuietLog quiet;
    unknown.Execute();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no method 'OnMissing'"));
  }
  EventDelegate::Add(list, counter, "OnOk");
  engine::Object::DestroyImmediate(counter);
  // The entry is still in the list after its target is destroyed; it merely stops being valid.
  EXPECT_FALSE(EventDelegate::IsValid(list));
  EventDelegate::Execute(list);  // a dead target is skipped
}

// A dialog with a counter and a button whose click goes to the dialog's
// counter, to a counter outside the dialog, and to callbacks set from code.
class CloneTest : public UIScene {
 protected:
  // The three click delegates differ in what a copy should do with them: follow the copied tree,
  // keep pointing outside it, or be left out. The listener adds a handler that is stored apart
  // from the button's list.
  CloneTest() {
    outside = Child("Outside")->AddComponent<Counter>();
    dialog = Child("Dialog");
    // The button is 100 wide and not moved within the dialog, so here it spans -200 to -100. A
    // copy placed at 150 spans 100 to 200, and a tap on one cannot land on the other.
    dialog->transform()->set_localPosition({-150, 0, 0});
    inside = dialog->AddComponent<Counter>();
    button = Child("Button", dialog);
    button->AddComponent<UIWidget>()->SetDimensions(100, 60);
    button->AddComponent<engine::BoxCollider>()->size = {100, 60, 0};
    auto* b = button->AddComponent<UIButton>();
    EventDelegate::Add(b->onClick, inside, "OnOk");
    EventDelegate::Add(b->onClick, outside, "OnOk");
    EventDelegate::Add(b->onClick, [this] { ++closure_hits; });
    UIEventListener::Get(button)->onClick = [this](engine::GameObject*) { ++listener_hits; };
  }

  Counter* outside = nullptr;
  Counter* inside = nullptr;
  engine::GameObject* dialog = nullptr;
  engine::GameObject* button = nullptr;
  int closure_hits = 0;
  int listener_hits = 0;
};

// Copies the whole dialog, so the first target lies inside the copied tree and the second outside
// it.
TEST_F(CloneTest, AClonedButtonsClickReachesTheClonesBehaviourAndNotTheCodeSetCallbacks) {
  engine::GameObject* copy = engine::Instantiate(dialog, panelObject->transform());
  ASSERT_NE(copy, nullptr);
  copy->transform()->set_localPosition({150, 0, 0});
  auto* copy_counter = copy->GetComponent<Counter>();
  engine::Transform* copy_button_t = copy->transform()->Find("Button");
  ASSERT_NE(copy_counter, nullptr);
  ASSERT_NE(copy_button_t, nullptr);
  engine::GameObject* copy_button = copy_button_t->gameObject();
  auto* copy_click = copy_button->GetComponent<UIButton>();
  ASSERT_NE(copy_click, nullptr);
  // The method delegates came along; the closure did not.
  ASSERT_EQ(copy_click->onClick.size(), 2u);
  // The first delegate was redirected to the copy's own counter, while the second still names the
  // shared one outside.
  EXPECT_EQ(copy_click->onClick[0].target(), copy_counter);
  EXPECT_EQ(copy_click->onClick[1].target(), outside);
  // The listener component itself is copied, but its handler starts empty.
  ASSERT_NE(copy_button->GetComponent<UIEventListener>(), nullptr);
  EXPECT_FALSE(copy_button->GetComponent<UIEventListener>()->onClick);
  EXPECT_EQ(button->GetComponent<UIButton>()->onClick.size(), 3u);  // the original keeps its own

  player.StepFrame(0.1f);
  ASSERT_TRUE(UITestDriver::Tap(copy_button));
  // One tap on the copy reaches the copy's counter and the outside one. The original's counter,
  // closure and listener must all stay at 0.
  EXPECT_EQ(copy_counter->hits, 1);
  EXPECT_EQ(outside->hits, 1);
  EXPECT_EQ(inside->hits, 0);
  EXPECT_EQ(closure_hits, 0);
  EXPECT_EQ(listener_hits, 0);

  ASSERT_TRUE(UITestDriver::Tap(button));
  // The tap on the original runs all of its handlers. The outside counter reaches 2 because both
  // buttons share it, and the copy's counter stays at 1.
  EXPECT_EQ(inside->hits, 1);
  EXPECT_EQ(outside->hits, 2);
  EXPECT_EQ(closure_hits, 1);
  EXPECT_EQ(listener_hits, 1);
  EXPECT_EQ(copy_counter->hits, 1);
}

// Only the button is copied here, so neither counter is part of the copied tree and both delegates
// keep their original targets.
TEST_F(CloneTest, ATargetOutsideTheCopiedTreeStaysTheOriginals) {
  engine::GameObject* copy = engine::Instantiate(button, dialog->transform());
  ASSERT_NE(copy, nullptr);
  // The parent dialog sits at -150, so a local 300 puts the copy at 150, clear of the original
  // button.
  copy->transform()->set_localPosition({300, 0, 0});
  auto* click = copy->GetComponent<UIButton>();
  ASSERT_NE(click, nullptr);
  ASSERT_EQ(click->onClick.size(), 2u);
  EXPECT_EQ(click->onClick[0].target(), inside);
  player.StepFrame(0.1f);
  ASSERT_TRUE(UITestDriver::Tap(copy));
  EXPECT_EQ(inside->hits, 1);
  EXPECT_EQ(outside->hits, 1);
  EXPECT_EQ(closure_hits, 0);
}

// Counter and button sit on the same object, so each instance must end up calling its own counter
// and not the prefab's.
TEST_F(CloneTest, APrefabsMethodDelegatesPointAtEachCopy) {
  engine::Resources::RegisterPrefab("test/CounterButton", [] {
    engine::GameObject* root = engine::GameObject::Create("CounterButton");
    auto* counter = root->AddComponent<Counter>();
    root->AddComponent<UIWidget>()->SetDimensions(80, 40);
    root->AddComponent<engine::BoxCollider>()->size = {80, 40, 0};
    EventDelegate::Add(root->AddComponent<UIButton>()->onClick, counter, "OnOk");
    return root;
  });
  auto* prefab = engine::Resources::Load<engine::GameObject>("test/CounterButton");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* a = engine::Instantiate(prefab, panelObject->transform());
  engine::GameObject* b = engine::Instantiate(prefab, panelObject->transform());
  ASSERT_TRUE(a && b);
  // The buttons are 40 high, so they cover 180 to 220 and -220 to -180 and do not overlap.
  a->transform()->set_localPosition({0, 200, 0});
  b->transform()->set_localPosition({0, -200, 0});
  player.StepFrame(0.1f);
  ASSERT_TRUE(UITestDriver::Tap(b));
  ASSERT_TRUE(UITestDriver::Tap(b));
  ASSERT_TRUE(UITestDriver::Tap(a));
  // One tap against two tells the instances apart: with a shared target, a single counter would
  // have collected all three.
  EXPECT_EQ(a->GetComponent<Counter>()->hits, 1);
  EXPECT_EQ(b->GetComponent<Counter>()->hits, 2);
  // Taps on the instances must not change the prefab, or later copies would come from altered
  // state.
  EXPECT_EQ(prefab->GetComponent<Counter>()->hits, 0);
  // The registration would otherwise outlive this test under the same name.
  engine::Resources::UnregisterPrefab("test/CounterButton");
}

// Records the calls it receives as strings, in order. Its handlers are bound by member pointer, so
// unlike Counter it registers no method names.
class Clicks : public engine::Behaviour {
 public:
  void OnClick(engine::GameObject* go) { clicked.push_back(go->name()); }
  void OnPress(engine::GameObject*, bool pressed) { clicked.push_back(pressed ? "down" : "up"); }
  std::vector<std::string> clicked;
};

// Both handler shapes are tried, one with just the object and one with an extra argument, before
// and after the owner is destroyed.
TEST_F(CloneTest, AHandlerBoundToABehaviourDoesNothingOnceItIsDestroyed) {
  // This local button hides the fixture's member of the same name, so the dialog's button is not
  // involved.
  engine::GameObject* button = Child("Button");
  engine::GameObject* owner = Child("Owner");
  auto* clicks = owner->AddComponent<Clicks>();
  UIEventListener* listener = UIEventListener::Get(button);
  listener->onClick = engine::Bind(clicks, &Clicks::OnClick);
  listener->onPress = engine::Bind(clicks, &Clicks::OnPress);
  listener->OnClick();
  listener->OnPress(true);
  EXPECT_EQ(clicks->clicked, (std::vector<std::string>{"Button", "down"}));
  engine::Object::DestroyImmediate(clicks);
  // These calls must return without touching the destroyed behaviour. The pointer clicks is
  // dangling from here on, so the check below goes through the owner object instead.
  listener->OnClick();
  listener->OnPress(false);
  EXPECT_TRUE(owner->GetComponents<Clicks>().empty());
}

// The one tap helper: a member with or without the tapped object, or a callable
// taking the owner, each dropped once the owner is gone.
TEST_F(CloneTest, ATapBoundToItsOwnerIsDroppedOnceTheOwnerIsGone) {
  engine::GameObject* button = Child("Button");
  engine::GameObject* other = Child("Other");
  engine::GameObject* third = Child("Third");
  engine::GameObject* owner = Child("Owner");
  auto* clicks = owner->AddComponent<Clicks>();
  // Three forms of handler are bound to the same owner: a member function, a callable taking only
  // the owner, and one that also takes the tapped object.
  OnClick(button, clicks, &Clicks::OnClick);
  OnClick(other, clicks, [](Clicks* self) { self->clicked.push_back("other"); });
  OnClick(third, clicks, [](Clicks* self, engine::GameObject* go) { self->clicked.push_back(go->name()); });
  // A null object is accepted and binds nothing, so the results below come from the other three
  // calls.
  OnClick(nullptr, clicks, &Clicks::OnClick);
  UIEventListener::Get(button)->OnClick();
  UIEventListener::Get(other)->OnClick();
  UIEventListener::Get(third)->OnClick();
  // The lowercase "other" is the literal from the second lambda, which is not given the object;
  // the remaining two are object names.
  EXPECT_EQ(clicks->clicked, (std::vector<std::string>{"Button", "other", "Third"}));
  engine::Object::DestroyImmediate(clicks);
  UIEventListener::Get(button)->OnClick();
  UIEventListener::Get(other)->OnClick();
  UIEventListener::Get(third)->OnClick();
  EXPECT_TRUE(owner->GetComponents<Clicks>().empty());
}

// Fills callback slots on several components of one object, copies it, and checks the copy slot by
// slot. A new component with such a slot can be covered by adding it to both halves.
TEST_F(CloneTest, EveryCallbackTheKitTakesFromCodeStartsEmptyInACopy) {
  engine::GameObject* go = Child("Everything");
  auto* widget = go->AddComponent<UIWidget>();
  widget->onChange = [] {};
  widget->onPostFill = [](UIWidget*, UIGeometry&) {};
  auto* grid = go->AddComponent<UIGrid>();
  grid->onReposition = [] {};
  grid->onCustomSort = [](engine::Transform*, engine::Transform*) { return false; };
  auto* input = go->AddComponent<UIInput>();
  input->onValidate = [](const std::string&, int, char32_t c) { return c; };
  EventDelegate::Add(input->onChange, [] {});
  // This method delegate sits beside a closure in the same list, to show that the copy filters
  // entries and does not simply clear the list.
  EventDelegate::Add(input->onChange, inside, "OnOk");
  auto* tween = TweenAlpha::Begin(go, 1.0f, 0.0f);
  EventDelegate::Add(tween->onFinished, [] {});
  auto* listener = UIEventListener::Get(go);
  listener->onPress = [](engine::GameObject*, bool) {};
  listener->parameter = 7;

  engine::GameObject* copy = engine::Instantiate(go, panelObject->transform());
  ASSERT_NE(copy, nullptr);
  auto* w = copy->GetComponent<UIWidget>();
  auto* g = copy->GetComponent<UIGrid>();
  auto* i = copy->GetComponent<UIInput>();
  auto* t = copy->GetComponent<TweenAlpha>();
  auto* l = copy->GetComponent<UIEventListener>();
  ASSERT_TRUE(w && g && i && t && l);
  EXPECT_FALSE(w->onChange);
  EXPECT_FALSE(w->onPostFill);
  EXPECT_FALSE(g->onReposition);
  EXPECT_FALSE(g->onCustomSort);
  EXPECT_FALSE(i->onValidate);
  // Of the two entries only the method delegate came along. Its target is not under the copied
  // object, so it still points at the original counter.
  ASSERT_EQ(i->onChange.size(), 1u);
  EXPECT_EQ(i->onChange[0].target(), inside);
  EXPECT_TRUE(t->onFinished.empty());
  EXPECT_FALSE(l->onPress);
  // The listener's parameter, set to 7 on the original, starts without a value too.
  EXPECT_FALSE(l->parameter->has_value());
  // The original keeps them all, and a plain copy outside Instantiate copies them.
  EXPECT_TRUE(widget->onChange);
  EXPECT_EQ(input->onChange.size(), 2u);
  // No Instantiate is in progress here, so the list's copy constructor skips its filter and both
  // entries remain.
  EventDelegate::List plain = input->onChange;
  EXPECT_EQ(plain.size(), 2u);
  // The wrapper follows the same rule by itself: copied outside Instantiate, it keeps its
  // function.
  engine::NotCopied<std::function<void()>> kept = widget->onChange;
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace uikit
