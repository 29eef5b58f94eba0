/*
 * Checks what reaches the receivers of the static Debug log, what it echoes to stderr and which
 * LogStack text goes with an entry, by comparing strings. Receivers are called in the order they
 * were added, and several tests lean on that order when one receiver logs, removes another or
 * throws. The lambdas write into locals by reference, so their receivers are removed before the
 * test ends. The last test adds and removes receivers while four threads log.
 */
#include "engine/debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log_stack.h"
#include "engine/test_support.h"

namespace engine {
namespace {

// kinds is indexed by the numeric value of LogType, so its order has to follow the enumerators.
std::string Describe(const LogEntry& e) {
  static const char* kinds[] = {"log", "warning", "error", "exception"};
  return std::string(kinds[static_cast<int>(e.type)]) + " " + e.message;
}

TEST(DebugTest, EveryKindReachesEveryReceiverInOrderUntilRemoved) {
  QuietLog quiet;
  std::vector<std::string> first, second;
  int a = Debug::AddReceiver([&](const LogEntry& e) { first.push_back(Describe(e)); });
  int b = Debug::AddReceiver([&](const LogEntry& e) { second.push_back(Describe(e)); });
  Debug::Log("hello");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::LogException(std::runtime_error("thrown"));
  Debug::RemoveReceiver(a);
  Debug::Log("only the second");
  Debug::RemoveReceiver(b);
  Debug::RemoveReceiver(b);  // twice, or never added: nothing happens
  Debug::RemoveReceiver(-5);
  Debug::Log("nobody");
  EXPECT_EQ(first, (std::vector<std::string>{"log hello", "warning careful", "error broken", "exception thrown"}));
  EXPECT_EQ(second, (std::vector<std::string>{"log hello", "warning careful", "error broken", "exception thrown",
                                              "log only the second"}));
}

TEST(DebugTest, TheEchoIsOneLineAnEntryWithItsKind) {
  Debug::SetEchoToStderr(true);
  ::testing::internal::CaptureStderr();
  Debug::Log("hello");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::LogException(std::runtime_error("thrown"));
  // A plain log has no kind in front, and an empty message still ends its line: this is the blank
  // line in the expected text.
  Debug::Log("");
  // The length 15 covers the whole literal. Its "%s" has to come out as written, so a message must
  // not serve as a format string.
  Debug::Log(std::string_view("two\nlines 100%s", 15));
  const std::string longLine(3000, 'x');  // longer than the line buffer
  Debug::LogWarning(longLine);
  Debug::SetEchoToStderr(false);
  Debug::Log("silenced");
  const std::string out = ::testing::internal::GetCapturedStderr();
  Debug::SetEchoToStderr(true);
  EXPECT_EQ(out, "hello\nwarning: careful\nerror: broken\nexception: thrown\n\ntwo\nlines 100%s\nwarning: " + longLine + "\n");
}

TEST(DebugTest, CaptureCountsAndFindsByKind) {
  QuietLog quiet;
  LogCapture log;
  Debug::LogError("disk full");
  Debug::LogWarning("disk nearly full");
  Debug::LogError("disk gone");
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_EQ(log.Count(LogType::Log), 0);
  EXPECT_TRUE(log.Contains("nearly"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "disk"));
  // Kind and text must match in the same entry: errors were logged and "nearly" was too, but only
  // in the warning.
  EXPECT_FALSE(log.Contains(LogType::Error, "nearly"));
  log.Clear();
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(log.Contains("disk"));
}

TEST(DebugTest, AReceiverMayLogAndRemoveItselfOrOthersFromInsideItsCall) {
  QuietLog quiet;
  LogCapture log;
  std::vector<std::string> seen;
  int self = 0, later = 0;
  self = Debug::AddReceiver([&](const LogEntry& e) {
    seen.push_back("self " + e.message);
    // Without this return the nested entry would log another one, and so on without end.
    if (e.message != "first") return;
    Debug::Log("nested");          // reaches every receiver still there, this one included
    Debug::RemoveReceiver(later);  // its turn for "first" has not come: it never gets it
    Debug::RemoveReceiver(self);
  });
  later = Debug::AddReceiver([&](const LogEntry& e) { seen.push_back("later " + e.message); });
  Debug::Log("first");
  Debug::Log("second");
  // "first" reaches self, whose nested entry goes to self and later in full before the outer
  // delivery moves on. By then both are removed, so "second" adds nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"self first", "self nested", "later nested"}));
  EXPECT_TRUE(log.Contains("first"));
  EXPECT_TRUE(log.Contains("nested"));
  EXPECT_TRUE(log.Contains("second"));
}

TEST(DebugTest, AThrowingReceiverDoesNotStopTheOthersOrTheCaller) {
  QuietLog quiet;
  int thrower = Debug::AddReceiver([](const LogEntry&) { throw std::runtime_error("receiver broke"); });
  // Added after the thrower, so the entry gets here only if delivery goes on past the exception.
  LogCapture log;
  EXPECT_NO_THROW(Debug::LogError("still delivered"));
  Debug::RemoveReceiver(thrower);
  EXPECT_TRUE(log.Contains(LogType::Error, "still delivered"));
}

// Native threads log while the main thread adds and removes receivers: once
// RemoveReceiver returns, the receiver is never running, so the state it
// captured may go.
// Receivers read the logging call's stack only while someone wants stacks; a
// receiver that logs in turn finds the outer entry's stack again afterwards.
TEST(DebugTest, TheLoggingCallsStackIsTakenOnlyWhileWanted) {
  QuietLog quiet;
  std::vector<std::string> stacks;
  bool nested = false;
  const int h = Debug::AddReceiver([&](const LogEntry& e) {
    if (e.message == "outer" && !nested) {
      nested = true;
      // Delivering "inner" runs this same lambda, which pushes first: the inner stack lands at
      // index 1, "kept" at 2 and the outer stack at 3.
      const std::string before = LogStack::Current();
      Debug::Log("inner");
      stacks.push_back(LogStack::Current() == before ? "kept" : "lost");
    }
    stacks.push_back(LogStack::Current());
  });
  Debug::Log("plain");
  LogStack::Want(true);
  Debug::Log("outer");
  LogStack::Want(false);
  LogStack::Want(false);  // more offs than ons leave it off
  Debug::Log("plain again");
  Debug::RemoveReceiver(h);
  ASSERT_EQ(stacks.size(), 5u);
  EXPECT_EQ(stacks[0], "");
  EXPECT_NE(stacks[1], "");  // the inner entry's own
  EXPECT_EQ(stacks[2], "kept");
  EXPECT_NE(stacks[3], "");
  EXPECT_EQ(stacks[4], "");
  EXPECT_FALSE(LogStack::Wanted());
  EXPECT_EQ(LogStack::Current(), "");
}

TEST(DebugTest, ARemovedReceiverIsNotRunningOnAnyOtherThread) {
  QuietLog quiet;
  std::atomic<bool> stop{false};
  std::atomic<int> late_calls{0};
  std::vector<std::thread> loggers;
  for (int t = 0; t < 4; ++t)
    loggers.emplace_back([&stop, t] {
      while (!stop) Debug::Log("from thread " + std::to_string(t));
    });
  for (int round = 0; round < 200; ++round) {
    auto alive = std::make_shared<std::atomic<bool>>(true);
    // alive is held by value, so a call that comes too late still reads a live flag and is
    // counted. The second check is for a call still halfway through when RemoveReceiver returned.
    int h = Debug::AddReceiver([alive, &late_calls](const LogEntry&) {
      if (!*alive) ++late_calls;
      std::this_thread::yield();
      if (!*alive) ++late_calls;
    });
    {
      LogCapture capture;  // its receiver writes into it from the other threads
      std::this_thread::yield();
    }
    // The flag drops only after RemoveReceiver has returned, so a call that sees false ran too
    // late.
    Debug::RemoveReceiver(h);
    *alive = false;
  }
  stop = true;
  // The threads read stop by reference and have to end before the locals go; late_calls is final
  // only after the joins.
  for (auto& t : loggers) t.join();
  EXPECT_EQ(late_calls.load(), 0);
}

}  // namespace
}  // namespace engine
