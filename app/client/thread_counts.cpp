/*
 * Reads the calling thread's CPU clock, giving 0 if that fails, and passes allocation queries to
 * one process-wide reader; until SetAllocationReader installs it, the count is 0.
 */
#include "thread_counts.h"

#include <time.h>

namespace client {

double ThreadCpuMs() {
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

namespace {
AllocationReader& Reader() {
  static AllocationReader reader = nullptr;
  return reader;
}
}  // namespace

void SetAllocationReader(AllocationReader reader) { Reader() = reader; }
int64_t ThreadAllocations() { return Reader() ? Reader()() : 0; }
bool AllocationsCounted() { return Reader() != nullptr; }

}  // namespace client
