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
#include "engine/recorder_test_util.h"
#include "engine/test_support.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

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
    got_.clear();
    EXPECT_TRUE(go->SendMessage(row.method, row.arg, SendMessageOptions::DontRequireReceiver)) << row.method;
    EXPECT_EQ(got_, std::vector<std::string>{row.expected}) << row.method;
  }
}

TEST_F(MessageBehaviourTest, EveryHandlerOnTheObjectGetsItAndNoHandlerIsFine) {
  GameObject* go = GameObject::Create("target");
  go->AddComponent<Receiver>(&got_, "first ");
  go->AddComponent<Recorder>();
  go->AddComponent<Receiver>(&got_, "second ");
  LogCapture log;
  EXPECT_TRUE(go->SendMessage("OnCount", 3, SendMessageOptions::DontRequireReceiver));
  EXPECT_EQ(got_, (std::vector<std::string>{"first count 3", "second count 3"}));
  got_.clear();
  EXPECT_FALSE(go->SendMessage("NobodyHandlesThis", {}, SendMessageOptions::DontRequireReceiver));
  EXPECT_TRUE(got_.empty());
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(MessageBehaviourTest, NoReceiverAnywhereIsAnErrorOnlyWhenOneIsRequired) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top->transform());
  GameObject::Create("leaf", mid->transform())->AddComponent<Recorder>();
  using Send = bool (GameObject::*)(std::string_view, const std::any&, SendMessageOptions);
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
    EXPECT_EQ(log.entries().size(), 0u);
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

TEST_F(MessageBehaviourTest, NativeMessagesFromAnotherThreadArriveNextFrameInOrder) {
  GameObject::Create("Bridge")->AddComponent<Receiver>(&got_);
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Receiver>(&got_, "hidden ");
  hidden->SetActive(false);
  constexpr int kMessages = 200;
  std::thread poster([] {
    for (int i = 0; i < kMessages; ++i) {
      NativeMessages::Post("Bridge", "OnText", std::to_string(i));
      if (i % 50 == 0) {
        NativeMessages::Post("NoSuchObject", "OnText", "lost");
        NativeMessages::Post("Bridge", "NoSuchMethod", "lost");
        NativeMessages::Post("", "OnText", "lost");
        NativeMessages::Post("Hidden", "OnText", "lost");
      }
    }
  });
  std::thread c_entry([] { UnitySendMessage("Bridge", "OnPing", nullptr); });
  poster.join();
  c_entry.join();
  EXPECT_TRUE(got_.empty()) << "nothing arrives between frames";

  LogCapture log;
  player_.StepFrame(1 / 30.0f);
  ASSERT_EQ(got_.size(), static_cast<size_t>(kMessages + 1));
  std::vector<std::string> texts;
  for (const auto& g : got_)
    if (g != "ping") texts.push_back(g);
  for (int i = 0; i < kMessages; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)], "text " + std::to_string(i));
  EXPECT_EQ(log.Count(LogType::Error), 0) << "missing objects and methods are dropped silently";
  EXPECT_EQ(NativeMessages::pendingCount(), 0u);
}

TEST_F(MessageBehaviourTest, ANativeMessagePostedDuringAFrameWaitsForTheNext) {
  GameObject::Create("Bridge")->AddComponent<Receiver>(&got_);
  auto* poster = GameObject::Create("poster")->AddComponent<Recorder>();
  poster->on_update = [](Recorder& self) {
    NativeMessages::Post("Bridge", "OnText", "posted in update");
    self.on_update = nullptr;
  };
  player_.StepFrame(1 / 30.0f);
  EXPECT_TRUE(got_.empty());
  player_.StepFrame(1 / 30.0f);
  EXPECT_EQ(got_, std::vector<std::string>{"text posted in update"});
}

}  // namespace
}  // namespace engine
