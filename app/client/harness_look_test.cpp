#include "harness_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace client {
namespace {

TEST(ClientHarnessLook, TheClockReads) {
  const double start = ThreadCpuMs();
  volatile double x = 0;
  for (int i = 0; i < 2000000; ++i) x = x + std::sqrt(static_cast<double>(i));
  EXPECT_GT(ThreadCpuMs(), start);
}

// A weighed look's allocations come from the looks' own heap, and count there until let go,
// wherever that happens; what the game does inside a look, and a look only timed, allocate from
// the game's.
TEST(ClientHarnessLook, WhatAWeighedLookAllocatesLiesInTheLooksOwnHeap) {
  if (!AllocationsCounted()) GTEST_SKIP() << "the program's operators are left out (the thread sanitizer's runtime has them)";
  constexpr size_t kMb = size_t{1} << 20;
  const double before = LookHeapResidentBytes();
  std::unique_ptr<std::vector<char>> theLooks, theGames, timed;
  {
    const HarnessLook look;
    theLooks = std::make_unique<std::vector<char>>(kMb, 'l');
    {
      const HarnessLook::Game game;
      theGames = std::make_unique<std::vector<char>>(kMb, 'g');
    }
  }
  {
    const HarnessLook search(HarnessLook::Memory::Unweighed);
    timed = std::make_unique<std::vector<char>>(kMb, 't');
  }
  const double held = LookHeapResidentBytes() - before;
  EXPECT_GE(held, kMb);
  // The look's block alone (its size class is twice its size at most).
  EXPECT_LE(held, 2 * kMb + 64 * 1024);
  // Let go in the game's work, its pages go back: its first alone stays, for its class's list.
  theLooks.reset();
  EXPECT_LE(LookHeapResidentBytes() - before, 64 * 1024);
  // Used again by a later look.
  {
    const HarnessLook look;
    theLooks = std::make_unique<std::vector<char>>(kMb, 'l');
  }
  EXPECT_GE(LookHeapResidentBytes() - before, kMb);
  EXPECT_EQ((*theLooks)[kMb - 1], 'l');
  EXPECT_EQ((*theGames)[kMb - 1], 'g');
  EXPECT_EQ((*timed)[kMb - 1], 't');
  // A block of tens of kilobytes, as a walk's records and a thumb's rows are, gives its pages back too.
  std::unique_ptr<std::vector<char>> record;
  {
    const HarnessLook look;
    record = std::make_unique<std::vector<char>>(40 * 1024, 'r');
  }
  const double withRecord = LookHeapResidentBytes();
  record.reset();
  EXPECT_GE(withRecord - LookHeapResidentBytes(), 32 * 1024);
}

// The program's operators count this thread's allocations, and the looks' are told apart.
TEST(ClientHarnessLook, TheThreadsAllocationsAreCountedAndTheLooksApart) {
  if (!AllocationsCounted()) GTEST_SKIP() << "the program's operators are left out (the thread sanitizer's runtime has them)";
  const int64_t before = ThreadAllocations();
  auto made = std::make_unique<int>(3);
  EXPECT_EQ(ThreadAllocations() - before, 1);
  HarnessLook::TakeAllocations();
  {
    HarnessLook look;
    std::vector<int> in(100);
    EXPECT_EQ(in.size(), 100u);
  }
  EXPECT_EQ(HarnessLook::TakeAllocations(), 1);
  // Another thread's are its own.
  int64_t there = -1;
  std::thread([&there] {
    const int64_t start = ThreadAllocations();
    auto other = std::make_unique<int>(4);
    there = ThreadAllocations() - start;
  }).join();
  EXPECT_EQ(there, 1);
}
}  // namespace
}  // namespace client
