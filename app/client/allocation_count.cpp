// The program's heap allocations, counted a thread at a time by replacing the global operators
// new and delete, so that the frame report can tell a fight's frames that allocate. Compiled
// into each program that plays roads (the client and its tests), once a program.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "frame_times.h"

namespace {

thread_local int64_t t_heapAllocations = 0;

int64_t HeapAllocationsSoFar() { return t_heapAllocations; }

[[maybe_unused]] const bool kHeapCountRegistered = (client::SetAllocationReader(&HeapAllocationsSoFar), true);

void* CountedMalloc(std::size_t size) noexcept {
  ++t_heapAllocations;
  return std::malloc(size ? size : 1);
}

}  // namespace

// The replaced operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (void* p = CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedMalloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
