#include "engine/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

namespace engine {
namespace {

// The mappings the handler knows, read without a lock from the handler.
struct Region {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<std::atomic<std::uint32_t>*> cuts{nullptr};
};
constexpr int kRegions = 32;
Region g_regions[kRegions];
std::mutex g_regions_mutex;  // for adding and removing, never in the handler
// What takes the bus errors that are no mapping's: a handler armed behind the
// mappings' own, else the one found in force when it was first put in (the
// default when both are null). Read without a lock from the handler.
std::atomic<BusHandler> g_behind{nullptr};
std::atomic<void (*)(int)> g_found{SIG_DFL};

bool MendFault(const siginfo_t* info) {
  if (!info || info->si_code <= 0) return false;
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Region& region : g_regions) {
    const std::uintptr_t begin = region.begin.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at >= region.end.load(std::memory_order_acquire)) continue;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    void* start = reinterpret_cast<void*>(at / page * page);
    // Zeros in place of the page the file no longer has; the read that faulted runs again. The
    // system call itself: the page is swapped whole under the threads that read it (each reads
    // the file's bytes, faults, or reads zeros), which a sanitizer's mmap would take for a write.
    const long mapped = syscall(SYS_mmap, start, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (mapped == -1) return false;
    if (std::atomic<std::uint32_t>* cuts = region.cuts.load(std::memory_order_acquire))
      cuts->fetch_add(1, std::memory_order_acq_rel);
    return true;
  }
  return false;
}

void OnBus(int signal, siginfo_t* info, void* context) {
  if (MendFault(info)) return;
  if (const BusHandler behind = g_behind.load(std::memory_order_acquire)) return behind(signal, info, context);
  void (*const found)(int) = g_found.load(std::memory_order_acquire);
  if (found != SIG_DFL && found != SIG_IGN) return found(signal);
  const bool sent = info && info->si_code <= 0;
  if (found == SIG_IGN && sent) return;
  // The default: the process ends as the fault comes again, or as the signal sent is raised again.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGBUS, &fallback, nullptr);
  if (sent) raise(signal);
}

// Put in force when a mapping is made or a handler is armed behind: a handler
// set since with sigaction (or the default put back) would let a cut file end
// the process. A handler found so takes the other bus errors. Never takes a
// lock: a crash handler may call it as the process ends.
void InstallHandler() {
  struct sigaction current {};
  if (sigaction(SIGBUS, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == &OnBus) return;
  const bool info = current.sa_flags & SA_SIGINFO;
  g_found.store(info ? SIG_DFL : current.sa_handler, std::memory_order_release);
  g_behind.store(info ? current.sa_sigaction : nullptr, std::memory_order_release);
  struct sigaction action {};
  action.sa_sigaction = &OnBus;
  sigemptyset(&action.sa_mask);
  // Never reset on entry: two threads may fault in a cut mapping at once.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

void ArmBusHandlerBehindMappings(BusHandler handler) {
  InstallHandler();
  g_found.store(SIG_DFL, std::memory_order_release);
  g_behind.store(handler, std::memory_order_release);
}

MappedFile::~MappedFile() { Unmap(); }

bool MappedFile::Map(int fd, std::size_t length) {
  Unmap();
  if (length == 0) return false;
  void* map = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) return false;
  std::lock_guard lock(g_regions_mutex);
  for (int i = 0; i < kRegions; ++i) {
    Region& region = g_regions[i];
    if (region.begin.load() != 0) continue;
    InstallHandler();
    region.cuts.store(&cuts_, std::memory_order_release);
    region.end.store(reinterpret_cast<std::uintptr_t>(map) + length, std::memory_order_release);
    region.begin.store(reinterpret_cast<std::uintptr_t>(map), std::memory_order_release);
    slot_ = i;
    data_ = static_cast<const char*>(map);
    length_ = length;
    return true;
  }
  // No room to watch it: a mapping that could crash is not made.
  munmap(map, length);
  return false;
}

void MappedFile::Unmap() {
  if (!data_) return;
  {
    std::lock_guard lock(g_regions_mutex);
    Region& region = g_regions[slot_];
    region.begin.store(0, std::memory_order_release);
    region.end.store(0, std::memory_order_release);
    region.cuts.store(nullptr, std::memory_order_release);
  }
  munmap(const_cast<char*>(data_), length_);
  data_ = nullptr;
  length_ = 0;
  slot_ = -1;
}

}  // namespace engine
