#include "engine/spare_signal_stack.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <future>
#include <thread>

#include "engine/background_jobs.h"

namespace engine {
namespace {

// The calling thread's signal stack: its start and size, none when disabled.
stack_t CurrentSignalStack() {
  stack_t current{};
  sigaltstack(nullptr, &current);
  if (current.ss_flags & SS_DISABLE) current = stack_t{};
  return current;
}

// The background worker's thread takes a spare stack of the full size as it
// starts, apart from any other thread's.
TEST(SpareSignalStackTest, TheBackgroundWorkerHasAStackOfItsOwn) {
  ASSERT_TRUE(EnsureSpareSignalStack());
  const stack_t main = CurrentSignalStack();
  std::promise<stack_t> onWorker;
  BackgroundJobs::Run([&onWorker]() -> BackgroundJobs::Result {
    onWorker.set_value(CurrentSignalStack());
    return {};
  });
  const stack_t worker = onWorker.get_future().get();
  BackgroundJobs::Finish();
  EXPECT_GE(worker.ss_size, kSpareSignalStackSize);
  EXPECT_NE(worker.ss_sp, nullptr);
  EXPECT_NE(worker.ss_sp, main.ss_sp);
}

// Asked again, a thread keeps the stack it has.
TEST(SpareSignalStackTest, AThreadAskingAgainKeepsItsStack) {
  std::thread([] {
    ASSERT_TRUE(EnsureSpareSignalStack());
    const stack_t first = CurrentSignalStack();
    EXPECT_GE(first.ss_size, kSpareSignalStackSize);
    ASSERT_TRUE(EnsureSpareSignalStack());
    EXPECT_EQ(CurrentSignalStack().ss_sp, first.ss_sp);
  }).join();
}

}  // namespace
}  // namespace engine
