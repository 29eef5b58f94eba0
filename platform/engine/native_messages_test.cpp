/*
 * Checks the queue of native messages from posting to the handler: tests post from the test
 * thread, from several threads at once and from inside a handler, then call Step to run a frame.
 * Nothing reaches a component before that step, so each test looks at the recorded texts after it.
 */
#include "engine/native_messages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/recorder_test_support.h"

namespace engine {
namespace {

class Bridge : public Behaviour {
 public:
  Bridge() {
    RegisterMethod("onLoginFinish", &Bridge::OnLogin);
    RegisterMethod("onTick", &Bridge::OnTick);
  }
  void OnLogin(const std::string& text) { got.push_back("login " + text); }
  void OnTick(const std::string& text) { got.push_back(text); }
  std::vector<std::string> got;
};

class NativeMessagesTest : public test_util::PlayerTest {};

TEST_F(NativeMessagesTest, DeliveredAtTheStartOfTheNextFrameAndDroppedWhenNoReceiver) {
  auto* bridge = GameObject::Create("PlatFormInterface")->AddComponent<Bridge>();
  UnitySendMessage("PlatFormInterface", "onLoginFinish", R"({"userId":1})");
  UnitySendMessage("PlatFormInterface", "noSuchMethod", "x");
  UnitySendMessage("Nobody", "onLoginFinish", "x");
  UnitySendMessage("", "onLoginFinish", "x");
  // A null text is read as "", and OnTick records it unchanged, which gives the empty second entry
  // below.
  UnitySendMessage("PlatFormInterface", "onTick", nullptr);
  EXPECT_TRUE(bridge->got.empty());
  // Posting does not look up the target, so the three messages that will be dropped are counted
  // too.
  EXPECT_EQ(NativeMessages::pendingCount(), 5u);
  Step();
  EXPECT_EQ(bridge->got, (std::vector<std::string>{R"(login {"userId":1})", ""}));
  EXPECT_EQ(NativeMessages::pendingCount(), 0u);
}

TEST_F(NativeMessagesTest, PostsFromOtherThreadsKeepEachThreadsOrder) {
  auto* bridge = GameObject::Create("VoiceTool")->AddComponent<Bridge>();
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // The text carries thread and index, for example "2:15", so the receiver's list can be
      // checked per thread.
      for (int i = 0; i < kEach; ++i) NativeMessages::Post("VoiceTool", "onTick", std::to_string(t) + ":" + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  Step();
  ASSERT_EQ(bridge->got.size(), static_cast<size_t>(kThreads * kEach));
  // The next index expected from each thread. "2:15" must find next[2] at 15 and moves it to 16;
  // how the threads interleave is left open.
  std::vector<int> next(kThreads, 0);
  for (const auto& m : bridge->got) {
    int t = std::stoi(m.substr(0, m.find(':')));
    int i = std::stoi(m.substr(m.find(':') + 1));
    EXPECT_EQ(i, next[static_cast<size_t>(t)]++) << m;
  }
}

TEST_F(NativeMessagesTest, AMessagePostedDuringDeliveryWaitsForTheNextFrame) {
  struct Echo : Behaviour {
    Echo() { RegisterMethod("ping", &Echo::Ping); }
    void Ping(const std::string& text) {
      got.push_back(text);
      // Replies to "first" alone; answering "second" as well would post a message in each frame.
      if (text == "first") NativeMessages::Post("Echo", "ping", "second");
    }
    std::vector<std::string> got;
  };
  auto* echo = GameObject::Create("Echo")->AddComponent<Echo>();
  NativeMessages::Post("Echo", "ping", "first");
  // The queue is swapped out before handlers run, so "second" lands in the buffer for the next
  // frame.
  Step();
  EXPECT_EQ(echo->got, (std::vector<std::string>{"first"}));
  Step();
  EXPECT_EQ(echo->got, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine
