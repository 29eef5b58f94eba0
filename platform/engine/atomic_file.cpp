#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/background_jobs.h"
#include "engine/debug.h"

namespace engine {
namespace {

void LogFailure(const std::filesystem::path& path, std::string_view what, int err) {
  Debug::LogError("cannot write " + path.string() + ": " + std::string(what) + " (" + std::strerror(err) + ")");
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Background writes not yet done, newest per file: what a read of that file gives meanwhile.
struct PendingWrites {
  std::mutex mutex;
  std::map<std::filesystem::path, std::pair<uint64_t, std::shared_ptr<const std::string>>> latest;
  uint64_t next = 0;
};

PendingWrites& Pending() {
  static PendingWrites pending;
  return pending;
}

std::shared_ptr<const std::string> PendingBytes(const std::filesystem::path& path) {
  PendingWrites& p = Pending();
  std::lock_guard lock(p.mutex);
  auto it = p.latest.find(path.lexically_normal());
  return it == p.latest.end() ? nullptr : it->second.second;
}

// Also flushes the folder, so that the rename itself survives a power loss.
void SyncFolder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomicallyInBackground(const std::filesystem::path& path, std::string bytes, unsigned mode,
                                     std::function<void(bool)> done) {
  const std::filesystem::path key = path.lexically_normal();
  auto shared = std::make_shared<const std::string>(std::move(bytes));
  uint64_t ticket = 0;
  {
    PendingWrites& p = Pending();
    std::lock_guard lock(p.mutex);
    ticket = ++p.next;
    p.latest[key] = {ticket, shared};
  }
  BackgroundJobs::Run([key, shared, mode, ticket, done = std::move(done)]() -> BackgroundJobs::Result {
    const bool ok = WriteFileAtomically(key, *shared, mode);
    if (ok) SyncFolder(key);
    {
      PendingWrites& p = Pending();
      std::lock_guard lock(p.mutex);
      auto it = p.latest.find(key);
      if (it != p.latest.end() && it->second.first == ticket) p.latest.erase(it);
    }
    if (!done) return {};
    return [done, ok] { done(ok); };
  });
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      LogFailure(path, "cannot create the folder", ec.value());
      return false;
    }
  }
  // The process id keeps two processes writing the same file from sharing a
  // temporary, the count two writes of this process (one in the background).
  static std::atomic<uint64_t> writes{0};
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(::getpid()) + "." + std::to_string(++writes);
  // A temporary left by a crash would keep its old permissions: start afresh.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    LogFailure(path, "cannot create the temporary file", errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    LogFailure(path, "write failed", err);
    std::filesystem::remove(tmp, ec);
  }
  return ok;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  if (std::shared_ptr<const std::string> pending = PendingBytes(path)) return *pending;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path) {
  std::error_code ec;
  for (int i = 0; i < 1000; ++i) {
    std::filesystem::path aside = path;
    aside += i == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(i);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      Debug::LogError("cannot set aside " + path.string() + ": " + ec.message());
      return std::nullopt;
    }
    return aside;
  }
  Debug::LogError("cannot set aside " + path.string() + ": too many earlier copies");
  return std::nullopt;
}

}  // namespace engine
