// The program's heap allocations, counted a thread at a time by replacing the global operators
// new and delete, so that the frame report can tell a fight's frames that allocate. Compiled
// into each program that plays roads (the client and its tests), once a program.
//
// What the main thread allocates in a weighed look of the harness's comes from a heap of the
// looks' own (a region of address space apart from the allocator's), so that the looks neither
// fill room the game let go nor leave pages of theirs among the game's: the game's heap grows
// as it would without them, and what the looks hold resident is counted where it lies.
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "harness_look.h"
#include "thread_counts.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLIENT_LOOK_HEAP_SCANNED 1
#endif
#if __has_feature(thread_sanitizer)
#define CLIENT_OPERATORS_TAKEN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CLIENT_LOOK_HEAP_SCANNED 1
#endif
#if defined(__SANITIZE_THREAD__)
#define CLIENT_OPERATORS_TAKEN 1
#endif
#if defined(CLIENT_LOOK_HEAP_SCANNED)
#include <sanitizer/lsan_interface.h>
#endif

// The thread sanitizer's runtime defines the global operators new and delete itself (it watches
// every block): there the program keeps its own out, and nothing counts or reaches the looks' heap.
#if !defined(CLIENT_OPERATORS_TAKEN)
namespace {

thread_local int64_t t_heapAllocations = 0;
thread_local bool t_inLook = false;

int64_t HeapAllocationsSoFar() { return t_heapAllocations; }

// Blocks of size classes, each kept on its class's free list once let go: 32-byte steps up to
// 1 KB, then eight to each doubling. A block of 32 KB or more (from there a step is whole
// pages) gives its pages back when let go (its first one kept for the list), and takes them
// again when reused: pages a class holds free are out of reach of every other class's blocks.
class LookHeap {
 public:
  static constexpr size_t kReserve = size_t{1} << 30;  // address space only
  static constexpr size_t kHeader = 16;

  void* Allocate(size_t size) {
    std::lock_guard hold(lock_);
    if (!base_.load(std::memory_order_relaxed) && !Reserve()) return nullptr;
    const int cls = ClassOf(size + kHeader);
    if (cls < 0) return nullptr;
    const size_t capacity = Capacity(cls);
    char* block = free_[cls];
    if (block) {
      free_[cls] = *reinterpret_cast<char**>(block + kHeader);
      if (capacity >= kGivesBack) resident_ += capacity - page_;
    } else {
      const size_t align = capacity >= kGivesBack ? page_ : kHeader;
      const size_t at = (used_ + align - 1) / align * align;
      if (at + capacity > kReserve) return nullptr;
      block = base_.load(std::memory_order_relaxed) + at;
      // The pages the block reaches past what was used are new.
      const size_t pagesBefore = (used_ + page_ - 1) / page_, pagesAfter = (at + capacity + page_ - 1) / page_;
      resident_ += (pagesAfter - pagesBefore) * page_;
      used_ = at + capacity;
    }
    *reinterpret_cast<size_t*>(block) = static_cast<size_t>(cls);
    return block + kHeader;
  }

  // Each size the smallest class that holds it, at every class's edges and through the small ones.
  static constexpr bool ClassesFit() {
    auto fits = [](size_t bytes) {
      const int cls = ClassOf(bytes);
      return cls >= 0 && Capacity(cls) >= bytes && (cls == 0 || Capacity(cls - 1) < bytes);
    };
    for (size_t bytes = 1; bytes <= 4096; ++bytes)
      if (!fits(bytes)) return false;
    for (int cls = 0; cls < kClasses; ++cls)
      for (size_t bytes : {Capacity(cls) - 1, Capacity(cls), Capacity(cls) + 1})
        if (bytes > Capacity(kClasses - 1) ? ClassOf(bytes) != -1 : !fits(bytes)) return false;
    return true;
  }

  bool Owns(const void* p) const {
    const char* c = static_cast<const char*>(p);
    const char* base = base_.load(std::memory_order_acquire);
    return base && c >= base && c < base + kReserve;
  }

  void Free(void* p) {
    std::lock_guard hold(lock_);
    char* block = static_cast<char*>(p) - kHeader;
    const int cls = static_cast<int>(*reinterpret_cast<size_t*>(block));
    const size_t capacity = Capacity(cls);
    if (capacity >= kGivesBack) {
      ::madvise(block + page_, capacity - page_, MADV_DONTNEED);
      resident_ -= capacity - page_;
    }
    *reinterpret_cast<char**>(block + kHeader) = free_[cls];
    free_[cls] = block;
  }

  // What of the heap is resident, as the system tells it a page at a time: a block's pages
  // count once written, whatever its size class leaves over.
  double resident() {
    std::lock_guard hold(lock_);
    char* base = base_.load(std::memory_order_relaxed);
    if (!base || used_ == 0) return 0;
    const size_t pages = (used_ + page_ - 1) / page_;
    if (::mincore(base, pages * page_, cores_) != 0) return static_cast<double>(resident_);
    // (the low bit of each page's byte, eight pages a word)
    size_t in = 0, i = 0;
    for (; i + 8 <= pages; i += 8) {
      uint64_t word;
      std::memcpy(&word, cores_ + i, sizeof word);
      in += static_cast<size_t>(std::popcount(word & 0x0101010101010101ull));
    }
    for (; i < pages; ++i) in += cores_[i] & 1;
    return static_cast<double>(in * page_);
  }

 private:
  static constexpr size_t kGivesBack = size_t{32} << 10;
  // 32 .. 1024 in steps of 32, then eight steps to each doubling up to 512 MB.
  static constexpr int kSmall = 32;
  static constexpr int kClasses = kSmall + 8 * 19;

  // The smallest class that holds `bytes`: past 1 KB the doubling it lies in, then the step.
  static constexpr int ClassOf(size_t bytes) {
    if (bytes <= 1024) return static_cast<int>((bytes + 31) / 32) - 1;
    const int doubling = static_cast<int>(std::bit_width((bytes - 1) >> 10)) - 1;
    if (doubling >= (kClasses - kSmall) / 8) return -1;
    const size_t from = size_t{1024} << doubling, step = from / 8;
    return kSmall + 8 * doubling + static_cast<int>((bytes - from + step - 1) / step) - 1;
  }
  static constexpr size_t Capacity(int cls) {
    if (cls < kSmall) return size_t(cls + 1) * 32;
    const int doubling = (cls - kSmall) / 8, step = (cls - kSmall) % 8;
    const size_t from = size_t{1024} << doubling;
    return from + (from / 8) * (step + 1);
  }

  bool Reserve() {
    void* at = ::mmap(nullptr, kReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return false;
    page_ = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // A byte a page of the region, for reading which are resident.
    void* cores = ::mmap(nullptr, kReserve / page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (cores == MAP_FAILED) {
      ::munmap(at, kReserve);
      return false;
    }
    cores_ = static_cast<unsigned char*>(cores);
#if defined(CLIENT_LOOK_HEAP_SCANNED)
    // What the looks hold may point into the allocator's heap: the leak check reads the region.
    __lsan_register_root_region(at, kReserve);
#endif
    base_.store(static_cast<char*>(at), std::memory_order_release);
    return true;
  }

  // Held for a few instructions, and all but never by two threads at once (the looks run on the
  // main thread; another only lets go of a block they handed it): a spin costs less than a mutex.
  class SpinLock {
   public:
    void lock() {
      while (held_.exchange(true, std::memory_order_acquire))
        while (held_.load(std::memory_order_relaxed)) ::sched_yield();
    }
    void unlock() { held_.store(false, std::memory_order_release); }

   private:
    std::atomic<bool> held_{false};
  };

  SpinLock lock_;
  std::atomic<char*> base_{nullptr};
  size_t used_ = 0, page_ = 4096, resident_ = 0;
  unsigned char* cores_ = nullptr;
  std::array<char*, kClasses> free_{};
};

static_assert(LookHeap::ClassesFit());

LookHeap& Looks() {
  // Never destroyed: blocks of it may be let go after the program's statics.
  static LookHeap* heap = new (std::malloc(sizeof(LookHeap))) LookHeap;
  return *heap;
}

void InLook(bool on) { t_inLook = on; }
double LookHeapResident() { return Looks().resident(); }

[[maybe_unused]] const bool kHeapCountRegistered = (client::SetAllocationReader(&HeapAllocationsSoFar), true);
[[maybe_unused]] const bool kLookHeapRegistered = (client::SetLookHeap(&InLook, &LookHeapResident), true);

void* CountedMalloc(std::size_t size) noexcept {
  ++t_heapAllocations;
  if (t_inLook)
    if (void* p = Looks().Allocate(size)) return p;
  return std::malloc(size ? size : 1);
}

void CountedFree(void* p) noexcept {
  if (!p) return;
  if (LookHeap& looks = Looks(); looks.Owns(p))
    looks.Free(p);
  else
    std::free(p);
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
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
#endif  // !CLIENT_OPERATORS_TAKEN
