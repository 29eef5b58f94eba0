#pragma once
// A read-only mapping of a file that a shortened file cannot crash. Reading a
// mapped page past a file's new end raises SIGBUS; here the fault is caught,
// the page reads as zeros instead and the mapping counts the cut, so that its
// reader can check its bytes against the file again (with pread) and answer
// as for a file that ends early. Faults outside every mapping go on to the
// handler armed behind (ArmBusHandlerBehindMappings), else to the one that was
// there before the first mapping (or the default: the process ends).
#include <signal.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps `length` bytes of the open file; false (and nothing mapped) when it cannot be.
  bool Map(int fd, std::size_t length);
  void Unmap();
  const char* data() const { return data_; }
  std::size_t length() const { return length_; }
  // Faults caught in this mapping so far; a change across a read means its bytes may be zeros.
  std::uint32_t cuts() const { return cuts_.load(std::memory_order_acquire); }
  // A cut its reader found itself: a file cut inside a page raises no fault, that
  // page reading as zeros past the new end. Counted as the faults are.
  void NoteCut() { cuts_.fetch_add(1, std::memory_order_acq_rel); }

 private:
  const char* data_ = nullptr;
  std::size_t length_ = 0;
  std::atomic<std::uint32_t> cuts_{0};
  int slot_ = -1;
};

// A handler of SIGBUS that sigaction arms puts the mappings' own out of force
// (and one armed with SA_RESETHAND leaves the default in force while it runs, so
// that a second thread's fault in a cut mapping ends the process). A handler of
// the other bus errors is armed here instead: behind the mappings' own, which
// stays in force and mends their faults before anything else sees them; every
// other bus error goes to `handler`. Null puts the default back behind.
// Async-signal-safe: a handler may put the default back as the process ends.
using BusHandler = void (*)(int signal, siginfo_t* info, void* context);
void ArmBusHandlerBehindMappings(BusHandler handler);

}  // namespace engine
