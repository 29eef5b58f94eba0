// Messages by name: SendMessage with each kind of argument, and messages that
// native code posts from its own threads.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/native_messages.h"
#include "engine/player.h"
#include "engine/recorder_test_support.h"
#include "engine/test_support.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// Writes one line per call into a list owned by the test, so that the order of calls across
// several receivers can be compared as a whole. The tag goes in front of each line and tells
// receivers sharing a list apart. With a null list the handlers still run but record nothing.
class Receiver : public Behaviour {
 public:
  explicit Receiver(std::vector<std::string>* got = nullptr, std::string tag = "") : got_(got), tag_(std::move(tag)) {
    RegisterMethod("OnText", &Receiver::OnText);
    RegisterMethod("OnCount", &Receiver::OnCount);
    RegisterMethod("OnScale", &Receiver::OnScale);
    RegisterMethod("OnTarget", &Receiver::OnTarget);
    RegisterMethod("OnPing", &Receiver::OnPing);
  }
  void OnText(std::string text) { Got("text " + text); }
  void OnCount(int n) { Got("count " + std::to_string(n)); }
  // std::to_string gives six decimals, so 0.5f becomes "0.500000" and the cut leaves "0.50".
  void OnScale(float f) { Got("scale " + std::to_string(f).substr(0, 4)); }
  void OnTarget(GameObject* go) { Got("target " + (go ? go->name() : std::string("null"))); }
  void OnPing() { Got("ping"); }

 private:
  void Got(const std::string& what) {
    if (got_) got_->push_back(tag_ + what);
  }
  std::vector<std::string>* got_;
  std::string tag_;
};

// Members are destroyed in reverse order, so got_ is still alive while player_ is torn down; keep
// it declared first, as receivers hold a pointer to it.
class MessageBehaviourTest : public ::testing::Test {
 protected:
  std::vector<std::string> got_;
  Player player_;
};

TEST_F(MessageBehaviourTest, SendMessageCarriesEachKindOfArgument) {
  GameObject* go = GameObject::Create("target");
  go->AddComponent<Receiver>(&got_);
  GameObject* other = GameObject::Create("other");
  struct Row {
    const char* method;
    // Held as std::any, so each argument reaches MessageArgument already wrapped and its kind has
    // to be found by Classify. The literal is stored as a const char*, and {} is an empty any for
    // the handler without parameters.
    std::any arg;
    const char* expected;
  } rows[] = {
      {"OnPing", {}, "ping"},
      {"OnText", std::string("hello"), "text hello"},
      {"OnText", "literal", "text literal"},
      {"OnCount", 7, "count 7"},
      {"OnScale", 0.5f, "scale 0.50"},
      {"OnTarget", other, "target other"},
  };
  for (const auto& row : rows) {
    // Cleared for each row, so the comparison below also fails if a handler runs twice or a second
    // one runs.
    got_.clear();
    EXPECT_TRUE(go->SendMessage(row.method, row.arg, SendMessageOptions::DontRequireReceiver)) << row.method;
    EXPECT_EQ(got_, std::vector<std::string>{row.expected}) << row.method;
  }
}

// Receives through parameters wider than the arguments sent to it.
class WideReceiver : public Behaviour {
 public:
  // Unlike in Receiver, the list is required: the handlers write through got_ without a null
  // check.
  explicit WideReceiver(std::vector<std::string>* got) : got_(got) {
    RegisterMethod("OnObject", &WideReceiver::OnObject);
    RegisterMethod("OnComponent", &WideReceiver::OnComponent);
    RegisterMethod("OnWide", &WideReceiver::OnWide);
    RegisterMethod("OnDouble", &WideReceiver::OnDouble);
    RegisterMethod("OnCount", &WideReceiver::OnCount);
    RegisterMethod("OnFlag", &WideReceiver::OnFlag);
    RegisterMethod("OnText", &WideReceiver::OnText);
    RegisterMethod("OnReceiver", &WideReceiver::OnReceiver);
  }
  void OnObject(Object* o) { got_->push_back("object " + (o ? o->name() : std::string("null"))); }
  // The pointer to const takes the branch where the const is stripped before the check against
  // Object, while the dynamic_cast keeps it.
  void OnComponent(const Component* c) { got_->push_back("component " + (c ? c->name() : std::string("null"))); }
  void OnWide(int64_t n) { got_->push_back("wide " + std::to_string(n)); }
  void OnDouble(double d) { got_->push_back("double " + std::to_string(d).substr(0, 4)); }
  void OnCount(int n) { got_->push_back("count " + std::to_string(n)); }
  void OnFlag(bool b) { got_->push_back(b ? "flag on" : "flag off"); }
  // The parameter is a reference, but matching works on the decayed type, so this is treated as a
  // std::string parameter.
  void OnText(const std::string& t) { got_->push_back("text " + t); }
  // The one parameter here of a derived class: whether an argument gets in depends on the object's
  // dynamic type, not on the pointer type it was sent as.
  void OnReceiver(WideReceiver* r) { got_->push_back(r ? "receiver" : "receiver null"); }

 private:
  std::vector<std::string>* got_;
};

// Each row is checked in two ways that must agree: MethodAccepts answers without a call, and
// SendMessage either calls the handler or refuses and logs.
TEST_F(MessageBehaviourTest, AnArgumentAssignableToTheParameterGetsThroughOthersAreRefused) {
  GameObject* go = GameObject::Create("target");
  auto* receiver = go->AddComponent<WideReceiver>(&got_);
  GameObject* other = GameObject::Create("other");
  Component* as_component = receiver;  // a WideReceiver seen through its base
  std::string_view view = "view";
  struct Row {
    const char* name;
    const char* method;
    // A MessageArgument rather than a std::any, so the constructor sees the static type. That is
    // how as_component, and even a pointer to a class Classify does not list such as WideReceiver,
    // is recorded as an Object.
    MessageArgument arg;
    const char* expected;  // null: refused
  } rows[] = {
      {"game object to object", "OnObject", other, "object other"},
      {"behaviour to const component", "OnComponent", receiver, "component target"},
      {"transform to object", "OnObject", other->transform(), "object other"},
      {"object in std::any to object", "OnObject", std::any(other), "object other"},
      {"null pointer to object", "OnObject", nullptr, "object null"},
      {"base pointer to derived, by the object", "OnReceiver", as_component, "receiver"},
      {"other object to derived", "OnReceiver", other->transform(), nullptr},
      {"int to int64", "OnWide", 7, "wide 7"},
      {"unsigned to int64", "OnWide", 7u, "wide 7"},
      {"int to double", "OnDouble", 3, "double 3.00"},
      {"float to double", "OnDouble", 0.5f, "double 0.50"},
      {"int in std::any to double", "OnDouble", std::any(2), "double 2.00"},
      {"int64 to int narrows", "OnCount", int64_t{7}, nullptr},
      {"double to int narrows", "OnCount", 2.0, nullptr},
      {"unsigned to int narrows", "OnCount", 7u, nullptr},
      {"int to bool", "OnFlag", 1, nullptr},
      {"bool to bool", "OnFlag", true, "flag on"},
      {"string view to string", "OnText", view, "text view"},
      {"literal to string", "OnText", "literal", "text literal"},
      {"text to number", "OnCount", std::string("7"), nullptr},
      {"nothing to a parameter", "OnCount", MessageArgument(), nullptr},
  };
  // Two refusals show the integer rule. int64_t to int has equal signs but needs 4 >= 8; unsigned
  // to int changes the sign, so it needs a strictly larger size, and 4 > 4 fails.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    got_.clear();
    // A new capture for each row, so the counts below belong to this row alone.
    LogCapture log;
    QuietLog quiet;
    EXPECT_EQ(receiver->MethodAccepts(row.method, row.arg), row.expected != nullptr);
    // Sent with the default options. A refused argument is logged as an exception even so, because
    // the method was found and it is the type that does not fit.
    go->SendMessage(row.method, row.arg);
    if (row.expected) {
      EXPECT_EQ(got_, std::vector<std::string>{row.expected});
      EXPECT_EQ(log.Count(LogType::Exception), 0);
    } else {
      // A refusal must leave no trace of a call: the handler is not run with a default or
      // truncated value.
      EXPECT_TRUE(got_.empty());
      EXPECT_EQ(log.Count(LogType::Exception), 1);
    }
  }
  // A copied argument keeps its text.
  MessageArgument text = std::string("a text long enough to live outside the string object");
  MessageArgument copy = text;
  // Assignment rebinds text_ to the text in the new value_, so the view does not depend on where
  // the source kept its string. The source is not used after this.
  MessageArgument moved = std::move(text);
  got_.clear();
  go->SendMessage("OnText", copy);
  go->SendMessage("OnText", moved);
  EXPECT_EQ(got_, (std::vector<std::string>{"text a text long enough to live outside the string object",
                                            "text a text long enough to live outside the string object"}));
}

TEST_F(MessageBehaviourTest, EveryHandlerOnTheObjectGetsItAndNoHandlerIsFine) {
  GameObject* go = GameObject::Create("target");
  go->AddComponent<Receiver>(&got_, "first ");
  // A component with no OnCount, placed between the two receivers: it must be passed over without
  // stopping the walk.
  go->AddComponent<Recorder>();
  go->AddComponent<Receiver>(&got_, "second ");
  LogCapture log;
  EXPECT_TRUE(go->SendMessage("OnCount", 3, SendMessageOptions::DontRequireReceiver));
  // The receivers are reached in the order they were added.
  EXPECT_EQ(got_, (std::vector<std::string>{"first count 3", "second count 3"}));
  got_.clear();
  EXPECT_FALSE(go->SendMessage("NobodyHandlesThis", {}, SendMessageOptions::DontRequireReceiver));
  EXPECT_TRUE(got_.empty());
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

// mid has both a parent and a child, so the upward and the downward walk each have another object
// to visit before they report that nobody answered.
TEST_F(MessageBehaviourTest, NoReceiverAnywhereIsAnErrorOnlyWhenOneIsRequired) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top->transform());
  GameObject::Create("leaf", mid->transform())->AddComponent<Recorder>();
  using Send = bool (GameObject::*)(std::string_view, const MessageArgument&, SendMessageOptions);
  struct Row {
    const char* name;
    Send send;
  } rows[] = {
      {"SendMessage", &GameObject::SendMessage},
      {"BroadcastMessage", &GameObject::BroadcastMessage},
      {"SendMessageUpwards", &GameObject::SendMessageUpwards},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LogCapture log;
    QuietLog quiet;
    EXPECT_FALSE((mid->*row.send)("NobodyHandlesThis", {}, SendMessageOptions::DontRequireReceiver));
    EXPECT_FALSE((mid->*row.send)("NobodyHandlesThis", std::string("text"), SendMessageOptions::DontRequireReceiver));
    // Checks for no entries of any type, not just no errors. It has to come before the strict call
    // below, which adds one.
    EXPECT_EQ(log.entries().size(), 0u);
    // With the same message and object as above, only the option differs, so the error comes from
    // requiring a receiver.
    EXPECT_FALSE((mid->*row.send)("NobodyHandlesThis", {}, SendMessageOptions::RequireReceiver));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "NobodyHandlesThis has no receiver"));
  }
  // The default is the lenient form.
  LogCapture log;
  EXPECT_FALSE(mid->SendMessage("NobodyHandlesThis"));
  EXPECT_FALSE(mid->BroadcastMessage("NobodyHandlesThis"));
  EXPECT_FALSE(mid->SendMessageUpwards("NobodyHandlesThis"));
  EXPECT_EQ(log.entries().size(), 0u);
}

// Relays a ping: a broadcast over another tree from inside the one that reached it, then the
// object it was given is taken away.
class Relay : public Behaviour {
 public:
  // The two objects are kept as Ref and not as plain pointers, because doomed_ is destroyed by the
  // first ping while the relay lives on and is pinged again.
  Relay(std::vector<std::string>* got, GameObject* inner, GameObject* doomed) : got_(got), inner_(inner), doomed_(doomed) {
    RegisterMethod("OnPing", &Relay::OnPing);
  }
  void OnPing() {
    got_->push_back("relay ping");
    // The inner broadcast is finished before this call returns, so its lines land between this
    // relay's and those of the objects visited later.
    if (GameObject* inner = inner_.get()) inner->BroadcastMessage("OnText", std::string("inner"));
    // On a second ping get() is expected to give null, and nothing is destroyed twice.
    if (GameObject* doomed = doomed_.get()) Object::DestroyImmediate(doomed);
  }

 private:
  std::vector<std::string>* got_;
  Ref<GameObject> inner_;
  Ref<GameObject> doomed_;
};

// A broadcast goes through the tree in its order; one started by a receiver reaches its own tree
// whole, and the outer one goes on after it, past an object a receiver took away.
TEST_F(MessageBehaviourTest, ABroadcastFromInsideABroadcastAndAnObjectTakenOnTheWay) {
  GameObject* top = GameObject::Create("top");
  top->AddComponent<Receiver>(&got_, "top ");
  // A separate tree, not under top: its receivers hear only what the relay sends them. They handle
  // OnPing too, so a walk that strayed here would show as extra pings.
  GameObject* side = GameObject::Create("side");
  GameObject::Create("s1", side->transform())->AddComponent<Receiver>(&got_, "s1 ");
  GameObject::Create("s2", side->transform())->AddComponent<Receiver>(&got_, "s2 ");
  // Created before b and c, so the walk reaches the relay while both are still ahead of it.
  GameObject* relay = GameObject::Create("relay", top->transform());
  GameObject::Create("b", top->transform())->AddComponent<Receiver>(&got_, "b ");
  GameObject* doomed = GameObject::Create("c", top->transform());
  doomed->AddComponent<Receiver>(&got_, "c ");
  // Added last because the relay needs the pointer to c, which did not exist when the relay's
  // object was made.
  relay->AddComponent<Relay>(&got_, side, doomed);
  EXPECT_TRUE(top->BroadcastMessage("OnPing"));
  // There is no "c ping": c is destroyed while the outer walk stands at the relay, and the walk
  // still goes on to b.
  EXPECT_EQ(got_, (std::vector<std::string>{"top ping", "relay ping", "s1 text inner", "s2 text inner", "b ping"}));
  got_.clear();
  // Again, with nothing left to take away: the same lists, nothing of the last walk in them.
  GameObject::Create("d", top->transform())->AddComponent<Receiver>(&got_, "d ");
  EXPECT_TRUE(top->BroadcastMessage("OnPing"));
  EXPECT_EQ(got_, (std::vector<std::string>{"top ping", "relay ping", "s1 text inner", "s2 text inner", "b ping",
                                            "d ping"}));
}

TEST_F(MessageBehaviourTest, NativeMessagesFromAnotherThreadArriveNextFrameInOrder) {
  GameObject::Create("Bridge")->AddComponent<Receiver>(&got_);
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Receiver>(&got_, "hidden ");
  // An inactive object is not a target by name, so what is posted to "Hidden" is lost although its
  // receiver has the method.
  hidden->SetActive(false);
  constexpr int kMessages = 200;
  std::thread poster([] {
    for (int i = 0; i < kMessages; ++i) {
      NativeMessages::Post("Bridge", "OnText", std::to_string(i));
      // True for i = 0, 50, 100 and 150, so 16 messages that must vanish are mixed in among the
      // 200 that must arrive.
      if (i % 50 == 0) {
        NativeMessages::Post("NoSuchObject", "OnText", "lost");
        NativeMessages::Post("Bridge", "NoSuchMethod", "lost");
        NativeMessages::Post("", "OnText", "lost");
        NativeMessages::Post("Hidden", "OnText", "lost");
      }
    }
  });
  // Runs alongside the other poster, so where the ping falls among the texts is not fixed. The
  // null text becomes "", which a handler without parameters does not see.
  std::thread c_entry([] { UnitySendMessage("Bridge", "OnPing", nullptr); });
  // Both threads are joined before the frame, so every post is in the queue by the time it is
  // delivered.
  poster.join();
  c_entry.join();
  EXPECT_TRUE(got_.empty()) << "nothing arrives between frames";

  LogCapture log;
  player_.StepFrame(1 / 30.0f);
  // The 200 texts and the one ping. An assertion that stops the test, since the loop below indexes
  // into the texts.
  ASSERT_EQ(got_.size(), static_cast<size_t>(kMessages + 1));
  std::vector<std::string> texts;
  // The ping is taken out first because its position varies; what remains must be in the exact
  // order posted.
  for (const auto& g : got_)
    if (g != "ping") texts.push_back(g);
  for (int i = 0; i < kMessages; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)], "text " + std::to_string(i));
  EXPECT_EQ(log.Count(LogType::Error), 0) << "missing objects and methods are dropped silently";
  EXPECT_EQ(NativeMessages::pendingCount(), 0u);
}

TEST_F(MessageBehaviourTest, ANativeMessagePostedDuringAFrameWaitsForTheNext) {
  GameObject::Create("Bridge")->AddComponent<Receiver>(&got_);
  auto* poster = GameObject::Create("poster")->AddComponent<Recorder>();
  // The hook removes itself after one post, so the second frame delivers a message without a new
  // one being added.
  poster->on_update = [](Recorder& self) {
    NativeMessages::Post("Bridge", "OnText", "posted in update");
    self.on_update = nullptr;
  };
  // Delivery comes at the start of the frame, before updates, so this post has missed it and waits
  // in the queue.
  player_.StepFrame(1 / 30.0f);
  EXPECT_TRUE(got_.empty());
  player_.StepFrame(1 / 30.0f);
  EXPECT_EQ(got_, std::vector<std::string>{"text posted in update"});
}

}  // namespace
}  // namespace engine
