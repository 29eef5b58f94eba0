// A fight's steady frames allocate nothing: every frame of a whole fight after its
// first three seconds that makes no object (the wave changes build the next wave's
// cards) and is not the fight's last (the end report), whether the fight moved in it
// or only time passed. The client keeps its lists and pools from fight to fight; they
// reach their size within two fights (a few of the first fight's hit records are still
// held in the second), so the third fight of the program is the one counted, as the
// benchmark of these frames counts it. The frame clock is the test's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "battle/rules/battle_log.h"
#include "battle_view/test_support/whole_fight.h"
#include "engine/object.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The replaced global operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct FightCount {
  int steadyFrames = 0;
  int eventFrames = 0;
  long steadyAllocations = 0;
  int firstAllocatingFrame = -1;
  bool ended = false;
};

FightCount PlayOneFight() {
  FightCount count;
  whole_fight::Session fight;
  for (int n = 0; n < 30 * 60 * 20 && !fight.ended(); ++n) {
    const uint64_t stateBefore = whole_fight::FightState();
    const int64_t objectsBefore = engine::Object::CreatedCount();
    const long before = g_allocations.load();
    fight.StepFrame();
    const long made = g_allocations.load() - before;
    if (n < 90 || fight.ended() || engine::Object::CreatedCount() != objectsBefore) continue;
    ++count.steadyFrames;
    if (whole_fight::FightState() != stateBefore) ++count.eventFrames;
    count.steadyAllocations += made;
    if (made > 0 && count.firstAllocatingFrame < 0) count.firstAllocatingFrame = n;
  }
  count.ended = fight.ended();
  return count;
}

TEST(SteadyFightFrames, AllocateNothingOnceTheClientHasFought) {
  battle_log::SetSink([](battle_log::Level, const std::string&) {});
  whole_fight::SetUpArt();
  std::string error;
  ASSERT_TRUE(whole_fight::LoadTemplates(&error)) << error;
  for (int warmUp = 0; warmUp < 2; ++warmUp) PlayOneFight();
  const FightCount third = PlayOneFight();
  ASSERT_TRUE(third.ended);
  // The fight really played: more than a thousand steady frames, hundreds of them events.
  EXPECT_GT(third.steadyFrames, 1000);
  EXPECT_GT(third.eventFrames, 100);
  EXPECT_EQ(third.steadyAllocations, 0) << "first in frame " << third.firstAllocatingFrame;
}

}  // namespace
