#include "engine/bound_call.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/recorder_test_support.h"

namespace engine {
namespace {

struct Owner : Behaviour {
  std::vector<std::string> calls;
  void Tap() { calls.push_back("tap"); }
  void TapOn(GameObject* go) { calls.push_back("tap on " + (go ? go->name() : std::string("none"))); }
  int Sum(int a, int b) {
    calls.push_back("sum");
    return a + b;
  }
};

class BoundCallTest : public test_util::PlayerTest {};

// Members and callables, with the call's arguments or without them; each
// reaches the owner while it lives and is dropped once it is destroyed.
TEST_F(BoundCallTest, ACallReachesItsOwnerWhileItLivesAndIsDroppedOnceItIsGone) {
  GameObject* go = GameObject::Create("owner");
  Owner* owner = go->AddComponent<Owner>();
  GameObject* button = GameObject::Create("button");
  std::function<void(GameObject*)> onClick = Bind(owner, &Owner::Tap);
  std::function<void(GameObject*)> onClickWithIt = Bind(owner, &Owner::TapOn);
  std::function<void()> later = Bind(owner, [](Owner* self) { self->calls.push_back("later"); });
  std::function<void(int, int)> sum = Bind(owner, &Owner::Sum);
  int seen = 0;
  std::function<void(GameObject*)> lambdaWithIt = Bind(owner, [&seen](Owner*, GameObject* g) { seen += g != nullptr; });

  onClick(button);
  onClickWithIt(button);
  later();
  sum(2, 3);
  lambdaWithIt(button);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"tap", "tap on button", "later", "sum"}));
  EXPECT_EQ(seen, 1);

  Object::Destroy(go);
  Step();
  // The owner is gone: every call is dropped (a freed owner would make the sanitizers fail here).
  onClick(button);
  onClickWithIt(button);
  later();
  sum(1, 1);
  lambdaWithIt(button);
  EXPECT_EQ(seen, 1);
}

// A call that answers a value answers the owner's while it lives and a
// value-initialised one once it is gone: the guards a tip's id or a tab's
// "handled" answer need.
TEST_F(BoundCallTest, ACallThatAnswersAValueAnswersNothingOnceItsOwnerIsGone) {
  GameObject* go = GameObject::Create("owner");
  Owner* owner = go->AddComponent<Owner>();
  std::function<int(int, int)> sum = Bind(owner, &Owner::Sum);
  std::function<int()> id = Bind(owner, [](Owner* self) { return static_cast<int>(self->calls.size()) + 7; });
  std::function<bool(GameObject*, bool)> handled = Bind(owner, [](Owner*, GameObject*, bool click) { return click; });
  std::function<std::string()> name = Bind(owner, [](Owner* self) { return self->gameObject()->name(); });
  EXPECT_EQ(sum(2, 3), 5);
  EXPECT_EQ(id(), 8);
  EXPECT_TRUE(handled(go, true));
  EXPECT_EQ(name(), "owner");
  Object::Destroy(go);
  Step();
  EXPECT_EQ(sum(2, 3), 0);
  EXPECT_EQ(id(), 0);
  EXPECT_FALSE(handled(nullptr, true));
  EXPECT_EQ(name(), "");
}

// A copy of the callable is tied to the same owner; destroying only the owner's
// component drops the call too.
TEST_F(BoundCallTest, ACopyIsTiedToTheSameOwnerAndTheComponentAloneCounts) {
  GameObject* go = GameObject::Create("owner");
  Owner* owner = go->AddComponent<Owner>();
  auto call = Bind(owner, &Owner::Tap);
  auto copy = call;
  copy();
  ASSERT_EQ(owner->calls.size(), 1u);
  Object::Destroy(owner);
  Step();
  ASSERT_NE(GameObject::Find("owner"), nullptr);
  call();
  copy();
  SUCCEED();
}

TEST_F(BoundCallTest, ANullOwnerDropsEveryCall) {
  int calls = 0;
  auto call = Bind(static_cast<Owner*>(nullptr), [&calls](Owner*) { ++calls; });
  call();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
