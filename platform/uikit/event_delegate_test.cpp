#include "uikit/event_delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uikit {
namespace {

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
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[1].oneShot);
  EXPECT_TRUE(EventDelegate::Remove(list, id));
  EXPECT_FALSE(EventDelegate::Remove(list, id));
  EventDelegate::Execute(list);
  EXPECT_EQ(hits, 10);
  EXPECT_TRUE(list.empty());
  EventDelegate::Add(list, &owner, "OnFinished", [] {});
  EXPECT_TRUE(EventDelegate::Remove(list, &owner, "OnFinished"));
  EXPECT_FALSE(EventDelegate::IsValid(list));
}

TEST(EventDelegate, CallbacksMayChangeTheListWhileItRuns) {
  EventDelegate::List list;
  std::vector<std::string> calls;
  uint64_t second = 0;
  EventDelegate::Add(list, [&] {
    calls.push_back("first");
    EventDelegate::Remove(list, second);
    EventDelegate::Add(list, [&] { calls.push_back("added"); }, true);
  });
  second = EventDelegate::Add(list, [&] { calls.push_back("second"); });
  EventDelegate::Execute(list);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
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

}  // namespace
}  // namespace uikit
