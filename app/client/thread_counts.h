#pragma once
// What the calling thread spent so far: its CPU time and its heap allocations.
#include <cstdint>

namespace client {

// The calling thread's CPU time so far, in milliseconds.
double ThreadCpuMs();

// The heap allocations the calling thread made so far, as the program's own operators new count
// them (allocation_count.cpp, linked into the client and its tests); 0 where none count.
using AllocationReader = int64_t (*)();
void SetAllocationReader(AllocationReader reader);
int64_t ThreadAllocations();
// Whether the program counts them (false under the thread sanitizer, whose runtime owns the operators).
bool AllocationsCounted();

}  // namespace client
