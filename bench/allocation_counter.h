#pragma once
// Counts every heap allocation of the program, and the bytes held through them, by
// replacing the global operators new and delete. Include it from exactly one source file of a
// benchmark program.
//
// With BENCH_ALLOC_TRACE set, a benchmark may call TraceAllocations(true)
// around the code it measures: each allocation there prints its call stack
// to standard error ("ALLOC" and return addresses), which
// tools/alloc-sites/alloc_sites.py turns into counts per site.
#include <execinfo.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_allocations{0};
inline bool g_tracing = false;
// Bytes the operators hold now, and the most they held since the last ResetPeakBytes.
inline std::atomic<long> g_liveBytes{0};
inline std::atomic<long> g_peakBytes{0};
// Allocations so far; take the difference around the code measured.
inline long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
inline long PeakBytes() { return g_peakBytes.load(std::memory_order_relaxed); }
inline void ResetPeakBytes() { g_peakBytes.store(g_liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }
inline void* Counted(void* p) {
  if (p == nullptr) return p;
  const long now = g_liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                   static_cast<long>(malloc_usable_size(p));
  if (now > g_peakBytes.load(std::memory_order_relaxed)) g_peakBytes.store(now, std::memory_order_relaxed);
  return p;
}
inline void Uncounted(void* p) {
  if (p != nullptr) g_liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
inline void TraceAllocations(bool on) {
  static const bool wanted = std::getenv("BENCH_ALLOC_TRACE") != nullptr;
  g_tracing = on && wanted;
}
inline void TraceOne() {
  static thread_local bool inside = false;  // backtrace itself may allocate
  if (!g_tracing || inside) return;
  inside = true;
  void* frames[24];
  int n = backtrace(frames, 24);
  std::fputs("ALLOC", stderr);
  for (int i = 1; i < n; ++i) std::fprintf(stderr, " %p", frames[i]);
  std::fputc('\n', stderr);
  inside = false;
}
}  // namespace bench

// The replaced global operators pair malloc with free themselves; the
// compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  bench::TraceOne();
  if (void* p = bench::Counted(std::malloc(size ? size : 1))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  bench::TraceOne();
  return bench::Counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { bench::Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { bench::Uncounted(p); }
void operator delete[](void* p) noexcept { bench::Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::Uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { bench::Uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { bench::Uncounted(p); }
