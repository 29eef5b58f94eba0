#include "resident_memory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace client {

void MemoryShares::Sample(const Reading& now) {
  const double resident = now.resident();
  seen_peak_ = std::max(seen_peak_, resident);
  if (!in_harness_) game_peak_ = std::max(game_peak_, resident - harnessHeldBytes());
}

void MemoryShares::Switch(bool to_harness, const Reading& now) {
  if (to_harness == in_harness_) return;
  Sample(now);
  in_harness_ = to_harness;
  // What the looks' heap holds as the game's work goes on again is theirs.
  if (!to_harness) {
    looks_ = now.looks;
    Sample(now);
  }
}

namespace {

// Opened once: each frame's end and each change of kind read it. Its counts are the system's
// per-CPU ones summed when read, exact; the first two fields are pages: the whole size and what is
// resident, the third the resident pages of files (and shared memory).
int StatmFile() {
  static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

namespace {

// The faults the process's threads took so far, every thread's (-1 when unknown).
int64_t ProcessFaults() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return static_cast<int64_t>(usage.ru_minflt) + static_cast<int64_t>(usage.ru_majflt);
}

// Whether the system may make pages resident with no fault: it folds small pages into huge ones
// on its own where huge pages are on for every mapping.
bool FoldsPagesByItself() {
  static const bool folds = [] {
    std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!f) return false;  // no huge pages
    char text[128] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    return std::strstr(text, "[always]") != nullptr || n == 0;
  }();
  return folds;
}

int64_t& FaultsAtLastRead() {
  static int64_t faults = -1;
  return faults;
}

}  // namespace

bool ResidentMayHaveRisen() {
  const int64_t last = FaultsAtLastRead();
  return last < 0 || FoldsPagesByItself() || ProcessFaults() != last;
}

MemoryShares::Reading ReadResident() {
  // Counted before the read: a fault between the two makes the next ask read again.
  FaultsAtLastRead() = ProcessFaults();
  MemoryShares::Reading now;
  const int fd = StatmFile();
  char text[128];
  const ssize_t n = fd >= 0 ? ::pread(fd, text, sizeof text - 1, 0) : -1;
  if (n <= 0) return now;
  text[n] = '\0';
  long size = 0, resident = 0, shared = 0;
  if (std::sscanf(text, "%ld %ld %ld", &size, &resident, &shared) != 3) return now;
  static const double kPage = static_cast<double>(::sysconf(_SC_PAGESIZE));
  now.file = static_cast<double>(shared) * kPage;
  now.anonymous = static_cast<double>(std::max(resident - shared, 0L)) * kPage;
  return now;
}

MemoryShares& RunMemoryShares() {
  static MemoryShares shares;
  return shares;
}

}  // namespace client
