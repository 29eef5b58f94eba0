#pragma once
// A read-only mapping of a file that a shortened file cannot crash. Reading a
// mapped page past a file's new end raises SIGBUS; here the fault is caught,
// the page reads as zeros instead and the mapping counts the cut, so that its
// reader can check its bytes against the file again (with pread) and answer
// as for a file that ends early. Faults outside every mapping go on to the
// handler that was there before (or the default: the process ends).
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

 private:
  const char* data_ = nullptr;
  std::size_t length_ = 0;
  std::atomic<std::uint32_t> cuts_{0};
  int slot_ = -1;
};

// For a SIGBUS handler installed over this one (the crash handlers): true when
// the fault lay in a mapping and was mended, so the handler only returns. A
// signal sent rather than raised by a fault is never mended.
bool MendMappedFileFault(const siginfo_t* info);

}  // namespace engine
